#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct DBusConnection;

namespace fenro::ctl {

// fenroctl's one connection to the session bus and what Fenro's answers on it mean. The bus
// library is the only thing outside the process it reaches; nothing else of fenroctl touches it.
class CtlBus {
public:
    // What an answer is, as fenroctl tells it.
    enum class Answer {
        done,          // a reply
        noBus,         // no session bus to call on (none named, or nothing answers where it is)
        notRunning,    // nothing owns Fenro's name and the bus did not start it
        notStarted,    // the bus tried to start Fenro and the start failed
        starting,      // Fenro is there, its controller not yet
        noAnswer,      // the window manager did not answer Fenro in time
        noLayout,      // no such layout (or command)
        noWorkspace,   // no such workspace
        refused,       // Fenro refused, or any other error: its message says why
    };

    // An argument of a call: text (s), a yes or no (b), a whole number (i), a list of texts (as).
    using Argument = std::variant<std::string, bool, std::int32_t, std::vector<std::string>>;

    // One entity of a query's answer, the structure (sss): id, title and subtitle.
    struct Row {
        std::string id;
        std::string title;
        std::string subtitle;
    };

    // What came back: an error's name and its words, or a reply; a reply's list of entities when
    // its first value is one.
    struct Reply {
        std::string errorName; // empty for a reply
        std::string errorMessage;
        bool holdsNothing = true; // a reply with no values
        std::optional<std::vector<Row>> rows;
    };

    CtlBus() = default;
    // Closes the connection, if a call opened it.
    ~CtlBus();
    CtlBus(const CtlBus&) = delete;
    CtlBus& operator=(const CtlBus&) = delete;

    // Whether calls may have the bus start Fenro (its service file) when it is not running.
    void setAutoStart(bool on) { autoStart_ = on; }

    // Calls a method of Fenro's actions and waits for the answer.
    Reply call(std::string_view method, const std::vector<Argument>& arguments);

    static Answer answer(const Reply& reply);
    // The words for a reply with no session bus: which variable names none, or where the one it
    // names could not be reached.
    static std::string noBusText();

private:
    bool autoStart_ = true;
    // Opened by the first call: a run that never calls (its help, a misuse) never connects.
    DBusConnection* connection_ = nullptr;
};

} // namespace fenro::ctl
