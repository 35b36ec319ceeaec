/*
 * Converts a layout reference to text, back again and to a hash. The value holds a command, a
 * custom layout's id or a shape. Custom ids and shapes are written behind a prefix and commands
 * bare, so text() and parse() have to agree on the prefixes.
 */
#include "fenro/layouts/LayoutRef.h"

#include "fenro/layouts/CustomLayout.h"

#include <functional>

namespace fenro {

namespace {
constexpr std::string_view kCustom = "custom.";
constexpr std::string_view kShape = "shape.";

void combine(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
} // namespace

// A prefix settles the kind: if what follows it is invalid, the text is refused and not tried as a
// command.
std::optional<LayoutRef> LayoutRef::parse(std::string_view text) {
    if (text.starts_with(kCustom)) {
        const auto id = text.substr(kCustom.size());
        if (!CustomLayout::isValidId(id)) return std::nullopt;
        return custom(std::string(id));
    }
    if (text.starts_with(kShape)) {
        if (auto s = LayoutShape::parse(text.substr(kShape.size()))) return shape(*s);
        return std::nullopt;
    }
    if (auto c = Command::fromRaw(text)) return command(*c);
    return std::nullopt;
}

std::string LayoutRef::text() const {
    if (const auto* c = std::get_if<Command>(&value)) return std::string(c->rawValue());
    if (const auto* id = customId()) return std::string(kCustom) + *id;
    // Reached once command and custom are ruled out, so asShape() is dereferenced without a check;
    // a further alternative would need its own branch before this.
    return std::string(kShape) + asShape()->text();
}

std::optional<Command> LayoutRef::asCommand() const {
    if (const auto* c = std::get_if<Command>(&value)) return *c;
    return std::nullopt;
}

const std::string* LayoutRef::customId() const {
    const auto* c = std::get_if<Custom>(&value);
    return c ? &c->id : nullptr;
}

const LayoutShape* LayoutRef::asShape() const { return std::get_if<LayoutShape>(&value); }

bool LayoutRef::isNotCustom(std::string_view id) const {
    const auto* own = customId();
    return !own || *own != id;
}

std::size_t LayoutRef::hash() const {
    std::size_t h = 0;
    if (const auto* c = std::get_if<Command>(&value)) {
        // The leading 0, 1 or 2 marks the kind, so a command and a custom id with the same
        // characters hash from different input.
        combine(h, 0);
        combine(h, std::hash<std::string_view>{}(c->rawValue()));
    } else if (const auto* id = customId()) {
        combine(h, 1);
        combine(h, std::hash<std::string>{}(*id));
    } else {
        combine(h, 2);
        combine(h, asShape()->hash());
    }
    return h;
}

} // namespace fenro
