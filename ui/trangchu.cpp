#include "trangchu.h"

#include <QCursor>
#include <QMouseEvent>
#include <array>
#include <initializer_list>

#include "MessageBox.h"

namespace tracnghiem {

namespace {

const QColor kAnswerColour(0xC0, 0xC0, 0xC0);  // silver
const QColor kHoverColour(0x80, 0x80, 0x80);   // grey, under the pointer

}  // namespace

Tindex::Tindex(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // The stored layout carries the size; the window opens at a fixed place, not centred.
    move(248, 44);

    connect(choi, &PictureBox::clicked, this, &Tindex::choiClick);
    connect(thoat, &PictureBox::clicked, this, &Tindex::thoatClick);
    connect(vemenu, &PictureBox::clicked, this, &Tindex::vemenuClick);
    connect(chona, &CaptionLabel::clicked, this, &Tindex::chonaClick);
    connect(chonb, &CaptionLabel::clicked, this, &Tindex::chonbClick);
    connect(chonc, &CaptionLabel::clicked, this, &Tindex::choncClick);
    connect(chond, &CaptionLabel::clicked, this, &Tindex::chondClick);

    // The answers' enter and leave follow the pointer events the window receives, so every
    // control reports pointer movement, not only while a button is held.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

void Tindex::FormCreate() {
    bank_.LoadFile();
    game_.IntGame();
}

void Tindex::XoaMenu() {
    thoat->hide();
    choi->hide();
}

void Tindex::HienGame() {
    for (QWidget* control : std::initializer_list<QWidget*>{vemenu, cauhoi, thutu, ndhoi, chona,
                                                            chonb, chonc, chond, diemtang}) {
        control->show();
    }
}

void Tindex::AnGame() {
    for (QWidget* control : std::initializer_list<QWidget*>{vemenu, cauhoi, thutu, ndhoi, chona,
                                                            chonb, chonc, chond}) {
        control->hide();
    }
    thoat->show();
    choi->show();
    diemtang->hide();
    game_.IntGame();
}

void Tindex::setCaption(Label label, const std::string& text) {
    CaptionLabel* target = nullptr;
    switch (label) {
        case Label::thutu:
            target = thutu;
            break;
        case Label::ndhoi:
            target = ndhoi;
            break;
        case Label::chona:
            target = chona;
            break;
        case Label::chonb:
            target = chonb;
            break;
        case Label::chonc:
            target = chonc;
            break;
        case Label::chond:
            target = chond;
            break;
        case Label::diemtang:
            target = diemtang;
            break;
    }
    target->setCaption(QString::fromStdString(text));
}

void Tindex::showMessage(const std::string& text, const std::string& title) {
    MessageBox::show(this, QString::fromStdString(text), QString::fromStdString(title));
}

void Tindex::choiClick() {
    if (!game_.hasQuestions()) {
        MessageBox::show(this, QStringLiteral("Ngân hàng câu hỏi trống."),
                         QStringLiteral("Thông báo"));
        return;
    }
    // All in one go, before the window repaints: the placeholder captions are never seen.
    XoaMenu();
    HienGame();
    game_.HienCauHoi();
}

void Tindex::thoatClick() {
    close();
}

void Tindex::vemenuClick() {
    AnGame();
}

void Tindex::chonaClick() {
    game_.chonDapAn("a");
}

void Tindex::chonbClick() {
    game_.chonDapAn("b");
}

void Tindex::choncClick() {
    game_.chonDapAn("c");
}

void Tindex::chondClick() {
    game_.chonDapAn("d");
}

void Tindex::chonaMouseEnter() {
    chona->setColor(kHoverColour);
}

void Tindex::chonaMouseLeave() {
    chona->setColor(kAnswerColour);
}

void Tindex::chonbMouseEnter() {
    chonb->setColor(kHoverColour);
}

void Tindex::chonbMouseLeave() {
    chonb->setColor(kAnswerColour);
}

void Tindex::choncMouseEnter() {
    chonc->setColor(kHoverColour);
}

void Tindex::choncMouseLeave() {
    chonc->setColor(kAnswerColour);
}

void Tindex::chondMouseEnter() {
    chond->setColor(kHoverColour);
}

void Tindex::chondMouseLeave() {
    chond->setColor(kAnswerColour);
}

void Tindex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background control always covers the whole client area; its picture never stretches.
    nen->setGeometry(rect());
}

bool Tindex::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The control under the pointer is the topmost visible one at its position. Events
            // a control ignores reach the window as well; both give the same control.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pointerOver(childAt(mapFromGlobal(mouse->globalPosition().toPoint())));
            break;
        }
        case QEvent::Leave:
            // The pointer went to the frame or out of the window. Opening a message box also
            // sends the window a leave while the pointer stays where it was; that one does not
            // count, as the window takes no pointer events while the box is open.
            if (watched == this && !rect().contains(mapFromGlobal(QCursor::pos()))) {
                pointerOver(nullptr);
            }
            break;
        default:
            break;
    }
    return false;
}

void Tindex::pointerOver(QWidget* control) {
    if (control == pointerControl_) {
        return;
    }
    struct Hover {
        QWidget* label;
        void (Tindex::*enter)();
        void (Tindex::*leave)();
    };
    const std::array<Hover, 4> answers = {{
        {chona, &Tindex::chonaMouseEnter, &Tindex::chonaMouseLeave},
        {chonb, &Tindex::chonbMouseEnter, &Tindex::chonbMouseLeave},
        {chonc, &Tindex::choncMouseEnter, &Tindex::choncMouseLeave},
        {chond, &Tindex::chondMouseEnter, &Tindex::chondMouseLeave},
    }};
    for (const Hover& answer : answers) {
        if (answer.label == pointerControl_) {
            (this->*answer.leave)();
        }
    }
    pointerControl_ = control;
    for (const Hover& answer : answers) {
        if (answer.label == control) {
            (this->*answer.enter)();
        }
    }
}

}  // namespace tracnghiem
