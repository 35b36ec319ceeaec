#pragma once

#include "fenro/commands/Command.h"
#include "fenro/shelf/ShelfCommand.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// fenro:// addresses from other programs and scripts: each becomes a request or a refusal with a
// one-line message. Parsing reads nothing but the address; whether the sender may ask and whether
// a named layout or workspace exists are decided elsewhere.
//
//   fenro://do/<command>[?display=1...9][&window=pointer]
//   fenro://shelf/<shelf command>[?display=1...9][&column=1...9]
//   fenro://ignore[?app=<application id>]       fenro://listen[?app=<application id>]
//   fenro://layout/<8 hex digits>          fenro://workspace/<8 hex digits>
namespace fenro::FenroURL {

// Run a window command, on display n (1-based, configured order) or the window's own, on the
// front window or the one under the pointer.
struct Run {
    Command command;
    std::optional<int> display;
    bool underPointer = false;
    friend bool operator==(const Run&, const Run&) = default;
};
// Put an application on the ignore list; none: the front application.
struct Ignore {
    std::optional<std::string> app;
    friend bool operator==(const Ignore&, const Ignore&) = default;
};
// Take an application off the ignore list; none: the front application.
struct Listen {
    std::optional<std::string> app;
    friend bool operator==(const Listen&, const Listen&) = default;
};
// Apply the user's layout with this id.
struct ApplyLayout {
    std::string id;
    friend bool operator==(const ApplyLayout&, const ApplyLayout&) = default;
};
// Run the workspace with this id.
struct RunWorkspace {
    std::string id;
    friend bool operator==(const RunWorkspace&, const RunWorkspace&) = default;
};
// Run a shelf command, optionally on column n and display n (both 1-based).
struct RunShelf {
    ShelfCommand command;
    std::optional<int> column;
    std::optional<int> display;
    friend bool operator==(const RunShelf&, const RunShelf&) = default;
};

using Request = std::variant<Run, Ignore, Listen, ApplyLayout, RunWorkspace, RunShelf>;

// Why an address was refused, with the offending text exactly as decoded from the address.
struct Refusal {
    enum class Reason { unknownAction, unknownCommand, badDisplay, unknownLayout, unknownWorkspace, badColumn, notFenro };

    Reason reason = Reason::notFenro;
    std::string text;

    friend bool operator==(const Refusal&, const Refusal&) = default;

    // The one-line message: a fixed prefix and the offending text made safe to show and log
    // (`wendrix::Log::escaped`), e.g. "no action named DO".
    std::string message() const;
};

using Result = std::variant<Request, Refusal>;

// Never throws; every malformed address gives a refusal.
Result parse(std::string_view address);

} // namespace fenro::FenroURL
