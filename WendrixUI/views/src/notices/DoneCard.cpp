/*
 * Builds the card for a finished job: a drawn check, a rolling number, a summary line, a way back,
 * a panel of skipped items if there are some, and a button to go on. The constructor makes the
 * widgets once, and the show and hide events then move the number between 0 and value_. Without a
 * text function the number stays at 0 with no text.
 */
#include "wendrix/views/notices/DoneCard.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/controls/WayBack.h"
#include "platform/Pasteboard.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace wendrix {

using platform::qt::qstr;
using platform::qt::stdstr;

// When skippedAll is given, its copy function supplies the whole text and the list is ignored; an
// empty function gives an empty string. Otherwise each item makes a line such as "a.txt: in use",
// with no newline after the last.
QString DoneCard::copyText(const std::vector<Skipped>& skipped, const std::optional<SkippedAll>& skippedAll) {
    if (skippedAll) return skippedAll->copy ? skippedAll->copy() : QString();
    QStringList lines;
    for (const Skipped& item : skipped) lines << item.name + QStringLiteral(": ") + item.reason;
    return lines.join(QLatin1Char('\n'));
}

// The copy button's handler keeps a reference to the pasteboard, so the pasteboard must outlive
// the card.
DoneCard::DoneCard(double value, std::function<QString(double)> text, const QString& line, std::vector<Skipped> skipped,
                   std::optional<SkippedAll> skippedAll, platform::Pasteboard& pasteboard, std::function<void()> putBack, Next next,
                   QWidget* parent)
    : QWidget(parent), value_(value), text_(std::move(text)) {
    setObjectName(QStringLiteral("doneCard"));
    setMaximumWidth(int(maxWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);

    column->addWidget(new CheckDraw(44, this), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    // Starts at 0 rather than value_, because showEvent does the counting up.
    number_ = new RollingNumber(0, text_ ? text_(0) : QString(), qFont(Font::hero), this);
    number_->setObjectName(QStringLiteral("doneCard.number"));
    column->addWidget(number_, 0, Qt::AlignHCenter);
    auto* summary = new InkText(line, qFont(Font::bodyText), Ink::secondary(), 0, this);
    summary->setObjectName(QStringLiteral("doneCard.line"));
    summary->setAlignment(Qt::AlignHCenter);
    column->addWidget(summary);
    wayBack_ = new WayBack(std::move(putBack), this);
    column->addWidget(wayBack_, 0, Qt::AlignHCenter);

    // The list alone decides: if it is empty there is no panel, even when skippedAll carries a
    // count.
    if (!skipped.empty()) {
        column->addSpacing(8);
        auto* card = new GlassCard(14, this);
        card->setObjectName(QStringLiteral("doneCard.skipped"));
        auto* list = new QVBoxLayout(card);
        list->setContentsMargins(12, 12, 12, 12);
        list->setSpacing(4);
        auto* header = new QHBoxLayout;
        // The header may count more than the rows below it: 3 listed items and a skippedAll count
        // of 120 give a header for 120 over three rows.
        const std::int64_t count = skippedAll ? skippedAll->count : std::int64_t(skipped.size());
        auto* label = new SectionLabel(qstr(Copy::Flow::skipped(count)), card);
        label->setObjectName(QStringLiteral("doneCard.skippedHeader"));
        header->addWidget(label, 1);
        copy_ = new PillButton(qstr(Copy::Flow::copy()), false, false, card);
        copy_->setObjectName(QStringLiteral("doneCard.copy"));
        // Both parameters are copied, as they are gone by the time of a click. The text is put
        // together at the click, not before.
        connect(copy_, &QAbstractButton::clicked, this, [&pasteboard, skipped, skippedAll] {
            pasteboard.setString(stdstr(copyText(skipped, skippedAll)));
        });
        header->addWidget(copy_);
        list->addLayout(header);
        for (const Skipped& item : skipped) {
            auto* entry = new InkText(item.name + QStringLiteral(": ") + item.reason, qFont(Font::detail), Ink::tertiary(), 1, card);
            entry->setObjectName(QStringLiteral("doneCard.skippedItem"));
            list->addWidget(entry);
        }
        column->addWidget(card);
        panel_ = card;
    }

    column->addSpacing(16);
    auto* button = new PillButton(next.first, true, true, this);
    button->setObjectName(QStringLiteral("doneCard.next"));
    connect(button, &QAbstractButton::clicked, this, [run = next.second] {
        if (run) run();
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
    next_ = button;
    // Return presses the button as the window's default; Escape goes on too.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
        // The key clicks the button instead of calling the callback, so keys and mouse take the
        // same path and a disabled button ignores both.
        auto* press = new QShortcut(QKeySequence(key), this);
        connect(press, &QShortcut::activated, button, &QAbstractButton::click);
    }
}

void DoneCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Counts up from 0 each time the card comes on screen; the number rolls at once under
    // reduced motion.
    if (text_) number_->setValue(value_, text_(value_));
}

void DoneCard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Going back to 0 here is what lets the next show count up again; otherwise the number would
    // already stand at value_.
    if (text_) number_->setValue(0, text_(0), false);
}

} // namespace wendrix
