#pragma once

#include "platform/kwin/KWinScript.h"

#include <QDBusConnection>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::kwin {

// Fenro's side of the script in KWin, on the main thread. `start` asks the bus for KWin's unique
// name and KWin for its version, writes the script for that version into `folder`, unloads any
// script left under the script's fixed name, loads this one and runs it; every step is an
// asynchronous call, and `started` tells how it ended. The script then calls this object's
// service (an object on `bus`): `tell` with a report, `next` for the next requests. Both refuse
// any caller but KWin's connection. A request is a one-way affair: it waits here until the script
// asks for the next ones (it always has one such question open), and its end is seen in the
// script's later reports. Dropping the bridge unloads the script.
class KWinBridge {
public:
    struct Events {
        // A report of the script: its kind ("hello", "window", "closed", "active", "screens",
        // "desktop", "move", "pressed", "placed") and its value.
        std::function<void(const std::string& kind, const QJsonValue& value)> told;
        // The script carried out every request up to this number.
        std::function<void(std::uint64_t done)> done;
        // Whether the script runs, or why it does not.
        std::function<void(bool running, const std::string& why)> started;
        std::function<void(const std::string& line)> log;
    };

    static constexpr const char* objectPath = "/app/fenro/Fenro/KWin";
    static constexpr const char* interfaceName = "app.fenro.Fenro.KWin";
    // How long the script's question for requests is held before it is answered with none.
    static constexpr int heldAnswerMs = 15000;
    // How long after the script was run it must have called before KWin is asked to start it.
    static constexpr int runBoundMs = 5000;

    KWinBridge(QDBusConnection bus, std::filesystem::path folder, Events events);
    ~KWinBridge();
    KWinBridge(const KWinBridge&) = delete;
    KWinBridge& operator=(const KWinBridge&) = delete;

    void start();
    // Hands the script a request ("op" and "id" with the op's values); its number, counted from 1.
    // The requests of one turn of the main loop go to the script together, in the answer at the
    // turn's end (or at `answerNow`, or at the end of a report of the script's that made them); a
    // window's frame replaces its frame still waiting there.
    std::uint64_t request(QJsonObject request);
    // The requests waiting go to the script now, when it has asked, not at the end of the turn:
    // a command has made its writes, and the rest of the turn's work (its outline, its log,
    // other events) need not go before them. Those made later in the turn go in the next answer.
    void answerNow();
    // A seam for tests: an answer to the script that carries a request of `op` waits `ms` first,
    // as a main thread busy when the script asks holds it; the requests made meanwhile go with
    // it. 0 answers at once again.
    void holdAnswers(const std::string& op, int ms);
    // The interface the script was written for, once known.
    std::optional<KWinScript::Api> api() const;
    // KWin's version as its support information names it, once known.
    std::string kwinVersion() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::kwin
