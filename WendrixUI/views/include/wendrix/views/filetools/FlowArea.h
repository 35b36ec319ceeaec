#pragma once

#include "wendrix/views/filetools/AreaBusy.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace wendrix {

// One area of a file tool's sidebar: its identifier (the caller's own type, with equality), its
// title and symbol, whether it is busy, a number of items (shown from 1 on) with the words that
// read it aloud, and a change counter whose every change bumps the area's tile once.
template <typename ID>
struct FlowArea {
    ID id;
    QString title;
    std::string symbol;
    std::optional<AreaBusy> busy;
    std::optional<std::int64_t> count;
    QString countSpoken;
    std::int64_t bumps = 0;
};

} // namespace wendrix
