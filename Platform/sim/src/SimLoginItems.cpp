/*
 * Keeps the state of login items in a map: registering and unregistering write it and status reads
 * it, while a set refusal makes both writes return that error and leave the map as it was.
 */
#include "platform/sim/SimLoginItems.h"

namespace platform {

LoginItemService::Status SimLoginItems::status(std::string_view item) {
    const auto it = items.find(item);
    return it == items.end() ? Status::notFound : it->second;
}

std::optional<LoginItemService::Error> SimLoginItems::registerItem(std::string_view item) {
    if (refusal) return refusal;
    items[std::string(item)] = Status::enabled;
    return std::nullopt;
}

std::optional<LoginItemService::Error> SimLoginItems::unregisterItem(std::string_view item) {
    if (refusal) return refusal;
    // The entry stays in the map, so status then gives notRegistered, not the notFound of an
    // absent item.
    items[std::string(item)] = Status::notRegistered;
    return std::nullopt;
}

} // namespace platform
