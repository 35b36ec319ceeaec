/*
 * Text lives in one optional: reads copy it out, writes replace it, and nullopt means nothing to
 * read.
 */
#pragma once

#include "platform/Pasteboard.h"

#include <string>

namespace platform {

// A clipboard in memory.
class SimPasteboard : public Pasteboard {
public:
    std::optional<std::string> string() override { return text; }
    void setString(std::string_view t) override { text = std::string(t); }

    std::optional<std::string> text;
};

} // namespace platform
