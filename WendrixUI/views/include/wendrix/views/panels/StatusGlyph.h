#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>

namespace wendrix {

// The badged variant of the application's tray icon: the same picture with a round hole punched
// into its lower right and a small black mark inside it, a pause mark or a dot. The result is a
// mask (a template image the desktop may tint), drawn afresh for each size it is asked for.
struct StatusGlyph {
    enum class Mark { paused, attention };

    struct Badged {
        QIcon icon;
        std::string description;
    };

    // `base` with the mark, described for assistive technologies. Without a mark, the base icon
    // itself and its description unchanged.
    static Badged image(const QIcon& base, const std::string& description, std::optional<Mark> mark);

    // The badged picture of `base` drawn at `size` pixels: every coordinate of the badge counts
    // from the left and the bottom in units of the height ÷ 18.
    static QImage render(const QIcon& base, QSize size, Mark mark);
};

} // namespace wendrix
