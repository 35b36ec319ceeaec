/*
 * Shows the diagnostics report in a window-modal dialog, from which it can be copied and either
 * mailed or saved. The constructor decides once, from the configuration, between mailing and
 * saving, and builds heading, report, message line and buttons from top to bottom. Copying,
 * mailing and saving all take text_, the same text the box shows. The hidden noMail_ label serves
 * both a failed mail and the outcome of a save. The copy mark is taken back by a delayed call that
 * may outlast the dialog, which is what alive_ guards against.
 */
#include "wendrix/views/settings/DiagnosticsSheet.h"

#include "wendrix/system/Links.h"
#include "wendrix/texts/CopyReport.h"

#include "wendrix/system/Diagnostics.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/paint/PlainTextStyle.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>

namespace wendrix {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

// The rounded ground of the report: the text background with a separator-coloured border inside
// its edge.
class ReportGround : public QWidget {
public:
    explicit ReportGround(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("diagnostics.ground")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The pen is 1 wide and centred on the path, so the path is moved in by half a pixel to
        // keep the whole stroke inside the widget: at a width of 100 it runs from 0.5 to 99.5 and
        // the stroke covers 0 to 100.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.fillPath(shape, palette().color(QPalette::Base));
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.drawPath(shape);
    }
};

} // namespace

