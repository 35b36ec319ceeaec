/*
 * Builds and paints a notice: badge, title, optional preview, detail and folder link, and a row of
 * actions below. The constructor fixes the contents, sizeHint finds the height that the fixed
 * width needs, and showEvent announces the title. paintEvent takes the appearance and accent
 * afresh and draws the ground, glow and borders from them. Clicks run the callbacks handed in and
 * do nothing else here.
 */
#include "wendrix/views/notices/NoticeCard.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/controls/FolderLink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/notices/NoticeBadge.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {
// The preview line's size between the body text and the detail.
constexpr FontToken previewFont{12.5, std::nullopt, false};
} // namespace

NoticeCard::NoticeCard(NoticeOutcome outcome, const std::optional<std::string>& symbol, const QString& title,
                       const std::optional<QString>& preview, const std::optional<QString>& detail, std::optional<Folder> folder,
                       std::vector<Action> actions, double width, QWidget* parent)
    : QWidget(parent), title_(title), actions_(std::move(actions)), width_(width) {
    // Actions beyond maxActions are dropped from the end, so the caller's order decides which ones
    // stay.
    if (actions_.size() > maxActions) actions_.resize(maxActions);
    setObjectName(QStringLiteral("noticeCard"));
    KitAccessible::describe(this, QAccessible::Grouping);
    // sizeHint rounds the width in the same way, so the height is measured for the width the card
    // really has.
    setFixedWidth(int(std::round(width)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(16, 14, 16, 14);
    content->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    badge_ = new NoticeBadge(outcome, symbol, this);
    header->addWidget(badge_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* titleText = new InkText(title, qFont(Font::rowTitle), Ink::primary(), 2, this);
    titleText->setObjectName(QStringLiteral("noticeCard.title"));
    column->addWidget(titleText);
    if (preview) {
        auto* text = new InkText(*preview, qFont(previewFont), Ink::secondary(), 2, this);
        text->setObjectName(QStringLiteral("noticeCard.preview"));
        column->addWidget(text);
    }
    if (detail) {
        auto* text = new InkText(*detail, qFont(Font::detail), Ink::tertiary(), 2, this);
        text->setObjectName(QStringLiteral("noticeCard.detail"));
        column->addWidget(text);
    }
    if (folder) {
        auto* link = new FolderLink(folder->name, this);
        // The handler takes over the open callback, so the folder parameter must not be used for
        // it after this.
        connect(link, &QAbstractButton::clicked, this, [open = std::move(folder->open)] {
            if (open) open();
        });
        column->addWidget(link, 0, Qt::AlignLeft);
    }
    header->addLayout(column, 1);
    content->addLayout(header);

    if (!actions_.empty()) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("noticeCard.actions"));
        row->setSpacing(8);
        // The stretch comes before the buttons and takes the spare width, which pushes them to the
        // right.
        row->addStretch(1);
        for (const Action& action : actions_) {
            auto* button = new PillButton(action.title, action.prominent, false, this);
            button->setObjectName(QStringLiteral("noticeCard.action"));
            // Each handler has its own copy of the callback, so it does not depend on actions_
            // staying as it is.
            connect(button, &QAbstractButton::clicked, this, [run = action.run] {
                if (run) run();
            });
            row->addWidget(button);
        }
        content->addLayout(row);
    }
    new ShadowEffect(this, 18, QPointF(0, 8));
}

// Dark gets both a stronger shadow and a stronger glow; other appearances share the weaker pair.
NoticeCard::Looks NoticeCard::looks(Appearance look) {
    if (look == Appearance::dark) return Looks{0.45, 0.22};
    return Looks{0.16, 0.14};
}

// Wrapped text makes the height depend on the width, so the layout is asked for its height at
// exactly this width. Its plain hint serves when nothing in it wraps. A width_ of 320.4 is
// measured at 320.
QSize NoticeCard::sizeHint() const {
    const int w = int(std::round(width_));
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : layout()->totalSizeHint().height();
    return QSize(w, h);
}

void NoticeCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Posted at each show event, so a card that is hidden and shown again is announced again. A
    // card drawn offscreen stays silent.
    if (!ViewEnvironment::offscreen(this)) Announce::post(title_);
}

void NoticeCard::paintEvent(QPaintEvent*) {
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    const Looks l = looks(look);
    if (auto* shadow = dynamic_cast<ShadowEffect*>(graphicsEffect())) shadow->setShadowColor(Color{0, 0, 0, l.shadow});

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(rect());
    const QPainterPath shape = Painting::roundedRect(card, radius);
    // The clip keeps the rectangular fills inside the rounded shape. Restoring the painter lifts
    // it before the borders are stroked, so it does not cut into their edges.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(card, qGradient({Surface::windowTop(), Surface::windowBottom()}, card, look));
    // The glow is centred on the top edge, 8 percent in from the left, which is 28 on a card 350
    // wide. It fades to nothing at a distance of 220.
    const QPointF centre(card.left() + 0.08 * card.width(), card.top());
    QRadialGradient glow(centre, 220, centre, 2);
    glow.setColorAt(0, qColor(accent.top.in(look).withOpacity(l.glow)));
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(card, glow);
    painter.restore();

    Painting::strokeInside(painter, card, radius, qColor(Surface::cardStroke(), look), 1);
    // The sheen ends at half the card's height. Below that the gradient goes on with its last,
    // transparent stop, so just the upper half of the border is lit. It is stroked after the plain
    // border to lie on top of it.
    QLinearGradient sheen(card.topLeft(), QPointF(card.left(), card.center().y()));
    sheen.setColorAt(0, qColor(Surface::cardSheen().in(look).withOpacity(0.6)));
    sheen.setColorAt(1, Qt::transparent);
    Painting::strokeInside(painter, card, radius, QBrush(sheen), 1);
}

} // namespace wendrix
