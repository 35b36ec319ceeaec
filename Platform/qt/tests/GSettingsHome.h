#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

// GSettings' key-file store in a folder of the tests' own, one for the whole process: GLib makes
// its settings store once per process and keeps the folder it found then, so every test that
// reads GSettings here shares it (and puts back what it changed). `gsettings` run through `set`
// writes there from another process, as a settings tool would.
struct GSettingsHome {
    std::filesystem::path path;

    static GSettingsHome& shared() {
        static GSettingsHome home;
        return home;
    }
    // `gsettings` with these arguments on the store; its exit status.
    int run(const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(path.string()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gsettings"), arguments);
        p.waitForFinished(10000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    int set(const char* schema, const char* key, const char* value) const {
        return run({QStringLiteral("set"), QString::fromLatin1(schema), QString::fromLatin1(key), QString::fromLatin1(value)});
    }
    int reset(const char* schema, const char* key) const {
        return run({QStringLiteral("reset"), QString::fromLatin1(schema), QString::fromLatin1(key)});
    }

private:
    GSettingsHome() {
        char tmpl[] = "/tmp/fenro-gsettings-XXXXXX";
        if (::mkdtemp(tmpl)) path = tmpl;
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(path.string()));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(shared().path, ec);
        });
    }
};

} // namespace platform::testing
