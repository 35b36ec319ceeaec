/*
 * Builds a one-row bar with optional tick buttons, a line of text, a flexible space, an optional
 * trailing widget and action buttons. The constructor does all the layout, and an empty callback
 * means its tick button is not made. The static functions prepare the texts and arguments for two
 * uses, ticking and selection, and return a new bar that belongs to the given parent; with a null
 * parent the caller has to delete it.
 */
#include "wendrix/views/lists/BulkBar.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>

namespace wendrix {

namespace {

using platform::qt::qstr;
using platform::qt::stdstr;

PillButton* button(const QString& title, std::function<void()> run, const char* name, QWidget* parent) {
    auto* b = new PillButton(title, false, false, parent);
    b->setObjectName(QString::fromLatin1(name));
    // An action may come without a callback; its button is still shown, and a click does nothing.
    QObject::connect(b, &QAbstractButton::clicked, b, [run = std::move(run)] {
        if (run) run();
    });
    return b;
}

} // namespace

BulkBar::BulkBar(const QString& line, std::function<void()> tickAllShown, std::function<void()> untickAll, bool canUntick,
                 std::vector<Action> actions, QWidget* trailing, const QString& untickTitle, QWidget* parent)
    : QWidget(parent), line_(new InkText(line, qFont(Font::chip), Ink::secondary(), 1, this)), trailing_(trailing),
      actions_(std::move(actions)), untickTitle_(untickTitle), canUntick_(canUntick) {
    setObjectName(QStringLiteral("bulkBar"));
    setMinimumHeight(minimumHeight);
    line_->setObjectName(QStringLiteral("bulkBar.line"));
    // Items sit `spacing` apart; the gaps are written out so the line's lead and the flexible
    // space add to them exactly.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bool first = true;
    // Adds spacing before every item but the first, so the row has no stray gap at its start when
    // the tick buttons are absent.
    const auto gap = [&] {
        if (!first) row->addSpacing(spacing);
        first = false;
    };
    const auto add = [&](QWidget* w) {
        gap();
        row->addWidget(w, 0, Qt::AlignVCenter);
    };
    if (tickAllShown) {
        tickAllShown_ = button(qstr(Copy::Ticks::allShown()), std::move(tickAllShown), "bulkBar.tickAllShown", this);
        add(tickAllShown_);
    }
    if (untickAll) {
        untick_ = button(untickTitle, std::move(untickAll), "bulkBar.untick", this);
        untick_->setEnabled(canUntick);
        add(untick_);
    }
    gap();
    // Tests the button and not the callback, which has been moved from by now. With that button
    // present, the line stands `spacing` plus `lineLead` after the item before it.
    if (tickAllShown_) row->addSpacing(lineLead);
    row->addWidget(line_, 0, Qt::AlignVCenter);
    // The flexible space: at least its minimum, then whatever room is left.
    gap();
    // Together with the gaps around it, the text and the next item are at least `flexibleMinimum`
    // plus two spacings apart. The stretch then pushes what follows to the far end.
    row->addSpacing(flexibleMinimum);
    row->addStretch(1);
    if (trailing_) {
        // From here on the bar owns the trailing widget and deletes it.
        trailing_->setParent(this);
        add(trailing_);
    }
    for (const Action& action : actions_) {
        // The callback is copied so that actions_ stays complete.
        actionButtons_.push_back(button(action.title, action.run, "bulkBar.action", this));
        add(actionButtons_.back());
    }
}

BulkBar* BulkBar::ticks(std::int64_t ticked, std::int64_t total, const std::optional<QString>& size, Untick untick,
                        std::function<void()> tickAllShown, std::function<void()> untickAll, const std::function<QWidget*()>& trailing,
                        QWidget* parent) {
    const std::optional<std::string> sizeText = size ? std::optional<std::string>(stdstr(*size)) : std::nullopt;
    // With nothing ticked, the untick button is still shown but disabled. The trailing factory
    // runs once, here, and without one the bar has no trailing widget.
    return new BulkBar(qstr(Copy::Ticks::count(ticked, total, sizeText)), std::move(tickAllShown), std::move(untickAll), ticked > 0, {},
                       trailing ? trailing() : nullptr,
                       qstr(untick == Untick::shown ? Copy::Ticks::noneShown() : Copy::Ticks::none()), parent);
}

BulkBar* BulkBar::ticks(std::int64_t ticked, std::int64_t total, const std::optional<QString>& size, Untick untick,
                        std::function<void()> tickAllShown, std::function<void()> untickAll, QWidget* parent) {
    // The empty braces stand for the trailing factory, so this calls the longer overload and not
    // itself.
    return ticks(ticked, total, size, untick, std::move(tickAllShown), std::move(untickAll), {}, parent);
}

BulkBar* BulkBar::selection(std::int64_t selected, std::vector<Action> actions, QWidget* parent) {
    // Actions beyond the limit are dropped from the end without notice, so the ones that matter
    // most belong first.
    if (actions.size() > maxActions) actions.resize(maxActions);
    // Empty callbacks leave out both tick buttons, so the untick title passed here labels nothing
    // on screen.
    return new BulkBar(qstr(Copy::Ticks::selected(selected)), {}, {}, false, std::move(actions), nullptr, qstr(Copy::Ticks::none()),
                       parent);
}

QString BulkBar::line() const { return line_->text(); }

} // namespace wendrix
