/*
 * Converts the record of one window to and from JSON. The app and the minimum size are left out
 * when unset and may be missing on reading, while the other fields are required.
 */
#include "fenro/shelf/ShelfWindow.h"

#include "ShelfJson.h"

namespace fenro {

using wendrix::json::Json;

Json ShelfWindow::toJson() const {
    using namespace shelfjson;
    Json out = Json::object();
    out["key"] = key;
    out["frame"] = rect(frame);
    if (app) out["app"] = *app;
    out["name"] = name;
    if (minSize) out["minSize"] = size(*minSize);
    out["resizable"] = resizable;
    out["standard"] = standard;
    return out;
}

ShelfDecoded<ShelfWindow> ShelfWindow::fromJson(const Json& j) {
    using namespace shelfjson;
    if (!j.is_object()) return ShelfDecoded<ShelfWindow>::fail("A window is an object.");
    ShelfWindow w;
    std::string error;
    // Each step fills one field, and the chain stops at the first that fails. The partly filled
    // window is then dropped, and only the error goes back to the caller.
    if (!require(j, "key", w.key, error, asInt) ||
        !require(j, "frame", w.frame, error, rectFrom) ||
        !optional(j, "app", w.app, error, asString) ||
        !require(j, "name", w.name, error, asString) ||
        !optional(j, "minSize", w.minSize, error, sizeFrom) ||
        !require(j, "resizable", w.resizable, error, asBool) ||
        !require(j, "standard", w.standard, error, asBool))
        return ShelfDecoded<ShelfWindow>::fail(error);
    return ShelfDecoded<ShelfWindow>::ok(std::move(w));
}

} // namespace fenro
