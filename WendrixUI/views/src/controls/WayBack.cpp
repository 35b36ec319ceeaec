/*
 * A row that asks a question and offers the words that undo the choice. With a callback the words
 * are a link that runs it; without one, both parts are built as plain text and hidden, so the row
 * keeps its size.
 */
#include "wendrix/views/controls/WayBack.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/TextLink.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace wendrix {

using platform::qt::qstr;

namespace {

QFont semibold() {
    QFont font = qFont(Font::bodyText);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

WayBack::WayBack(std::function<void()> run, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wayBack"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* question = new InkText(qstr(Copy::Flow::changedMind()), qFont(Font::bodyText), Ink::secondary(), 1, this);
    row->addWidget(question);
    QWidget* words = nullptr;
    if (run) {
        button_ = new TextLink(qstr(Copy::Flow::putBack()), semibold(), this);
        button_->setObjectName(QStringLiteral("wayBack.putBack"));
        // The callback moves into the connection and lives as long as it does.
        connect(button_, &QAbstractButton::clicked, this, [run = std::move(run)] { run(); });
        words = button_;
    } else {
        // The same words in the same font as the link, so the room held matches what the link
        // would take.
        words = new InkText(qstr(Copy::Flow::putBack()), semibold(), Ink::secondary(), 1, this);
    }
    row->addWidget(words);
    if (!button_) {
        // Out of sight and out of reach of assistive technologies, still holding its place.
        for (QWidget* part : {static_cast<QWidget*>(question), words}) {
            // sizePolicy returns a copy, so the change has to be set back. Without the flag, the
            // layout would give a hidden widget no room.
            QSizePolicy policy = part->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            part->setSizePolicy(policy);
            part->hide();
        }
    }
}

} // namespace wendrix