DiagnosticsSheet::DiagnosticsSheet(std::shared_ptr<const AppContext> context, QString text, SystemCalls calls, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), text_(std::move(text)), calls_(std::move(calls)),
      alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("diagnosticsSheet"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(qstr(Copy::Diagnostics::title()));
    setFixedWidth(sheetWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    // With a support address the report leaves as a mail; without one it is saved to a file.
    const bool mails = Links::supportMail(context_->config()).has_value() && context_->config().supportEmail().has_value();
    // The order of these calls is the order on screen. refreshCopyButton() needs copyButton_, so
    // it can run only after addButtons().
    addHeading(column, mails);
    addReport(column);
    addNoMailLine(column);
    QPushButton* send = addButtons(column, mails);
    refreshCopyButton();
    send->setFocus();
}

void DiagnosticsSheet::addHeading(QVBoxLayout* column, bool mails) {
    auto* title = new QLabel(qstr(Copy::Diagnostics::title()), this);
    title->setObjectName(QStringLiteral("diagnostics.title"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = plainFont(PlainTextStyle::title3);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAccessibleName(title->text());
    column->addWidget(title);

    auto* lead = new QLabel(qstr(mails ? Copy::Diagnostics::lead() : Copy::Diagnostics::leadToSave()), this);
    lead->setObjectName(QStringLiteral("diagnostics.lead"));
    lead->setTextFormat(Qt::PlainText);
    lead->setWordWrap(true);
    lead->setFont(plainFont(PlainTextStyle::body));
    lead->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(lead);
}

void DiagnosticsSheet::addReport(QVBoxLayout* column) {
    auto* ground = new ReportGround(this);
    ground->setFixedHeight(boxHeight);
    auto* inGround = new QVBoxLayout(ground);
    inGround->setContentsMargins(1, 1, 1, 1);
    box_ = new QPlainTextEdit(ground);
    box_->setObjectName(QStringLiteral("diagnostics.box"));
    box_->setPlainText(text_);
    box_->setReadOnly(true);
    // setReadOnly() sets the interaction flags itself, so this has to come after it; otherwise
    // selecting by keyboard would be lost.
    box_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box_->setFrameShape(QFrame::NoFrame);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box_->viewport()->setAutoFillBackground(false);
    box_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    box_->document()->setDocumentMargin(9);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(int(plainTextSize(PlainTextStyle::caption)));
    box_->setFont(mono);
    inGround->addWidget(box_);
    column->addWidget(ground);
}

void DiagnosticsSheet::addNoMailLine(QVBoxLayout* column) {
    // Built in both modes, though without a support address this text is never seen: save()
    // replaces it before it shows the label.
    noMail_ = new QLabel(qstr(Copy::Diagnostics::noMail(context_->config().supportEmail().value_or(""))), this);
    noMail_->setObjectName(QStringLiteral("diagnostics.noMail"));
    noMail_->setTextFormat(Qt::PlainText);
    noMail_->setWordWrap(true);
    noMail_->setFont(plainFont(PlainTextStyle::callout));
    noMail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noMail_->hide();
    column->addWidget(noMail_);
}

QPushButton* DiagnosticsSheet::addButtons(QVBoxLayout* column, bool mails) {
    auto* buttons = new QHBoxLayout;
    copyButton_ = new QPushButton(qstr(Copy::Diagnostics::copy()), this);
    copyButton_->setObjectName(QStringLiteral("diagnostics.copy"));
    // Push buttons in a QDialog are auto-default and take over Return once focused; with that off
    // here and on cancel, the send button stays the default.
    copyButton_->setAutoDefault(false);
    auto* cancel = new QPushButton(qstr(Copy::Diagnostics::cancel()), this);
    cancel->setObjectName(QStringLiteral("diagnostics.cancel"));
    cancel->setAutoDefault(false);
    auto* send = new QPushButton(qstr(mails ? Copy::Diagnostics::openInMail() : Copy::Report::save()), this);
    send->setObjectName(mails ? QStringLiteral("diagnostics.openInMail") : QStringLiteral("diagnostics.save"));
    send->setDefault(true);
    buttons->addWidget(copyButton_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    column->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, [this] { copy(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(send, &QPushButton::clicked, this, [this, mails] {
        if (mails) openInMail();
        else save();
    });
    return send;
}

// Delayed calls from copy() hold only a weak pointer to this flag; clearing it tells them not to
// touch the dialog any more.
DiagnosticsSheet::~DiagnosticsSheet() { *alive_ = false; }

void DiagnosticsSheet::refreshCopyButton() {
    copyButton_->setIcon(SymbolPainter::icon(copySymbol(), copyButton_->palette().color(QPalette::ButtonText)));
    copyButton_->setProperty("symbol", qstr(copySymbol()));
}

void DiagnosticsSheet::copy() {
    if (const auto board = SystemCalls::pasteboard(calls_)) board->setString(stdstr(text_));
    copied_ = true;
    refreshCopyButton();
    // Every copy starts its own clock; the first to run out takes the mark away.
    if (auto* queue = KitServices::current().queue) {
        // The weak pointer does not keep the flag alive: lock() fails once the member is gone, and
        // the flag itself reads false from the destructor on. Either way the call returns before
        // it touches a member. Without a queue the mark stays.
        queue->after(copiedSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            const auto still = alive.lock();
            if (!still || !*still) return;
            copied_ = false;
            refreshCopyButton();
        });
    }
}

void DiagnosticsSheet::save() {
    if (!calls_.savePanel) return;
    const auto file = calls_.savePanel(SaveAsk{Copy::Report::fileName(context_->product().name), {"text/plain"}, std::nullopt});
    if (!file) return;
    // Binary mode writes line ends unchanged, and trunc replaces what an existing file held.
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out << stdstr(text_);
    // Buffered text may reach the file only on closing, so the stream is closed before its state
    // is read. A failed open, write or close leaves it in a failed state, and the label then shows
    // the notSaved text.
    out.close();
    const std::string path = file->string();
    noMail_->setText(qstr(out ? Copy::Report::saved(path) : Copy::Report::notSaved(path)));
    noMail_->show();
}

// Closes the dialog only when the mail call reports success. On failure it stays open with the
// message line shown, so the report can still be copied.
void DiagnosticsSheet::openInMail() {
    if (Diagnostics::mail(*context_, stdstr(text_), calls_)) {
        accept();
        return;
    }
    noMail_->show();
}

} // namespace wendrix
