#pragma once

#include "wendrix/basics/Json.h"

#include <string>

namespace wendrix {

// The application's own bundle: its info dictionary, compiled into the program from Info.json.
struct MainBundle {
    // The info dictionary (an empty object when the compiled copy does not read as an object).
    static const json::Json& info();
    // "CFBundleIdentifier", or "app.fenro.Fenro" when the dictionary has no usable one.
    static std::string identifier();
};

} // namespace wendrix
