#pragma once

#include "fenro/geometry/Fraction.h"
#include "fenro/shelf/ShelfRule.h"

#include <wendrix/basics/Json.h>
#include <wendrix/basics/RawValue.h>
#include <wendrix/keys/Shortcut.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// The user's settings that shape the shelf.
struct ShelfSettings {
    // Where the column of a new window goes.
    WENDRIX_RAW_MEMBER_ENUM(NewWindowPlace, besideFront, atEnd);
    // When the shelf's indicator (the icons of its windows) shows.
    WENDRIX_RAW_MEMBER_ENUM(Indicator, off, whileScrolling, always);

    struct Range { int lo; int hi; };
    static constexpr Range mostInColumnRange{2, 5};
    static constexpr Range borderWidthRange{1, 6};
    static constexpr Range dimRange{0, 60};
    static constexpr std::size_t mostRules = 40;

    // Identifiers of the displays the shelf runs on.
    std::vector<std::string> displays;
    // Width of a new column, as a share of the scroll area.
    Fraction startWidth = Fraction::half;
    // The widths the next-width command steps through, in order; at least two.
    std::vector<Fraction> widthSteps = defaultWidthSteps();
    // A column with one window keeps that window's own height.
    bool keepHeights = false;
    // The most windows one column may hold.
    int mostInColumn = 3;
    NewWindowPlace newWindows = NewWindowPlace::besideFront;
    // Keys to hold for a two-finger swipe to scroll the shelf.
    wendrix::Shortcut::Modifiers swipeKeys = wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option;
    bool motion = true;
    Indicator indicator = Indicator::whileScrolling;
    bool indicatorAtTop = true;
    // The menu-bar item shows the shelf's count.
    bool menuCount = false;
    // A border around the front window, `borderWidth` points wide.
    bool border = false;
    int borderWidth = 2;
    // How strongly windows other than the front one are dimmed, 0 to 60.
    int dim = 0;
    std::vector<ShelfRule> rules;

    static std::vector<Fraction> defaultWidthSteps() {
        return {Fraction::quarter, Fraction::third, Fraction::half, Fraction::twoThirds, Fraction::threeQuarters};
    }

    bool includesDisplay(std::string_view display) const;
    // The first rule for the application; none without an identifier or a rule.
    const ShelfRule* rule(const std::optional<std::string>& appId) const;

    friend bool operator==(const ShelfSettings&, const ShelfSettings&) = default;

    // All fifteen members.
    wendrix::json::Json toJson() const;
    // Lenient: fails only when the value is no object; every member that is missing or
    // unreadable keeps its default, and numbers are held within their ranges.
    static std::optional<ShelfSettings> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
