#include "ui/ControlAccessible.h"

#include "ui/CaptionLabel.h"
#include "ui/ClickableWidget.h"

namespace tracnghiem {

ControlAccessible::ControlAccessible(ClickableWidget* control) : QAccessibleWidget(control) {
}

QAccessibleInterface* ControlAccessible::create(const QString& /*className*/, QObject* object) {
    if (auto* control = qobject_cast<ClickableWidget*>(object)) {
        return new ControlAccessible(control);
    }
    return nullptr;
}

ClickableWidget* ControlAccessible::control() const {
    return static_cast<ClickableWidget*>(widget());
}

QAccessible::Role ControlAccessible::role() const {
    if (control()->reactsToClicks()) {
        return QAccessible::Button;
    }
    return qobject_cast<CaptionLabel*>(control()) ? QAccessible::StaticText : QAccessible::Graphic;
}

QString ControlAccessible::text(QAccessible::Text kind) const {
    const auto* label = qobject_cast<CaptionLabel*>(control());
    const QString shown =
        label != nullptr ? CaptionLabel::parseMnemonics(label->caption()).text : QString();
    switch (kind) {
        case QAccessible::Name:
            return shown.isEmpty() ? control()->accessibleName() : shown;
        case QAccessible::Description:
            return shown.isEmpty() ? control()->accessibleDescription()
                                   : control()->accessibleName();
        default:
            return QAccessibleWidget::text(kind);
    }
}

QStringList ControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // A hidden control offers nothing to press, as a pointer cannot reach it.
    if (control()->reactsToClicks() && control()->isVisible()) {
        names.prepend(pressAction());
    }
    return names;
}

void ControlAccessible::doAction(const QString& action) {
    // A press does what a click may do at that moment: nothing while the control is hidden or
    // a modal box is open. Screen readers call this from inside a box's own event loop too.
    if (action == pressAction()) {
        control()->click();
    } else {
        QAccessibleWidget::doAction(action);
    }
}

}  // namespace tracnghiem
