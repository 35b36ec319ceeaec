#pragma once

// Small measures the benchmarks report: means and percentiles of samples, a process's resident
// memory and the machine's load.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace fenro::bench
