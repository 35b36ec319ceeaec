/*
 * Stores an index and a width as a JSON object and reads them back; both are required, and the
 * first that fails to decode makes the whole entry fail.
 */
#include "fenro/shelf/ShelfAway.h"

#include "ShelfJson.h"

namespace fenro {

using wendrix::json::Json;

Json ShelfAway::toJson() const {
    Json out = Json::object();
    out["index"] = index;
    out["width"] = width.toJson();
    return out;
}

ShelfDecoded<ShelfAway> ShelfAway::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<ShelfAway>::fail("An away entry is an object.");
    ShelfAway a;
    std::string error;
    if (!require(j, "index", a.index, error, asInt) ||
        !require(j, "width", a.width, error, decoded(&ShelfWidth::fromJson)))
        return ShelfDecoded<ShelfAway>::fail(error);
    return ShelfDecoded<ShelfAway>::ok(a);
}

} // namespace fenro
