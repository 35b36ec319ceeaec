#pragma once

#include "wendrix/views/filetools/AreaBusy.h"

#include <QAbstractButton>
#include <QKeySequence>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace wendrix {

class Bump;
class InkText;
class RollingNumber;

// One area's tile in a file tool's sidebar: the symbol in a 40 × 32 box (lit with the accent
// while selected, with a busy bar over its foot while busy), then the title and, from 1 on, the
// count, rolling when it changes: beside the title when both fit on one line, else under it.
// The box swells a little each time the area's change counter moves.
class AreaTile : public QAbstractButton {
public:
    struct Face {
        QString title;
        std::string symbol;
        std::optional<AreaBusy> busy;
        std::optional<std::int64_t> count;
        QString countSpoken;
        std::int64_t bumps = 0;
    };

    explicit AreaTile(const Face& face, QWidget* parent = nullptr);

    static constexpr double tileWidth = 64;
    static constexpr double boxWidth = 40;
    static constexpr double boxHeight = 32;
    static constexpr double padding = 4;
    static constexpr double barWidth = 24;

    const Face& face() const { return face_; }
    void setFace(const Face& face);
    bool selected() const { return selected_; }
    void setSelected(bool selected);

    // The symbol box where it is laid out in the tile, without the bump.
    QRectF boxFrame() const;
    QWidget* symbolBox() const { return box_; }
    // The count shown; none below 1.
    RollingNumber* countNumber() const { return count_; }
    bool countBesideTitle() const { return beside_; }

    // The busy bar's filled width for a share: all of it above 1, else at least an eighth.
    static double busyBarWidth(double share);
    // "In progress", the share as "42% done", or nothing when not busy.
    static QString busyText(const std::optional<AreaBusy>& busy);
    // The busy text and, with a count of 1 or more, the spoken count, joined by a comma.
    static QString accessibleValue(const std::optional<AreaBusy>& busy, std::optional<std::int64_t> count, const QString& countSpoken);
    // Ctrl and the position's digit for the first nine tiles.
    static std::optional<QKeySequence> shortcut(std::size_t position);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void describe();

    Face face_;
    bool selected_ = false;
    bool beside_ = false;
    QWidget* box_;
    Bump* bump_;
    InkText* title_;
    RollingNumber* count_ = nullptr;
};

} // namespace wendrix
