// One log line written: to standard error (the terminal's or systemd's capture of it) and to the
// journal's socket as a native entry (here a socket of the benchmark's own, read by nobody until
// its queue is full, then drained). Goal: well under a millisecond a line either way, so logging
// never holds up the main thread.

#include "platform/qt/LogOutput.h"
#include "wendrix/basics/Log.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const std::string line = "placed the front window leftHalf: {{0, 25}, {720, 875}} (xterm)";

void BM_LogLineToStandardError(benchmark::State& state) {
    // Standard error to /dev/null, as under a capture that keeps up.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    std::FILE* null = std::fopen("/dev/null", "w");
    ::dup2(::fileno(null), STDERR_FILENO);
    for (auto _ : state) wendrix::Log::write("bench", "fenro", line);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(null);
}
BENCHMARK(BM_LogLineToStandardError)->Unit(benchmark::kMicrosecond);

void BM_LogLineToTheJournal(benchmark::State& state) {
    char folder[] = "/tmp/fenro-journal-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no folder");
        return;
    }
    const std::string path = std::string(folder) + "/socket";
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    platform::qt::LogOutput::toJournal(path);
    char buffer[4096];
    int written = 0;
    for (auto _ : state) {
        wendrix::Log::write("bench", "fenro", line);
        if (++written % 64 == 0) {
            state.PauseTiming();
            while (::recv(fd, buffer, sizeof buffer, 0) > 0) {}
            state.ResumeTiming();
        }
    }
    wendrix::Log::setSink(nullptr);
    ::close(fd);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogLineToTheJournal)->Unit(benchmark::kMicrosecond);

} // namespace
