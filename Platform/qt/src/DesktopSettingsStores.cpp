/*
 * Reads desktop settings from KDE-style configuration text and from GSettings, and reports when
 * either store changes. Change callbacks carry no value, so the receiver has to read the setting
 * again. GSettings access starts at FollowedGSettings::open, which checks schema and key first
 * because GLib aborts the process on a missing one.
 */
#include "DesktopSettingsStores.h"

#include "wendrix/basics/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>

namespace platform::qt {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string loweredAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Scans to the end, so the last occurrence of a key wins, even across repeated groups. "key="
// yields an empty value, a missing key yields nullopt. In "Foo[$i]=a=b" the first "=" splits, the
// flags are cut from the name, and Foo has the value "a=b". The returned view points into `text`.
std::optional<std::string_view> kdeValue(std::string_view text, std::string_view group, std::string_view key) {
    std::optional<std::string_view> value;
    bool inGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmedBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // The group is passed without its outer brackets; the length test makes the match
            // exact, so "[Windows]" needs 7 + 2 characters.
            inGroup = line.size() == group.size() + 2 && line.substr(1, group.size()) == group && line.back() == ']';
            continue;
        }
        const auto eq = line.find('=');
        if (!inGroup || eq == std::string_view::npos) continue;
        std::string_view name = trimmedBlanks(line.substr(0, eq));
        // A key may carry flags such as "[$i]" (immutable).
        if (const auto flags = name.find('['); flags != std::string_view::npos) name = trimmedBlanks(name.substr(0, flags));
        if (name == key) value = trimmedBlanks(line.substr(eq + 1));
    }
    return value;
}

QString userKWinrc() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kwinrc");
}

// Returns null, after logging why, if the schema or the key is missing.
std::unique_ptr<FollowedGSettings> FollowedGSettings::open(const std::string& schema, const std::string& key,
                                                           const std::string& topic, std::function<void()> changed) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* found = source ? g_settings_schema_source_lookup(source, schema.c_str(), TRUE) : nullptr;
    if (!found) {
        wendrix::Log::write("org.fenro.platform", topic, "the schema " + schema + " is not installed");
        return nullptr;
    }
    std::unique_ptr<FollowedGSettings> out;
    if (g_settings_schema_has_key(found, key.c_str()))
        out.reset(new FollowedGSettings(g_settings_new_full(found, nullptr, nullptr), std::move(changed)));
    else
        wendrix::Log::write("org.fenro.platform", topic, "the schema " + schema + " has no key " + key);
    // The settings object holds its own reference to the schema, so the one from the lookup can
    // go.
    g_settings_schema_unref(found);
    return out;
}

// Takes over the caller's reference to `settings`. The handler keeps `this`, so the object must
// stay at its address; without a key in the signal name, it hears changes to every key of the
// schema.
FollowedGSettings::FollowedGSettings(GSettings* settings, std::function<void()> changed)
    : settings_(settings), changed_(std::move(changed)) {
    handler_ = g_signal_connect(settings_, "changed", G_CALLBACK(&FollowedGSettings::notice), this);
}

// Disconnecting comes first: if someone else still holds the GSettings, it must not call into a
// destroyed object.
FollowedGSettings::~FollowedGSettings() {
    if (handler_) g_signal_handler_disconnect(settings_, handler_);
    g_object_unref(settings_);
}

void FollowedGSettings::notice(GSettings*, const char*, gpointer self) {
    const auto* followed = static_cast<FollowedGSettings*>(self);
    if (followed->changed_) followed->changed_();
}

// Gives nullopt for an empty key or one the schema lacks, so optional keys can be asked for; a key
// that exists must be of boolean type.
std::optional<bool> FollowedGSettings::boolean(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    GSettingsSchema* schema = nullptr;
    // g_object_get hands out a new reference, released below.
    g_object_get(settings_, "settings-schema", &schema, nullptr);
    const bool has = schema && g_settings_schema_has_key(schema, key.c_str());
    if (schema) g_settings_schema_unref(schema);
    if (!has) return std::nullopt;
    return g_settings_get_boolean(settings_, key.c_str()) != FALSE;
}

// The key is not checked here: it must exist and hold a string.
std::string FollowedGSettings::text(const std::string& key) const {
    gchar* value = g_settings_get_string(settings_, key.c_str());
    std::string out = value ? value : "";
    g_free(value);
    return out;
}

// Folders are watched as well as files, so that a file created later, or replaced by a rename, is
// noticed. `onChange` can therefore run several times for one save, or for an unrelated file in
// the same folder.
std::unique_ptr<QFileSystemWatcher> watchFilesAndFolders(QObject* receiver, const QStringList& files,
                                                         std::function<void()> onChange) {
    auto w = std::make_unique<QFileSystemWatcher>();
    for (const QString& f : files) {
        const QString folder = QFileInfo(f).absolutePath();
        if (QFileInfo(folder).isDir() && !w->directories().contains(folder)) w->addPath(folder);
        if (QFile::exists(f) && !w->files().contains(f)) w->addPath(f);
    }
    QFileSystemWatcher* watcher = w.get();
    const auto again = [watcher, files, onChange = std::move(onChange)] {
        // The watcher drops a file once it is deleted or replaced, so files are added again before
        // the callback runs.
        for (const QString& f : files)
            if (QFile::exists(f) && !watcher->files().contains(f)) watcher->addPath(f);
        onChange();
    };
    // With `receiver` as context, the callback stops when either the receiver or the watcher is
    // destroyed.
    QObject::connect(watcher, &QFileSystemWatcher::fileChanged, receiver, again);
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, receiver, again);
    return w;
}

} // namespace platform::qt
