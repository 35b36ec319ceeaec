// The whole program's resident memory through use, beside openbox (a private desktop, see
// ProgramDesk.h) with four xterms open: 2,000 actions in a fixed mix, each a call of the
// program's automation on the desktop's bus answered before the next: layouts on the front xterm
// (what its shortcuts do), a shortcut pressed through XTest, tiles of every xterm, the shelf turned
// on and off with a column step while it is on, a settings change (the front application ignored
// and not), and a query. The program's resident memory is read after the first 200 actions and
// then every 200: its growth from the 200th to the last is the figure (goal: within 2 MB), with
// the largest reading. FENRO_BENCH_ACTIONS sets the count (2,000 unless told).

#include "Measures.h"
#include "ProgramDesk.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Qt's D-Bus wants an application object in the process; no event loop runs (every call blocks).
void qtApplication() {
    static int argc = 1;
    static char name[] = "program_memory_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// The errors the calls were answered with, by their text, and how often.
std::map<std::string, int> errors;

// One blocking call of the program's automation; whether it was answered without an error (a
// refusal, such as a shelf step past the last column, is an error answer).
bool call(QDBusConnection& bus, const char* method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("app.fenro.Fenro"), QStringLiteral("/app/fenro/Fenro"),
                                                    QStringLiteral("app.fenro.Fenro.Actions"), QString::fromLatin1(method));
    m.setArguments(arguments);
    const QDBusMessage reply = bus.call(m, QDBus::Block, 30000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    ++errors[std::string(method) + ": " + reply.errorMessage().left(60).toStdString()];
    return false;
}

// How many lines of `text` hold `part`.
int lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int actionCount() {
    const char* told = std::getenv("FENRO_BENCH_ACTIONS");
    const int n = told ? std::atoi(told) : 0;
    return n >= 400 ? n : 2000;
}

// The `i`th action of the mix (see the top of this file); whether it was answered without an error.
// `shelfOn` follows the shelf's turning on and off.
bool act(QDBusConnection& bus, fenro::bench::ProgramDesk& desk, int i, bool& shelfOn) {
    static const QStringList layouts{QStringLiteral("leftHalf"), QStringLiteral("rightHalf"), QStringLiteral("almostFull"),
                                     QStringLiteral("center"),   QStringLiteral("topLeft"),   QStringLiteral("bottomRight")};
    switch (i % 10) {
    case 0: case 1: case 2:
        return call(bus, "MoveWindow", {layouts[(i / 10 + i) % layouts.size()], QStringLiteral("front")});
    case 3: {
        // Control+Alt with an arrow: a layout shortcut of the default settings.
        const std::uint32_t arrow = (i / 10) % 2 ? XKB_KEY_Left : XKB_KEY_Right;
        for (std::uint32_t k : {std::uint32_t(XKB_KEY_Control_L), std::uint32_t(XKB_KEY_Alt_L), arrow}) desk.key(k, true);
        for (std::uint32_t k : {arrow, std::uint32_t(XKB_KEY_Alt_L), std::uint32_t(XKB_KEY_Control_L)}) desk.key(k, false);
        desk.sync();
        return true;
    }
    case 4: return call(bus, "TileWindows", {(i / 10) % 2 ? QStringLiteral("grid") : QStringLiteral("columns")});
    case 5: return call(bus, "IgnoreApp", {(i / 10) % 2 == 0});
    case 6:
        if (i % 40 != 6) return true;
        shelfOn = !shelfOn;
        return call(bus, "ShelfAction", {QStringLiteral("toggleShelf")});
    case 7:
        return !shelfOn || call(bus, "ShelfAction", {(i / 10) % 2 ? QStringLiteral("focusRight") : QStringLiteral("focusLeft")});
    case 8: return call(bus, "IgnoreApp", {false});
    default: return call(bus, "Layouts", {QStringLiteral("all"), QStringList{}});
    }
}

// The program's resident memory, read every 200 actions.
struct Readings {
    std::vector<double> every200;
    double atStart = 0, largest = 0;
    void read(fenro::bench::ProgramDesk& desk, int i) {
        const double now = desk.residentMiB();
        every200.push_back(now);
        if (i == 200) atStart = now;
        largest = std::max(largest, now);
    }
    double atEnd() const { return every200.empty() ? 0 : every200.back(); }
};

void report(benchmark::State& state, const Readings& r, const std::string& log, int total, int failed) {
    std::fprintf(stderr, "resident MiB every 200 actions:");
    for (double m : r.every200) std::fprintf(stderr, " %.1f", m);
    std::fprintf(stderr, "\n");
    for (const auto& [what, n] : errors) std::fprintf(stderr, "%4d× %s\n", n, what.c_str());
    state.counters["shelf_turned_on"] = lines(log, "shelf on");
    state.counters["settings_saved"] = lines(log, "settings not saved") == 0;
    state.counters["actions"] = total;
    state.counters["failed_calls"] = failed;
    state.counters["resident_at_200_MiB"] = r.atStart;
    state.counters["resident_at_end_MiB"] = r.atEnd();
    state.counters["largest_MiB"] = r.largest;
    state.counters["growth_after_200_MiB"] = r.atEnd() - r.atStart;
}

void BM_MemoryThroughUse(benchmark::State& state) {
    qtApplication();
    for (auto _ : state) {
        fenro::bench::ProgramDesk desk;
        if (const auto why = desk.start({"openbox", 4})) {
            state.SkipWithError(why->c_str());
            return;
        }
        const QString name = QStringLiteral("memory-bench");
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(desk.bus->address), name);
        const bool up = platform::testing::XvfbSession::waitFor(
            [&] { return call(bus, "ShelfActions", {QStringLiteral("all"), QStringList{}}); }, 30.0);
        if (!up) {
            state.SkipWithError("the program did not answer on the bus");
            return;
        }
        errors.clear(); // the looks before the program was on the bus
        const int total = actionCount();
        int failed = 0;
        bool shelfOn = false;
        Readings readings;
        for (int i = 1; i <= total; ++i) {
            failed += act(bus, desk, i, shelfOn) ? 0 : 1;
            if (i % 200 == 0) readings.read(desk, i);
        }
        if (shelfOn) call(bus, "ShelfAction", {QStringLiteral("toggleShelf")});
        report(state, readings, desk.log(), total, failed);
        QDBusConnection::disconnectFromBus(name);
        if (!desk.running()) state.SkipWithError("the program ended during the actions");
    }
}
BENCHMARK(BM_MemoryThroughUse)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
