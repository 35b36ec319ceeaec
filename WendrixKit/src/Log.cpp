/*
 * Passes log lines to one process-wide sink, or to standard error while none is set, with a single
 * mutex guarding both writing and swapping the sink.
 */
#include "wendrix/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace wendrix {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
} // namespace

void Log::write(std::string_view subsystem, std::string_view category, std::string_view line) {
    std::lock_guard guard(lock());
    if (sink()) {
        // The sink runs with the mutex held, so it must not call back into Log.
        sink()(subsystem, category, line);
        return;
    }
    std::string text;
    text.reserve(subsystem.size() + category.size() + line.size() + 5);
    text.append(subsystem).append(" [").append(category).append("] ").append(line).push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard guard(lock());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace wendrix
