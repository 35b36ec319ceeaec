/*
 * Builds a bar with a line of text, an optional note beneath it and an action button, or a busy
 * bar in place of them all. The choice is made once, in the constructor. The button and the key
 * shortcuts all lead to start, which runs the callback.
 */
#include "wendrix/views/filetools/ActionBar.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/TextLink.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>


namespace wendrix {

ActionBar::ActionBar(const QString& line, const QString& action, bool enabled, bool returnKey, std::optional<Busy> busy,
                     std::optional<Note> note, std::function<void()> run, QWidget* parent)
    : QWidget(parent), enabled_(enabled), run_(std::move(run)) {
    setObjectName(QStringLiteral("actionBar"));
    setMinimumHeight(int(minimumHeight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(padding), int(padding), int(padding), int(padding));
    row->setSpacing(int(spacing));

    // The busy bar takes the whole row. Returning here means that no line, note, button or
    // shortcut is made, so nothing can start the action while it is busy.
    if (busy) {
        busyBar_ = new BusyBar(busy->sentence, busy->value, busy->stop, busy->also, busy->label, this);
        busyBar_->setObjectName(QStringLiteral("actionBar.busy"));
        row->addWidget(busyBar_, 1);
        return;
    }

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* lineText = new InkText(line, qFont(Font::bodyText), Ink::secondary(), 1, this);
    lineText->setObjectName(QStringLiteral("actionBar.line"));
    // With its width ignored, a long line doesn't widen the bar; it takes what the button leaves.
    lineText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(lineText);
    if (note) {
        // A note with a callback becomes a link, with its hint as the spoken description; one
        // without becomes plain text. Both carry the same object name.
        if (note->run) {
            auto* link = new TextLink(note->text, qFont(Font::detail), this);
            link->setObjectName(QStringLiteral("actionBar.note"));
            link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            link->setAccessibleDescription(note->hint);
            // Copies the callback, because note is a parameter and ends with the constructor.
            connect(link, &QAbstractButton::clicked, this, [run = note->run] { run(); });
            column->addWidget(link);
        } else {
            auto* text = new InkText(note->text, qFont(Font::detail), Ink::secondary(), 1, this);
            text->setObjectName(QStringLiteral("actionBar.note"));
            text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            column->addWidget(text);
        }
    }
    row->addLayout(column, 1);
    // The row's spacing keeps the line at least 12 points from the button.
    auto* button = new PillButton(action, true, true, this);
    button->setObjectName(QStringLiteral("actionBar.action"));
    button->setEnabled(enabled);
    connect(button, &QAbstractButton::clicked, this, [this] { start(); });
    row->addWidget(button);
    button_ = button;

    // Return when asked for, Ctrl+Return always, while the action can be started.
    if (returnKey) {
        // Qt gives the main Return key and the keypad's Enter separate codes, so each needs its
        // own shortcut.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            auto* press = new QShortcut(QKeySequence(key), this);
            // Shortcuts work across the whole window. A disabled one leaves its key to others; two
            // enabled ones on the same key would be ambiguous and neither would send activated.
            press->setEnabled(enabled);
            connect(press, &QShortcut::activated, this, [this] { start(); });
        }
    }
    auto* always = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    always->setEnabled(enabled);
    connect(always, &QShortcut::activated, this, [this] { start(); });
}

void ActionBar::start() {
    // Tests both conditions here, so the ways in need no checks of their own and an empty callback
    // does nothing.
    if (enabled_ && run_) run_();
}

void ActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Appearance look = ViewEnvironment::appearance(this);
    painter.fillRect(rect(), qColor(Surface::card().in(look).withOpacity(0.6)));
    // A line one point high along the top edge, painted over the translucent fill.
    painter.fillRect(QRectF(0, 0, width(), 1), qColor(Surface::hairline(), look));
}

} // namespace wendrix
