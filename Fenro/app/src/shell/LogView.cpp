/*
 * Shows a log book's text in a fixed-size view, with a button that puts the same text on the
 * pasteboard. The view keeps no log of its own: the source hands over the book each time, so a
 * refresh and a copy both read it as it stands then. When built for a model, the model's change
 * signal drives the refresh, which replaces the whole text and scrolls to its end. The button's
 * copied label is undone by a delayed call that may outlast the view, so the two share a flag that
 * the destructor clears.
 */
#include "fenro/app/shell/LogView.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <ctime>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

// The log's text: plain and selectable, in primary ink, or in tertiary ink for the empty note,
// resolved in the look it is drawn in; it keeps the newest line in view as it is laid out.
class LogText : public QPlainTextEdit {
public:
    explicit LogText(QWidget* parent) : QPlainTextEdit(parent) {}

    // Replacing the text puts the view back at its top, so the scroll to the end comes after it.
    // This hides QWidget::show() for callers that hold a LogText.
    void show(const QString& text, bool note) {
        note_ = note;
        setPlainText(text);
        toBottom();
    }
    void toBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

protected:
    // The ink is worked out at each paint, so a change of look needs no call here. The palette is
    // set only when it differs: setting it asks for another paint, which would otherwise never
    // stop asking for the next.
    void paintEvent(QPaintEvent* event) override {
        const auto look = wendrix::ViewEnvironment::appearance(this);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, wendrix::qColor(note_ ? wendrix::Ink::tertiary() : wendrix::Ink::primary(), look));
        if (palette != this->palette()) setPalette(palette);
        QPlainTextEdit::paintEvent(event);
    }
    // The base class wraps the lines anew for the new size first; before that, the scroll bar's
    // maximum is still that of the old wrapping.
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        toBottom();
    }

private:
    bool note_ = false;
};

} // namespace

// The offset is the one in force at the given time, not now: where winter is UTC+1 and summer
// UTC+2, a January entry gets 3600 and a July one 7200. If the conversion fails, the result is
// zero, which is UTC.
std::chrono::seconds LogView::localOffset(LogBook::Time time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

LogView::LogView(Source source, platform::Pasteboard& pasteboard, platform::MainQueue& queue, LogBook::UtcOffset offset,
                 QWidget* parent)
    : QWidget(parent), source_(std::move(source)), pasteboard_(pasteboard), queue_(queue), offset_(std::move(offset)) {
    setObjectName(QStringLiteral("logView"));
    setFixedSize(viewWidth, viewHeight);
    // Made before its siblings, so it lies beneath them. It is in no layout, and the fixed size
    // lets its geometry be set just once.
    auto* backdrop = new wendrix::Backdrop(this);
    backdrop->setGeometry(0, 0, viewWidth, viewHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 36, 18, 18);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(2);
    auto* title = new wendrix::InkText(qstr(Words::logTitle()), wendrix::qFont(wendrix::Font::heading), wendrix::Ink::primary(), 1, this);
    title->setObjectName(QStringLiteral("logView.title"));
    heading->addWidget(title);
    auto* lead = new wendrix::InkText(qstr(Words::logLead(source_.productName)), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::secondary(), 0, this);
    lead->setObjectName(QStringLiteral("logView.lead"));
    heading->addWidget(lead);
    header->addLayout(heading, 1);
    copy_ = new wendrix::PillButton(qstr(Words::logCopy()), true, false, this);
    copy_->setObjectName(QStringLiteral("logView.copy"));
    connect(copy_, &QAbstractButton::clicked, this, [this] { copy(); });
    header->addWidget(copy_, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* card = new wendrix::GlassCard(14, this);
    card->setObjectName(QStringLiteral("logView.card"));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    text_ = new LogText(card);
    text_->setObjectName(QStringLiteral("logView.text"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Both the viewport and the edit leave their background unfilled, so the card shows through.
    text_->viewport()->setAutoFillBackground(false);
    text_->setAutoFillBackground(false);
    text_->document()->setDocumentMargin(12);
    QFont font = wendrix::qFont(wendrix::FontToken{11.5, std::nullopt, false});
    // Only the family comes from the system's fixed font; the size stays the token's.
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    text_->setFont(font);
    inside->addWidget(text_);
    column->addWidget(card, 1);
    // Comes last, since it uses both the text view and the button.
    refresh();
}

LogView::~LogView() { *alive_ = false; }

// The book is read through a reference to the model, so the model must outlive the view. The view
// is the connection's context object, so Qt drops the connection when the view is destroyed.
std::unique_ptr<LogView> LogView::forModel(FenroModel& model, platform::Pasteboard& pasteboard, platform::MainQueue& queue) {
    Source source{[&model]() -> const LogBook& { return model.logBook(); }, model.context().product().name};
    auto view = std::make_unique<LogView>(std::move(source), pasteboard, queue);
    wendrix::ViewEnvironment::setAccent(view.get(), wendrix::Accent(model.context().accent()));
    QObject::connect(&model, &FenroModel::logBookChanged, view.get(), [v = view.get()] { v->refresh(); });
    return view;
}

QString LogView::shownText() const { return qstr(source_.book().text(offset_)); }

// An empty log shows the note in its place and disables the button, so the note is never what gets
// copied.
void LogView::refresh() {
    const QString text = shownText();
    static_cast<LogText*>(text_)->show(text.isEmpty() ? qstr(Words::logEmpty()) : text, text.isEmpty());
    copy_->setEnabled(!text.isEmpty());
}

void LogView::setCopied(bool copied) {
    copied_ = copied;
    copy_->setText(qstr(copied ? Words::logCopied() : Words::logCopy()));
    // The two labels can differ in width, so the layout is told to ask for the button's size
    // again.
    copy_->updateGeometry();
    copy_->update();
}

// With presses at 0 s and 1 s, the label returns at 1.5 s, and the second call at 2.5 s just sets
// it again.
void LogView::copy() {
    pasteboard_.setString(stdstr(shownText()));
    setCopied(true);
    // Each press clears the state 1.5 s after itself; a later press does not extend an earlier one.
    queue_.after(copiedSeconds, [this, alive = alive_] {
        // The call holds its own share of the flag, so the flag can still be read after the view
        // is gone.
        if (*alive) setCopied(false);
    });
}

} // namespace fenro
