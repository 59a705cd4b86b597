#include "soande/ImportBar.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>

#include "authoring/bytes/Transcoder.h"
#include "soande/EditorDialogs.h"
#include "soande/ImportReport.h"
#include "soande/QtText.h"
#include "ui_ImportBar.h"

namespace tracnghiem {

ImportBar::ImportBar(QWidget* parent) : QFrame(parent), ui_(std::make_unique<Ui::ImportBar>()) {
    ui_->setupUi(this);
    // A long note scrolls inside the bar instead of pushing the question list off a small
    // screen (1024×600): the bar shows at most five lines of it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("importTextScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }"));
    delete ui_->importBarLayout->replaceWidget(ui_->importText, scroll);  // the old item is ours
    scroll->setWidget(ui_->importText);
    scroll->setMaximumHeight(5 * fontMetrics().lineSpacing() + 4);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    setStyleSheet(QStringLiteral(
        "tracnghiem--ImportBar { background: #eef5fc; border: 1px solid #a9c8ea;"
        " border-radius: 5px; }"
        "tracnghiem--ImportBar[serious=\"true\"] { background: #fff4e5; border-color: #f0b35a; }"
        "tracnghiem--ImportBar QLabel { background: transparent; border: none; }"));
    ui_->closeImportBar->setIcon(
        EditorDialogs::themeIcon("window-close", QStyle::SP_TitleBarCloseButton));
    connect(ui_->closeImportBar, &QToolButton::clicked, this, &QWidget::hide);
    ui_->importText->setTextFormat(Qt::RichText);
    ui_->importText->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                             Qt::LinksAccessibleByKeyboard);
    connect(ui_->importText, &QLabel::linkActivated, this, [this](const QString& link) {
        bool number = false;
        const quint64 line = link.sliced(link.indexOf(':') + 1).toULongLong(&number);
        if (link.startsWith(QStringLiteral("line:")) && number) {
            emit lineActivated(line);
        }
    });
    for (TextEncoding encoding : Transcoder::kAll) {
        ui_->encodingCombo->addItem(fromUtf8(Transcoder::displayName(encoding)),
                                    static_cast<int>(encoding));
    }
    connect(ui_->encodingCombo, &QComboBox::activated, this, [this](int index) {
        emit encodingChosen(static_cast<TextEncoding>(ui_->encodingCombo->itemData(index).toInt()));
    });
    hide();
}

ImportBar::~ImportBar() = default;

QString ImportBar::message() const {
    return isHidden() ? QString() : plain_;
}

QString ImportBar::linked(const QString& note) {
    static const QRegularExpression place(QStringLiteral("^• (Dòng|Đoạn) (\\d+)"));
    QStringList lines;
    for (const QString& line : note.split('\n')) {
        const QRegularExpressionMatch match = place.match(line);
        if (!match.hasMatch()) {
            lines << line.toHtmlEscaped();
            continue;
        }
        lines << QStringLiteral("• <a href=\"line:%1\">%2 %1</a>%3")
                     .arg(match.captured(2), match.captured(1),
                          line.sliced(match.capturedEnd()).toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br>"));
}

void ImportBar::showResult(const ImportResult& result) {
    // The bar lists a few findings so that the list stays in view; its tooltip has them all.
    const QString text = ImportReport::describe(result, 3);
    setToolTip(
        ImportReport::describe(result, result.findings.size(), ImportReport::Detail::WithChanges));
    // The choice of encoding is offered when the file was not plain UTF-8 or the guess was not
    // sure: that is when letters may show wrongly.
    const bool offerEncodings =
        result.encoding != TextEncoding::Utf8 || !result.encodingAlternatives.empty();
    ui_->encodingLabel->setVisible(offerEncodings);
    ui_->encodingCombo->setVisible(offerEncodings);
    ui_->encodingCombo->setCurrentIndex(
        ui_->encodingCombo->findData(static_cast<int>(result.encoding)));
    if (text.isEmpty() && !offerEncodings) {
        hide();
        return;
    }
    plain_ = text.isEmpty() ? QStringLiteral("Tệp đọc theo bảng mã %1.")
                                  .arg(fromUtf8(Transcoder::displayName(result.encoding)))
                            : text;
    ui_->importText->setText(linked(plain_));
    const bool serious = !result.complete;
    setProperty("serious", serious);
    style()->unpolish(this);
    style()->polish(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    ui_->importIcon->setPixmap(
        EditorDialogs::themeIcon(
            serious ? "dialog-warning" : "dialog-information",
            serious ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
            .pixmap(size, size));
    show();
}

}  // namespace tracnghiem
