/*
 * Reads attributes of an accessibility element as typed optionals. An attribute that cannot be
 * copied and one that holds another type both come back as nullopt, so callers cannot tell the two
 * apart.
 */
#include "fenro/windows/WindowRead.h"

namespace fenro::WindowRead {

namespace {

template <class T>
std::optional<T> as(Accessibility& ax, Element e, Attribute a) {
    auto v = ax.copyAttribute(e, a);
    if (!v) return std::nullopt;
    if (auto* t = std::get_if<T>(&*v)) return *t;
    return std::nullopt;
}

} // namespace

std::optional<bool> number(Accessibility& ax, Element e, Attribute a) {
    auto v = ax.copyAttribute(e, a);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&*v)) return *b;
    // Some flags arrive as numbers: 0 reads as false, and 1 or -1 as true.
    if (auto* d = std::get_if<double>(&*v)) return *d != 0;
    return std::nullopt;
}

// An unreadable flag becomes false here; number keeps the difference.
bool boolean(Accessibility& ax, Element e, Attribute a) { return number(ax, e, a).value_or(false); }

std::optional<Element> element(Accessibility& ax, Element e, Attribute a) {
    auto el = as<Element>(ax, e, a);
    // A null element counts as none, so a caller that got a value need not test it again.
    if (el && !*el) return std::nullopt;
    return el;
}

std::optional<std::vector<Element>> elements(Accessibility& ax, Element e, Attribute a) {
    return as<std::vector<Element>>(ax, e, a);
}

std::optional<std::string> string(Accessibility& ax, Element e, Attribute a) { return as<std::string>(ax, e, a); }

std::optional<wendrix::Point> position(Accessibility& ax, Element e) { return as<wendrix::Point>(ax, e, Attribute::position); }

std::optional<wendrix::Size> size(Accessibility& ax, Element e) { return as<wendrix::Size>(ax, e, Attribute::size); }

std::optional<wendrix::Rect> frame(Accessibility& ax, Element e) {
    auto p = position(ax, e);
    if (!p) return std::nullopt;
    // Position and size are two separate reads, and half a frame is no frame.
    auto s = size(ax, e);
    if (!s) return std::nullopt;
    return wendrix::Rect(*p, *s);
}

bool settable(Accessibility& ax, Element e, Attribute a) { return ax.isSettable(e, a); }

} // namespace fenro::WindowRead
