#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/Log.h"
#include "wendrix/store/FileWrites.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace wendrix {

// Why a save did not happen.
struct StoreFailure {
    std::string description;
};

// How a record type is coded: by default its own `toJson()` and `static fromJson(const Json&)`,
// which answers nothing for a document it cannot read. A type whose reading has lines for the log
// (a part of the document that kept its defaults) has `static fromJson(const Json&, note)` too.
// A coding of one's own may take the note or not.
template <class T>
struct JsonCoding {
    using Note = std::function<void(std::string_view line)>;
    static json::Json encode(const T& value) { return value.toJson(); }
    static std::optional<T> decode(const json::Json& j, const Note& note) {
        if constexpr (requires { T::fromJson(j, note); }) return T::fromJson(j, note);
        else return T::fromJson(j);
    }
};

// The file work of a JSON store, independent of the record type.
class JsonFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `writes` does the steps of a save (tests fail one of them).
    JsonFile(std::filesystem::path url, std::string subsystem, Clock now,
             const FileWrites& writes = FileWrites::system());

    const std::filesystem::path& url() const { return url_; }
    const std::string& subsystem() const { return subsystem_; }
    // True while a file is kept that could not be read or set aside; saves are refused then.
    bool guarded() const { return guarded_; }

    // The file's bytes. Nothing when there is no file, or when reading failed: that is logged and
    // the file is guarded until a later read succeeds.
    std::optional<std::string> read();
    // Parses the bytes, or describes why they are not JSON.
    static std::variant<json::Json, std::string> parse(std::string_view bytes);
    // Moves an undecodable file aside (never over another file) and logs it; a file that cannot be
    // moved stays and is guarded.
    void setAside(std::string_view reason);
    // Creates the folder and replaces the file atomically with `bytes` (see `SafeReplace`).
    std::optional<StoreFailure> write(std::string_view bytes);
    void remove();

    // The aside name for a file name and stamp: "settings.unreadable-<stamp>.json", and from the
    // second attempt on "settings.unreadable-<stamp> <attempt>.json".
    static std::string asideName(const std::filesystem::path& name, std::string_view stamp, int attempt);
    // The local date and time as "yyyyMMdd-HHmmss".
    static std::string stamp(std::chrono::system_clock::time_point time);

private:
    std::filesystem::path url_;
    std::string subsystem_;
    Clock now_;
    const FileWrites* writes_;
    bool guarded_ = false;
};

// One record kept as one JSON document: one line, keys sorted, UTF-8, written atomically.
//
// Loading never fails: no file means no value. A file that does not decode is moved aside
// ("settings.unreadable-<stamp>.json") and logged under "store", so the next save starts clean.
// A file that exists but cannot be read is logged and kept, and saves are refused until it reads,
// so the user's document is never overwritten unseen.
template <class T, class Coding = JsonCoding<T>>
class JSONFileStore {
public:
    JSONFileStore(std::filesystem::path url, std::string subsystem,
                  JsonFile::Clock now = [] { return std::chrono::system_clock::now(); },
                  const FileWrites& writes = FileWrites::system())
        : file_(std::move(url), std::move(subsystem), std::move(now), writes) {}

    const std::filesystem::path& url() const { return file_.url(); }
    const std::string& subsystem() const { return file_.subsystem(); }
    bool guarded() const { return file_.guarded(); }

    std::optional<T> load() {
        const auto bytes = file_.read();
        if (!bytes) return std::nullopt;
        auto parsed = JsonFile::parse(*bytes);
        if (const auto* error = std::get_if<std::string>(&parsed)) {
            file_.setAside(*error);
            return std::nullopt;
        }
        const json::Json& document = std::get<json::Json>(parsed);
        const auto note = [this](std::string_view line) { Log::write(file_.subsystem(), "store", line); };
        std::optional<T> value;
        if constexpr (requires { Coding::decode(document, note); }) value = Coding::decode(document, note);
        else value = Coding::decode(document);
        if (!value) file_.setAside("the data isn't in the expected format");
        return value;
    }

    [[nodiscard]] std::optional<StoreFailure> save(const T& value) {
        return file_.write(json::encode(Coding::encode(value)));
    }

    // Deletes the file; a missing file or a refusal is ignored.
    void remove() { file_.remove(); }

private:
    JsonFile file_;
};

} // namespace wendrix
