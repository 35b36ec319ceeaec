#include "wendrix/views/settings/DiagnosticsSheet.h"

#include "wendrix/Copy.h"
#include "wendrix/system/Diagnostics.h"
#include "wendrix/system/KitServices.h"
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

namespace wendrix {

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

    auto* title = new QLabel(qstr(Copy::Diagnostics::title()), this);
    title->setObjectName(QStringLiteral("diagnostics.title"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = plainFont(PlainTextStyle::title3);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAccessibleName(title->text());
    column->addWidget(title);

    auto* lead = new QLabel(qstr(Copy::Diagnostics::lead()), this);
    lead->setObjectName(QStringLiteral("diagnostics.lead"));
    lead->setTextFormat(Qt::PlainText);
    lead->setWordWrap(true);
    lead->setFont(plainFont(PlainTextStyle::body));
    lead->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(lead);

    auto* ground = new ReportGround(this);
    ground->setFixedHeight(boxHeight);
    auto* inGround = new QVBoxLayout(ground);
    inGround->setContentsMargins(1, 1, 1, 1);
    box_ = new QPlainTextEdit(ground);
    box_->setObjectName(QStringLiteral("diagnostics.box"));
    box_->setPlainText(text_);
    box_->setReadOnly(true);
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

    noMail_ = new QLabel(qstr(Copy::Diagnostics::noMail(context_->config().supportEmail().value_or(""))), this);
    noMail_->setObjectName(QStringLiteral("diagnostics.noMail"));
    noMail_->setTextFormat(Qt::PlainText);
    noMail_->setWordWrap(true);
    noMail_->setFont(plainFont(PlainTextStyle::callout));
    noMail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noMail_->hide();
    column->addWidget(noMail_);

    auto* buttons = new QHBoxLayout;
    copyButton_ = new QPushButton(qstr(Copy::Diagnostics::copy()), this);
    copyButton_->setObjectName(QStringLiteral("diagnostics.copy"));
    copyButton_->setAutoDefault(false);
    auto* cancel = new QPushButton(qstr(Copy::Diagnostics::cancel()), this);
    cancel->setObjectName(QStringLiteral("diagnostics.cancel"));
    cancel->setAutoDefault(false);
    auto* mail = new QPushButton(qstr(Copy::Diagnostics::openInMail()), this);
    mail->setObjectName(QStringLiteral("diagnostics.openInMail"));
    mail->setDefault(true);
    buttons->addWidget(copyButton_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(mail);
    column->addLayout(buttons);

    connect(copyButton_, &QPushButton::clicked, this, [this] { copy(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mail, &QPushButton::clicked, this, [this] { openInMail(); });
    refreshCopyButton();
    mail->setFocus();
}

DiagnosticsSheet::~DiagnosticsSheet() { *alive_ = false; }

void DiagnosticsSheet::refreshCopyButton() {
    copyButton_->setIcon(SymbolPainter::icon(copySymbol(), copyButton_->palette().color(QPalette::ButtonText)));
    copyButton_->setProperty("symbol", QString::fromStdString(copySymbol()));
}

void DiagnosticsSheet::copy() {
    if (const auto board = SystemCalls::pasteboard(calls_)) board->setString(text_.toStdString());
    copied_ = true;
    refreshCopyButton();
    // Every copy starts its own clock; the first to run out takes the mark away.
    if (auto* queue = KitServices::current().queue) {
        queue->after(copiedSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            const auto still = alive.lock();
            if (!still || !*still) return;
            copied_ = false;
            refreshCopyButton();
        });
    }
}

void DiagnosticsSheet::openInMail() {
    if (Diagnostics::mail(*context_, text_.toStdString(), calls_)) {
        accept();
        return;
    }
    noMail_->show();
}

} // namespace wendrix
