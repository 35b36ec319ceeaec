#pragma once

#include "wendrix/tokens/Appearance.h"
#include "wendrix/views/notices/NoticeOutcome.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

class InkText;
class NoticeBadge;

// The kit's card that reports how an operation ended: the outcome's badge beside the title (at
// most two lines), an optional preview line and detail line, an optional link to a folder, and up
// to two pill buttons at the trailing edge below. It stands on the window gradient (opaque: the
// desktop offers no behind-window blur) with a soft accent glow at the upper leading corner,
// inside a rounded card with a sheen border and a drop shadow, always `width` points wide. Each
// time it comes on screen, and is not drawn off screen, it announces its title.
class NoticeCard : public QWidget {
public:
    struct Action {
        QString title;
        bool prominent = false;
        std::function<void()> run;
    };
    struct Folder {
        QString name;
        std::function<void()> open;
    };

    NoticeCard(NoticeOutcome outcome, const std::optional<std::string>& symbol, const QString& title, const std::optional<QString>& preview,
               const std::optional<QString>& detail, std::optional<Folder> folder, std::vector<Action> actions, double width,
               QWidget* parent = nullptr);

    static constexpr double radius = 18;
    static constexpr std::size_t maxActions = 2;

    // The actions kept: the first two given.
    const std::vector<Action>& actions() const { return actions_; }
    double cardWidth() const { return width_; }
    NoticeBadge* badge() const { return badge_; }

    // The card's shadow and the accent glow's opacity in a look.
    struct Looks {
        double shadow;
        double glow;
    };
    static Looks looks(Appearance look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::vector<Action> actions_;
    double width_;
    NoticeBadge* badge_;
};

} // namespace wendrix
