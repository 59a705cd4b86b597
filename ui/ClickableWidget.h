#pragma once

#include <QWidget>

namespace tracnghiem {

// Base of the window's picture and label controls: reports a click, that is a left-button
// press and release inside the same control. A release outside the control cancels the
// click, and the second press of a double click is not a click.
class ClickableWidget : public QWidget {
    Q_OBJECT

public:
    explicit ClickableWidget(QWidget* parent = nullptr);

    // True when something handles this control's clicks, so it acts as a button.
    bool reactsToClicks() const;
    // Clicks the control as a pointer would; used by assistive technologies.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace tracnghiem
