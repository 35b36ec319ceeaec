#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/shelf/ShelfCommand.h"
#include "platform/WindowRef.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fenro {

// What the user (or a program acting for them) asks of the controller: what to do, on which
// window, and from where the asking came. Every road into a command hands one to
// `FenroModel::run`, and hears its `Outcome` back.
struct Intent {
    // ---- what ----
    // A layout of the user's own, by its id (looked up when the intent runs) or as given.
    struct LayoutOfYours {
        std::variant<std::string, CustomLayout> layout;
    };
    // A shelf command on a display (none: the one the controller picks).
    struct Shelf {
        ShelfCommand command;
        std::optional<std::string> display;
    };
    // A workspace, by its id.
    struct Workspace {
        std::string id;
    };
    using What = std::variant<Command, LayoutOfYours, Shelf, Workspace>;

    // ---- on which window ----
    // The front window: of the application `app` when given (an address notes the front
    // application before it asks the user anything), else of the front application; from the
    // panel, of the panel's target. With this application in front, its window `own` when given,
    // else its key window.
    struct Front {
        std::optional<platform::Pid> app;
        std::optional<std::uint64_t> own;
    };
    // The window under the pointer; with none there, the front window.
    struct UnderPointer {};
    // A given window of another application, or one of this application's own.
    struct Given {
        platform::WindowRef window;
        platform::Pid pid = 0;
    };
    struct GivenOwn {
        std::uint64_t window = 0;
    };
    using On = std::variant<Front, UnderPointer, Given, GivenOwn>;

    // ---- from where ----
    // A key press, the tray icon's panel, the shortcut sheet, a fenro:// address, the session
    // bus, a pointer gesture or click, the settings window (a workspace's run button). Only the
    // panel and a named front application bring the window's application forward.
    enum class From { key, panel, sheet, address, bus, pointer, settings };

    What what;
    On on = Front{};
    From from = From::key;

    // ---- what became of it ----
    // Placed: the frames read back from the window layer once the writes landed, in the order the
    // windows were moved (none for what moves no window: the sheet, a shelf command handed to the
    // shelf, an application put on the ignore list). Refused: the words of the note the user sees
    // (shown or not, as the settings say), else the reason the log gives. No answer: the window
    // manager did not deal with the writes within their bound.
    struct Outcome {
        struct Placed {
            std::vector<wendrix::Rect> frames;
            friend bool operator==(const Placed&, const Placed&) = default;
        };
        struct Refused {
            std::string words;
            friend bool operator==(const Refused&, const Refused&) = default;
        };
        struct NoAnswer {
            friend bool operator==(const NoAnswer&, const NoAnswer&) = default;
        };
        std::variant<Placed, Refused, NoAnswer> value;

        static Outcome placed(std::vector<wendrix::Rect> frames = {}) { return {Placed{std::move(frames)}}; }
        static Outcome refused(std::string words) { return {Refused{std::move(words)}}; }
        static Outcome noAnswer() { return {NoAnswer{}}; }
        const Placed* ifPlaced() const { return std::get_if<Placed>(&value); }
        const Refused* ifRefused() const { return std::get_if<Refused>(&value); }
        bool unanswered() const { return std::holds_alternative<NoAnswer>(value); }
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    // Told once, on the main thread, when what was asked has happened, was refused, or went
    // unanswered: at once for what writes nothing, else once the writes have landed or their
    // bound passed. May be empty.
    using Done = std::function<void(const Outcome&)>;
};

} // namespace fenro
