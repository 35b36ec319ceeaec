#pragma once

#include "platform/Accessibility.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

// The reading rules every accessibility reader follows: a failed read, or a value of a kind
// other than the one expected, counts as unreadable; a failed settable test counts as not
// settable. Nothing here reports an error.
namespace fenro::WindowRead {

using platform::Accessibility;
using platform::Attribute;
using platform::Element;

// True only for a number (or Boolean) whose truth value is true.
bool boolean(Accessibility& ax, Element e, Attribute a);
// Whether the value is a number at all, and its truth when it is.
std::optional<bool> number(Accessibility& ax, Element e, Attribute a);
std::optional<Element> element(Accessibility& ax, Element e, Attribute a);
std::optional<std::vector<Element>> elements(Accessibility& ax, Element e, Attribute a);
std::optional<std::string> string(Accessibility& ax, Element e, Attribute a);
std::optional<wendrix::Point> position(Accessibility& ax, Element e);
std::optional<wendrix::Size> size(Accessibility& ax, Element e);
// Position, then size; nothing when either is unreadable.
std::optional<wendrix::Rect> frame(Accessibility& ax, Element e);
bool settable(Accessibility& ax, Element e, Attribute a);

} // namespace fenro::WindowRead
