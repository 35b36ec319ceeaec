/*
 * Writes and reads a width as an object with a single outer key, share or points, around an inner
 * object that holds the number under _0.
 */
#include "fenro/shelf/ShelfWidth.h"

#include "ShelfJson.h"

namespace fenro {

using wendrix::json::Json;

Json ShelfWidth::toJson() const {
    Json inner = Json::object();
    inner["_0"] = shelfjson::number(value);
    Json out = Json::object();
    out[isShare() ? "share" : "points"] = std::move(inner);
    return out;
}

ShelfDecoded<ShelfWidth> ShelfWidth::fromJson(const Json& j) {
    if (!j.is_object()) return ShelfDecoded<ShelfWidth>::fail("A width is an object.");
    const Json* share = wendrix::json::member(j, "share");
    const Json* points = wendrix::json::member(j, "points");
    // The two tests are equal when both keys are present or both are missing. Either way the unit
    // is unclear, so the width is rejected.
    if ((share != nullptr) == (points != nullptr))
        return ShelfDecoded<ShelfWidth>::fail("Invalid number of keys found, expected one.");
    // Exactly one pointer is set from here on, so inner is not null.
    const Json* inner = share ? share : points;
    auto v = wendrix::json::number(*inner, "_0");
    if (!v) return ShelfDecoded<ShelfWidth>::fail(shelfjson::mistyped("_0"));
    return ShelfDecoded<ShelfWidth>::ok(share ? ShelfWidth::share(*v) : ShelfWidth::points(*v));
}

} // namespace fenro
