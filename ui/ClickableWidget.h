#pragma once

#include <QWidget>
#include <cstdint>

namespace tracnghiem {

// Base of the window's picture and label controls: reports a click, that is a left-button
// press and release inside the same control. A release outside the control cancels the
// click, and the second press of a double click is not a click.
//
// A double click is two presses on the same control with nothing in between. Qt decides on
// time and distance alone, so a press that follows a modal box closing would be taken as the
// second press of a double click and lost; the window calls `interruptPresses` when a box
// opens, and the next press is then a new first press.
class ClickableWidget : public QWidget {
    Q_OBJECT

public:
    explicit ClickableWidget(QWidget* parent = nullptr);

    // True when something handles this control's clicks, so it acts as a button.
    bool reactsToClicks() const;
    // True when a pointer could click the control now: it handles clicks, it is shown, and no
    // modal box holds its window.
    bool clickableNow() const;
    // Clicks the control as a pointer would, if a pointer could; used by assistive
    // technologies.
    void click();

    // Something came between presses (a modal box opened): the next press is a first press.
    static void interruptPresses() { ++pressEvents_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Counts presses on every control and interruptions, so that a control can tell whether
    // its last press was the last thing that happened.
    static inline std::uint64_t pressEvents_ = 0;
    std::uint64_t lastPress_ = 0;
    bool pressed_ = false;
};

}  // namespace tracnghiem
