#pragma once

// What the readers of a window manager's own settings share: the text of a KDE configuration file,
// a GSettings schema followed through its change notice, and files watched through their folders.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

// `s` in lower case (ASCII), and without the blanks around it.
std::string loweredAscii(std::string_view s);
std::string_view trimmedBlanks(std::string_view s);

// The value of `key` in the `[group]` of a KDE configuration file's text, the last one set, its
// flags ("Key[$i]=…") aside; none when the group does not set it.
std::optional<std::string_view> kdeValue(std::string_view text, std::string_view group, std::string_view key);

// The user's kwinrc.
QString userKWinrc();

// A GSettings schema's settings, followed through their change notice.
class FollowedGSettings {
public:
    // None, with a log line under `topic`, where the schema is not installed or has no `key`.
    static std::unique_ptr<FollowedGSettings> open(const std::string& schema, const std::string& key, const std::string& topic,
                                                   std::function<void()> changed);
    ~FollowedGSettings();
    FollowedGSettings(const FollowedGSettings&) = delete;
    FollowedGSettings& operator=(const FollowedGSettings&) = delete;

    GSettings* settings() const { return settings_; }
    // A key's boolean; none where the schema has no such key.
    std::optional<bool> boolean(const std::string& key) const;
    // A key's text; empty where it has none.
    std::string text(const std::string& key) const;

private:
    FollowedGSettings(GSettings* settings, std::function<void()> changed);
    static void notice(GSettings*, const char*, gpointer self);

    GSettings* settings_ = nullptr;
    gulong handler_ = 0;
    std::function<void()> changed_;
};

// Watches `files` and the folders that hold them: a file saved anew and renamed into place is seen
// through its folder, and watched again once it is back. `onChange` runs on `receiver`'s thread.
std::unique_ptr<QFileSystemWatcher> watchFilesAndFolders(QObject* receiver, const QStringList& files,
                                                         std::function<void()> onChange);

} // namespace platform::qt
