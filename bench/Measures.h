#pragma once

// Small measures the benchmarks report: means and percentiles of samples, a process's resident
// memory and processor time, and the machine's load.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fenro::bench {

// The mean of the samples; 0 when there are none.
inline double mean(const std::vector<double>& v) {
    double t = 0;
    for (double x : v) t += x;
    return v.empty() ? 0 : t / double(v.size());
}

// The value below which a share `p` (0 to 1) of the samples lie (nearest rank).
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::clamp<double>(std::ceil(p * double(v.size())) - 1, 0, double(v.size() - 1)));
    return v[i];
}

// The resident memory of a process ("self" for this one), MiB; 0 when it cannot be read.
inline double residentMiB(const std::string& pid = "self") {
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The processor time a process has taken so far, user and system, in seconds (at the kernel's
// tick, a hundredth of a second as a rule); 0 when it cannot be read.
inline double processorSeconds(const std::string& pid = "self") {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command's name (in parentheses, which may hold spaces): state is the
    // third field, user and system time the 14th and 15th.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    double ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n)
        if (n >= 14) ticks += std::atof(field.c_str());
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? ticks / double(perSecond) : 0;
}

// The time a process's live threads have run on a processor, in nanoseconds, as the kernel counts
// each in its schedstat file: fine enough to time one press, where the clock ticks of
// `processorSeconds` are not (a thread that ended meanwhile is not counted).
inline std::int64_t runNanoseconds(const std::string& pid) {
    std::int64_t total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns) total += ns;
    }
    return total;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace fenro::bench
