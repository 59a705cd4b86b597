#include "soande/QuestionListModel.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <algorithm>

namespace tracnghiem {

namespace {

// The list shows one line of a question; a few hundred bytes are more than it can show, and
// converting only those keeps a very long question from slowing every repaint.
constexpr std::size_t kShownBytes = 300;

QString shownText(std::string_view text) {
    std::size_t size = std::min(text.size(), kShownBytes);
    while (size < text.size() && size > 0 &&
           (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
        --size;  // do not cut a UTF-8 letter in two
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(size)).simplified();
}

QIcon findingIcon(int level) {
    if (level < 0) {
        // An empty icon of the same size keeps the texts of all rows in one column.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }
    const bool error = level == static_cast<int>(Diagnostic::Level::Error);
    return QIcon::fromTheme(
        error ? QStringLiteral("dialog-error") : QStringLiteral("dialog-warning"),
        QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                  : QStyle::SP_MessageBoxWarning));
}

}  // namespace

QuestionListModel::QuestionListModel(QObject* parent) : QAbstractListModel(parent) {
}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(questions_.size());
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const std::vector<QuestionFinding>& findings = findingsOf(row);
    int level = -1;
    for (const QuestionFinding& finding : findings) {
        level = level == static_cast<int>(Diagnostic::Level::Error)
                    ? level
                    : static_cast<int>(finding.level);
    }
    const QString text = shownText(questions_.field(static_cast<std::size_t>(row), kQuestionField));
    switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("%1. %2").arg(row + 1).arg(
                text.isEmpty() ? QStringLiteral("(chưa có câu hỏi)") : text);
        case Qt::DecorationRole:
            return findingIcon(level);
        case Qt::ToolTipRole: {
            QStringList lines;
            for (const QuestionFinding& finding : findings) {
                lines << findingText(finding);
            }
            return lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n'));
        }
        case Qt::AccessibleTextRole:
            return findings.empty() ? QStringLiteral("Câu %1: %2").arg(row + 1).arg(text)
                                    : QStringLiteral("Câu %1: %2. Có %3 điều cần sửa")
                                          .arg(row + 1)
                                          .arg(text)
                                          .arg(findings.size());
        case kFindingLevelRole:
            return level;
        default:
            return {};
    }
}

void QuestionListModel::setQuestions(QuestionList questions) {
    beginResetModel();
    questions_ = std::move(questions);
    computeFindings();
    endResetModel();
    emit findingsChanged();
}

void QuestionListModel::setField(int row, int field, const std::string& text) {
    questions_.setField(static_cast<std::size_t>(row), static_cast<std::size_t>(field), text);
    computeFindings();
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
    refreshFindings();
    emit questionEdited(row);
}

void QuestionListModel::insertQuestion(int row, cauhoi question) {
    beginInsertRows({}, row, row);
    questions_.insert(static_cast<std::size_t>(row), question);
    computeFindings();
    endInsertRows();
    refreshFindings();
    emit questionEdited(row);
}

cauhoi QuestionListModel::removeQuestion(int row) {
    beginRemoveRows({}, row, row);
    cauhoi removed = questions_.take(static_cast<std::size_t>(row));
    computeFindings();
    endRemoveRows();
    refreshFindings();
    emit questionEdited(std::min(row, rowCount() - 1));
    return removed;
}

void QuestionListModel::moveQuestion(int from, int to) {
    if (from == to) {
        return;
    }
    // Qt counts the destination before the move: one further when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    questions_.move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    computeFindings();
    endMoveRows();
    refreshFindings();
    emit questionEdited(to);
}

const std::vector<QuestionFinding>& QuestionListModel::findingsOf(int row) const {
    static const std::vector<QuestionFinding> none;
    const auto index = static_cast<std::size_t>(row);
    const auto found = findingsByRow_.find(index);
    return row >= 0 && found != findingsByRow_.end() ? found->second : none;
}

int QuestionListModel::questionsWithFindings() const {
    return static_cast<int>(findingsByRow_.size());
}

QString QuestionListModel::findingText(const QuestionFinding& finding) {
    // The file's words ("dòng đáp án đúng", "ghi chữ a-d") do not fit the editor, where the
    // right answer is chosen with a round button.
    if (finding.field == kKeyField && finding.question > 0) {
        return QStringLiteral("Câu %1 chưa có đáp án đúng: hãy bấm nút tròn trước đáp án đúng.")
            .arg(finding.question);
    }
    QString text =
        QString::fromUtf8(finding.message.data(), static_cast<qsizetype>(finding.message.size()));
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
        if (!text.endsWith(u'.')) {
            text += u'.';
        }
    }
    return text;
}

void QuestionListModel::computeFindings() {
    findingsByRow_.clear();
    bankFindings_.clear();
    for (QuestionFinding& finding : QuestionChecks::check(questions_)) {
        const auto row = static_cast<std::size_t>(finding.question - 1);
        if (finding.question >= 1 && row < questions_.size()) {
            findingsByRow_[row].push_back(std::move(finding));
        } else {
            bankFindings_.push_back(std::move(finding));
        }
    }
}

void QuestionListModel::refreshFindings() {
    if (!questions_.empty()) {
        emit dataChanged(
            index(0), index(rowCount() - 1),
            {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleTextRole, kFindingLevelRole});
    }
    emit findingsChanged();
}

}  // namespace tracnghiem
