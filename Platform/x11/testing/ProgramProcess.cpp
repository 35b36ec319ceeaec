/*
 * Starts a program with its own environment and log file, then follows it through its pid, its log
 * and /proc. The object owns the child: whichever call first notices the end reaps it and stores
 * the status, and later calls answer from that. Log queries share one growing copy of the file,
 * while the stall check keeps its own position in that copy. The /proc functions take a bare pid
 * and so also work on processes this object did not start; since processes may vanish between two
 * reads, a missing stat file is treated as an ordinary result.
 */
#include "ProgramProcess.h"

#include "XvfbSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform::testing {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
    // An unset PATH is read as an empty one, which gives no folders to search.
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    // Copies until the end of the stream without asking for a size first, which matters for /proc
    // files, as they report a size of 0.
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> environment(const std::vector<std::string>& drop, const std::vector<std::string>& add) {
    std::vector<std::string> prefixes = drop;
    // The '=' stays in the prefix so that adding "HOME=/x" removes "HOME=..." but not
    // "HOMEPAGE=...". Each entry must contain one: without it npos + 1 wraps to 0, and the empty
    // prefix matches every variable.
    for (const auto& entry : add) prefixes.push_back(entry.substr(0, entry.find('=') + 1));
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& d) { return entry.rfind(d, 0) == 0; }))
            env.push_back(entry);
    }
    env.insert(env.end(), add.begin(), add.end());
    return env;
}

bool runBeside(const std::string& display, std::vector<std::string> argv) {
    auto env = environment({}, {"DISPLAY=" + display});
    std::vector<char*> a, e;
    for (auto& x : argv) a.push_back(x.data());
    a.push_back(nullptr);
    for (auto& x : env) e.push_back(x.data());
    e.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, a[0], nullptr, nullptr, a.data(), e.data()) != 0) return false;
    int status = 0;
    // A signal can interrupt the wait. Without the retry, status would still be 0, which reads as
    // a clean exit.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// The pointers borrow the strings' own buffers, so the vector passed in must stay alive and
