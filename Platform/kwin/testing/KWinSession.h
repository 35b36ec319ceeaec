#pragma once

// A headless Plasma Wayland session for tests: a private session bus and `kwin_wayland
// --virtual` on it (a copy of the packaged binary, whose file capability a container cannot
// grant), with Wayland test clients and KWin's own account of their frames. The session keeps one
// bus connection of its own for every call, and a script in KWin that prints every window's frame
// as any of them changes: a test waits on those changes, never on a period.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

class KWinSession {
public:
    // How KWin draws the session: with QPainter, or with OpenGL, which here is Mesa's software
    // renderer and costs KWin about twice the processor time, but which KWin's screenshot service
    // needs (see shot).
    enum class Drawing { painter, openGL };
    // Nothing, with why, when kwin_wayland is not installed or did not come up.
    // With `xwayland`, KWin runs its X server for X11 programs too (see openX11Client).
    static std::unique_ptr<KWinSession> start(std::string* why, int width = 1280, int height = 800, Drawing drawing = Drawing::painter,
                                              bool xwayland = false);
    static bool installed();
    ~KWinSession();
    KWinSession(const KWinSession&) = delete;
    KWinSession& operator=(const KWinSession&) = delete;

    // The session's environment for a program run in it ("NAME=value" each): its bus, its
    // Wayland display, a session type of wayland and the desktop's name.
    std::vector<std::string> environment() const;
    const std::string& busAddress() const;
    // The session's Wayland socket (KWin lends its fake input to FakeInput's program alone).
    std::filesystem::path socket() const;
    const std::filesystem::path& folder() const { return folder_; }
    // KWin's output so far (the scripts' print lines among it).
    std::string log() const;
    // Kills KWin (SIGKILL, as a crash ends it) and waits for its end: the session's programs lose
    // their compositor. Whether it ran until then.
    bool killKWin();

    // Opens a Wayland test client titled `title` of the size asked; its process id, 0 when it did
    // not start. It ends with the session.
    pid_t openClient(const std::string& title, int width = 400, int height = 300);
    // Runs an X11 program (`argv`, looked up on PATH) on KWin's X server, once it runs (a session
    // started with `xwayland`); its process id, 0 when it did not start or the server did not
    // come within `seconds`. It ends with the session.
    pid_t openX11Client(const std::vector<std::string>& argv, double seconds = 60);
    // The command line of such a client (for a desktop entry to start it), its Wayland app id
    // `appId` (the name of the entry that starts it).
    static std::string clientCommand(const std::string& title, int width, int height, const std::string& appId);

    // Starts the session's notification area (the status notifier watcher Plasma's panel runs,
    // with its host): a program started after it shows its tray icon there. Whether it runs.
    bool startTrayHost(std::string* why = nullptr);
    // Ends it, as a panel that quits or crashes ends, with what it printed: a start after this
    // begins a new account of its icons.
    void stopTrayHost();
    // The bus name and object path of the first tray icon registered within `seconds`.
    std::optional<std::pair<std::string, std::string>> trayItem(double seconds);
    // Clicks that icon at (x, y) as Plasma's panel passes a click on: the item's Activate.
    bool clickTrayIcon(int x, int y);

    // A picture of the whole workspace from KWin's own screenshot service, saved as the PNG
    // `file`; why not when KWin refused it (as it does in a session drawn with QPainter).
    bool shot(const std::filesystem::path& file, std::string* why = nullptr);

    // A frame as KWin keeps it.
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Frame&, const Frame&) = default;
    };
    // Every window's frame by caption as KWin has it now (the session's script reports each change,
    // and a call to KWin answered after them is the sign none is still on its way): nothing when
    // KWin did not answer within `seconds`.
    std::optional<std::map<std::string, Frame>> frames(double seconds = 10);
    // Checks `done` now and again each time KWin prints, until it holds or `seconds` pass; whether
    // it held.
    bool until(const std::function<bool()>& done, double seconds);
    // Waits until the window titled `title` is listed (and its frame passes `ok`, when given).
    std::optional<Frame> waitFrame(const std::string& title, double seconds);
    std::optional<Frame> waitFrame(const std::string& title, double seconds, const Frame& want);
    // Runs a script (its text) in KWin under `name` and unloads it; whether it ran.
    bool runScript(const std::string& name, const std::string& text);
    // Runs a script under `name` and leaves it loaded, to go on hearing KWin's signals (its print
    // lines go to the log); whether it ran.
    bool keepScript(const std::string& name, const std::string& text);
    // Runs a D-Bus call on the session's bus (arguments as dbus-send takes them: --dest=, the
    // object's path, interface.method, then type:value each); its reply printed as dbus-send
    // prints it, nothing when it failed. It goes over the session's own connection: no process.
    std::optional<std::string> call(const std::vector<std::string>& arguments);

private:
    KWinSession() = default;
    // The steps of a start; each false, with why, when it failed.
    bool makeFolders(std::string& why);
    bool startBus(std::string& why);
    bool startKWin(std::string& why, int width, int height, Drawing drawing, bool xwayland);
    bool awaitScripting(std::string& why);
    std::optional<Frame> waitFor(const std::string& title, double seconds, const std::optional<Frame>& want);
    bool watchFrames();
    void readLog();
    std::filesystem::path folder_;
    pid_t bus_ = 0;
    std::string busAddress_;
    pid_t kwin_ = 0;
    std::vector<pid_t> clients_;
    pid_t trayHost_ = 0;
    std::string connection_;
    // KWin's output read so far, and the last account of the frames in it.
    std::uintmax_t logRead_ = 0;
    std::map<std::string, Frame> latest_;
    bool reported_ = false;
};

} // namespace platform::testing
