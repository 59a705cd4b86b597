#pragma once

#include <QAbstractListModel>
#include <string>
#include <unordered_map>
#include <vector>

#include "authoring/bank/QuestionChecks.h"
#include "authoring/bank/QuestionList.h"
#include "core/cauhoi.h"

namespace tracnghiem {

// The questions of the bank being edited, one row per question, with the checker's findings
// kept up to date after every change. Rows show the question's number and text, a mark on
// those with findings and the findings as a tooltip. Changes come only through the editing
// calls below, which the undo commands make.
class QuestionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The most serious finding of a row: -1 none, else a Diagnostic::Level as int.
    static constexpr int kFindingLevelRole = Qt::UserRole + 1;

    explicit QuestionListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QuestionList& questions() const { return questions_; }
    // A copy of the question in `row`.
    cauhoi question(int row) const { return questions_.at(static_cast<std::size_t>(row)); }

    void setQuestions(QuestionList questions);
    // `field` is 0..5 in the order of kCauhoiFields.
    void setField(int row, int field, const std::string& text);
    void insertQuestion(int row, cauhoi question);
    cauhoi removeQuestion(int row);
    void moveQuestion(int from, int to);

    // The findings of the question in `row`, and those about the whole bank.
    const std::vector<QuestionFinding>& findingsOf(int row) const;
    const std::vector<QuestionFinding>& bankFindings() const { return bankFindings_; }
    // How many questions have at least one finding.
    int questionsWithFindings() const;

    // A finding as a sentence: the checker's message with a capital and a full stop.
    static QString findingText(const QuestionFinding& finding);

signals:
    // After an editing call: `row` is where the changed question stands now (after a removal,
    // the row that took its place, or -1 when the list is empty).
    void questionEdited(int row);
    // After the findings were computed again.
    void findingsChanged();

private:
    // Runs the checks on the questions as they are now.
    void computeFindings();
    // Tells the views and the form that the marks may have changed.
    void refreshFindings();

    QuestionList questions_;
    // Only the rows that have findings: most have none, and a bank may have millions of rows.
    std::unordered_map<std::size_t, std::vector<QuestionFinding>> findingsByRow_;
    std::vector<QuestionFinding> bankFindings_;
};

}  // namespace tracnghiem
