#include "ui/trangchu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <array>
#include <initializer_list>

#include "ui/FramePlacement.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlacement.h"
#include "ui_trangchu.h"

namespace tracnghiem {

namespace {

const QColor kAnswerColour(0xC0, 0xC0, 0xC0);  // silver
const QColor kHoverColour(0x80, 0x80, 0x80);   // grey, under the pointer

}  // namespace

Tindex::Tindex(std::filesystem::path bankPath, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Tindex>()), bankPath_(std::move(bankPath)) {
    ui_->setupUi(this);
    // The stored layout carries the size; the window opens at a fixed place, not centred, moved
    // only as far as needed to show it on a small screen. Its frame is not known yet: once the
    // window manager has framed it, it is placed again so that the whole frame keeps to that.
    move(placement(screen()->availableGeometry(), frameGeometry().size()));
    new FramePlacement(*this);  // owned by the window

    connect(ui_->choi, &PictureBox::clicked, this, &Tindex::choiClick);
    connect(ui_->thoat, &PictureBox::clicked, this, &Tindex::thoatClick);
    connect(ui_->vemenu, &PictureBox::clicked, this, &Tindex::vemenuClick);
    connect(ui_->chona, &CaptionLabel::clicked, this, &Tindex::chonaClick);
    connect(ui_->chonb, &CaptionLabel::clicked, this, &Tindex::chonbClick);
    connect(ui_->chonc, &CaptionLabel::clicked, this, &Tindex::choncClick);
    connect(ui_->chond, &CaptionLabel::clicked, this, &Tindex::chondClick);

    // The answers' enter and leave follow the pointer events the window receives, so every
    // control reports pointer movement, not only while a button is held.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

Tindex::~Tindex() = default;

void Tindex::FormCreate() {
    bank_.LoadFile(bankPath_);
    game_.IntGame();
}

void Tindex::XoaMenu() {
    ui_->thoat->hide();
    ui_->choi->hide();
}

void Tindex::HienGame() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->vemenu, ui_->cauhoi, ui_->thutu, ui_->ndhoi, ui_->chona, ui_->chonb, ui_->chonc,
             ui_->chond, ui_->diemtang}) {
        control->show();
    }
}

void Tindex::showMenu() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_->vemenu, ui_->cauhoi, ui_->thutu, ui_->ndhoi,
                                         ui_->chona, ui_->chonb, ui_->chonc, ui_->chond}) {
        control->hide();
    }
    ui_->thoat->show();
    ui_->choi->show();
    ui_->diemtang->hide();
}

void Tindex::AnGame() {
    game_.AnGame();
}

CaptionLabel* Tindex::labelFor(Label label) const {
    switch (label) {
        case Label::thutu:
            return ui_->thutu;
        case Label::ndhoi:
            return ui_->ndhoi;
        case Label::chona:
            return ui_->chona;
        case Label::chonb:
            return ui_->chonb;
        case Label::chonc:
            return ui_->chonc;
        case Label::chond:
            return ui_->chond;
        case Label::diemtang:
            break;
    }
    return ui_->diemtang;
}

void Tindex::setCaption(Label label, const std::string& text) {
    labelFor(label)->setCaptionText(text);
}

void Tindex::showMessage(const std::string& text, const std::string& title) {
    MessageBox::information(this, QString::fromStdString(text), QString::fromStdString(title));
}

void Tindex::choiClick() {
    if (!game_.hasQuestions()) {
        MessageBox::information(this, QStringLiteral("Ngân hàng câu hỏi trống."),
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
    ui_->chona->setColor(kHoverColour);
}

void Tindex::chonaMouseLeave() {
    ui_->chona->setColor(kAnswerColour);
}

void Tindex::chonbMouseEnter() {
    ui_->chonb->setColor(kHoverColour);
}

void Tindex::chonbMouseLeave() {
    ui_->chonb->setColor(kAnswerColour);
}

void Tindex::choncMouseEnter() {
    ui_->chonc->setColor(kHoverColour);
}

void Tindex::choncMouseLeave() {
    ui_->chonc->setColor(kAnswerColour);
}

void Tindex::chondMouseEnter() {
    ui_->chond->setColor(kHoverColour);
}

void Tindex::chondMouseLeave() {
    ui_->chond->setColor(kAnswerColour);
}

void Tindex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background control always covers the whole client area; its picture never stretches.
    ui_->nen->setGeometry(rect());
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
        case QEvent::WindowBlocked:
            // A modal box opened over the window: the next press on a control is a first
            // press, however soon it comes.
            if (watched == this) {
                ClickableWidget::interruptPresses();
            }
            break;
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
        {ui_->chona, &Tindex::chonaMouseEnter, &Tindex::chonaMouseLeave},
        {ui_->chonb, &Tindex::chonbMouseEnter, &Tindex::chonbMouseLeave},
        {ui_->chonc, &Tindex::choncMouseEnter, &Tindex::choncMouseLeave},
        {ui_->chond, &Tindex::chondMouseEnter, &Tindex::chondMouseLeave},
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
