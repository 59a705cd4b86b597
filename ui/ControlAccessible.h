#pragma once

#include <QAccessibleWidget>

namespace tracnghiem {

class ClickableWidget;

// What assistive technologies such as screen readers learn of the window's controls. A control
// that handles clicks is a button that can be pressed, exactly when a pointer could click it;
// the others are a picture or a text. Every
// control is named by its accessible name from the layout, except a label with a caption, which
// is named by the text it shows, so the question and the four answers can be read out; the
// layout's name ("Đáp án A") then describes it.
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(ClickableWidget* control);

    // For QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    ClickableWidget* control() const;
};

}  // namespace tracnghiem