// unchanged until the spawn has returned. The closing null is what ends argv and envp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ProgramProcess::ProgramProcess(const Start& start) : log_(start.home / (start.name + ".log")) {
    std::vector<std::string> add{"DISPLAY=" + start.display,
                                 "XDG_CONFIG_HOME=" + (start.home / "config").string(),
                                 "XDG_DATA_HOME=" + (start.home / "data").string(),
                                 "XDG_CACHE_HOME=" + (start.home / "cache").string(),
                                 "XDG_RUNTIME_DIR=" + (start.home / "runtime").string()};
    // The stall watch's lines are details of the log, which the checks at a test's end read,
    // unless the test sets the log's level itself.
    if (std::none_of(start.environment.begin(), start.environment.end(),
                     [](const std::string& entry) { return entry.starts_with("FENRO_LOG="); }))
        add.push_back("FENRO_LOG=debug");
    add.insert(add.end(), start.environment.begin(), start.environment.end());
    // All inherited XDG_ variables go, including ones not set again above. The '=' in the second
    // prefix limits it to that one variable, so QT_QPA_PLATFORMTHEME, for example, is kept.
    auto env = environment({"XDG_", "QT_QPA_PLATFORM="}, add);
    fs::create_directories(start.home / "runtime");
    // The runtime folder is expected to be open to its owner alone; replacing the mode gets there
    // whatever the umask or an earlier run left.
    fs::permissions(start.home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> argv{start.program};
    argv.insert(argv.end(), start.args.begin(), start.args.end());
    auto a = pointers(argv), e = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Has to follow the open of descriptor 1. Duplicating it makes both streams share one file
    // offset, so output and errors follow one another in the log instead of overwriting each
    // other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A pid of 0 is what started() and running() take for a program that never ran.
    if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

ProgramProcess::~ProgramProcess() {
    // running() has just seen that the child is not reaped yet, so its pid can't have passed to
    // another process when the signal is sent.
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

const std::string& ProgramProcess::logSoFar() const {
    const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    // With the file out of reach, the text read earlier is still returned.
    if (fd < 0) return logRead_;
    struct stat status {};
    // A file shorter than what was read was written anew: read from its start.
    if (::fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) < logRead_.size()) logRead_.clear();
    char buffer[16384];
    // The length of the copy is also the offset to go on from: with 5000 bytes held and 5200 in
    // the file, only 200 are read.
    for (off_t at = static_cast<off_t>(logRead_.size());;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        logRead_.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(fd);
    return logRead_;
}

int ProgramProcess::logCount(const std::string& line) const {
    const std::string& all = logSoFar();
    int n = 0;
    // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
}

std::vector<std::string> ProgramProcess::takeStalls() {
    const std::string& all = logSoFar();
    // Whole lines only: one still being written is read on the next call.
    const auto end = all.rfind('\n');
    // The second test means no line was completed since the last call. For "ab\ncd" the last
    // newline is at 2, so the position moves to 3 and "cd" waits for its own newline.
    if (end == std::string::npos || end + 1 <= stallsRead_) return {};
    std::vector<std::string> out;
    std::istringstream lines(all.substr(stallsRead_, end + 1 - stallsRead_));
    for (std::string line; std::getline(lines, line);)
        if (line.find("stall: ") != std::string::npos) out.push_back(line);
    stallsRead_ = end + 1;
    return out;
}

bool ProgramProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    // A child can be waited for only once, so the status is stored here, and the check above then
    // keeps later calls from waiting again.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
}

std::optional<int> ProgramProcess::exitWithin(double seconds) {
    // The condition itself reaps the child, which is how status_ comes to be set by the time it is
    // looked at below.
    XvfbSession::waitFor([&] { return !running(); }, seconds);
    if (!status_) return std::nullopt;
    // An end by SIGTERM (15) gives 143, one by SIGKILL (9) gives 137.
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : 128 + WTERMSIG(*status_);
}

bool ProgramProcess::stop() {
    // A program that had already ended gives false, even if it exited with 0.
    if (!running()) return false;
    ::kill(pid_, SIGTERM);
    // Only an exit with 0 counts: a program that dies of the signal itself gives 143 and so false.
    return exitWithin(30.0) == 0;
}

namespace {

// A process's or thread's name, state and parent from its stat file ("pid (name) state ppid ...";
// the name may hold spaces and parentheses, so it ends at the last ')').
struct Stat {
    std::string name;
    char state = '?';
    pid_t parent = 0;
};

std::optional<Stat> statOf(const fs::path& folder) {
    const std::string line = readFile(folder / "stat");
    const auto open = line.find('('), close = line.rfind(')');
    // The state starts two characters after the last ')'. In "12 (a (b) c) S 1" the parentheses
    // are at 3 and 11, so the name is "a (b) c" and the rest, from 13, is "S 1".
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) return std::nullopt;
    Stat out;
    out.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    rest >> out.state >> out.parent;
    return out;
}

// What a process or thread sleeps in; "-" when it runs.
std::string waitsIn(const fs::path& folder) {
    const std::string w = readFile(folder / "wchan");
    return w.empty() || w == "0" ? "-" : w;
}

// Every process's parent.
std::vector<std::pair<pid_t, pid_t>> parents() {
    std::vector<std::pair<pid_t, pid_t>> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // /proc also holds entries that are not processes; only names made of digits are pids,
        // which also keeps stol from throwing.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        // A process that ended after the folder was listed has no readable stat and is left out.
        if (const auto stat = statOf(entry.path())) out.emplace_back(static_cast<pid_t>(std::stol(name)), stat->parent);
    }
    return out;
}

} // namespace

std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> out;
    for (const auto& [child, parent] : parents())
        if (parent == pid) out.push_back(child);
    // The folder's listing has no promised order; sorting gives callers a stable one.
    std::sort(out.begin(), out.end());
    return out;
}

bool ended(pid_t pid) {
    const auto stat = statOf("/proc/" + std::to_string(pid));
    return !stat || stat->state == 'Z';
}

std::string processTree(pid_t root) {
    // One scan of /proc serves the whole tree, so a child started later is not shown, and one that
    // has gone since is skipped when its stat can't be read.
    const auto all = parents();
    std::ostringstream out;
    // A lambda can't name itself, so it receives itself as an argument to recurse.
    auto show = [&](auto& self, pid_t pid, int depth) -> void {
        const fs::path folder = "/proc/" + std::to_string(pid);
        const auto stat = statOf(folder);
        if (!stat) return;
        std::string command = readFile(folder / "cmdline");
        // The kernel separates the arguments with null characters.
        std::replace(command.begin(), command.end(), '\0', ' ');
        if (command.size() > 160) command = command.substr(0, 160) + "...";
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        out << indent << pid << " " << stat->name << " " << stat->state << " " << waitsIn(folder) << " " << command << "\n";
        std::vector<pid_t> threads;
        std::error_code ec;
        for (const auto& task : fs::directory_iterator(folder / "task", ec)) threads.push_back(static_cast<pid_t>(std::stol(task.path().filename().string())));
        std::sort(threads.begin(), threads.end());
        // A process with a single thread has just its own pid under task, which the line above
        // already covers.
        if (threads.size() > 1)
            for (pid_t tid : threads)
                if (const auto thread = statOf(folder / "task" / std::to_string(tid)))
                    out << indent << "  thread " << tid << " " << thread->name << " " << thread->state << " "
                        << waitsIn(folder / "task" / std::to_string(tid)) << "\n";
        for (const auto& [child, parent] : all)
            if (parent == pid) self(self, child, depth + 1);
    };
    show(show, root, 0);
    return out.str();
}

// Works in rounds: a look at the threads, ten more spaced over about 0.2 s, and a last one to
// compare processor time. The time limit is tested only between rounds, so a call may overrun it
// by about one round, and with 0 seconds it returns false without looking.
bool comesToRest(pid_t pid, double seconds) {
    // Each thread's state and its user and system time in clock ticks, from
    // /proc/<pid>/task/<tid>/stat (fields 3, 14 and 15): whether one is runnable, and the sum.
    struct Look {
        bool runnable = false;
        long ticks = 0;
    };
    auto look = [&]() -> std::optional<Look> {
        Look out;
        std::error_code ec;
        bool any = false;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::ifstream in(task.path() / "stat");
            std::string line;
            // A thread that ended during the listing is passed over, not taken for the end of the
            // process.
            if (!std::getline(in, line) || line.rfind(')') == std::string::npos) continue;
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            std::string state, field;
            rest >> state;
            // The state was field 3, so ten skipped fields are 4 to 13, and the next two read are
            // 14 and 15.
            for (int i = 0; i < 10; ++i) rest >> field;
            long user = 0, system = 0;
            rest >> user >> system;
            out.runnable = out.runnable || state == "R";
            out.ticks += user + system;
            any = true;
        }
        // With no thread left to read, the process is gone, and the callers below give up at once
        // instead of waiting out the time.
        if (!any) return std::nullopt;
        return out;
    };
    auto pause = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const auto before = look();
        if (!before) return false;
        // Ten looks 20 ms apart with no thread runnable.
        bool still = !before->runnable;
        for (int i = 0; i < 10 && still; ++i) {
            pause(0.02);
            const auto now = look();
            if (!now) return false;
            still = !now->runnable;
        }
        // A runnable thread ends the round early; the next one starts with a fresh tick count.
        if (!still) {
            pause(0.02);
            continue;
        }
        // Looks 20 ms apart miss short bursts of work, but the tick count still shows them. The
        // window of 0.2 s is perSecond / 5 ticks, and a tenth of that is perSecond / 50. At 100
        // ticks a second, 2 ticks pass (2 × 50 = 100) and 3 do not (150), which starts another
        // round.
        const auto after = look();
        if (!after) return false;
        // Under a tenth of the window's time on the processor.
        if ((after->ticks - before->ticks) * 50 <= perSecond) return true;
    }
    return false;
}

} // namespace platform::testing
