#pragma once

#include "wendrix/system/AppContext.h"
#include "wendrix/identity/Environment.h"
#include "wendrix/texts/DiagnosticReport.h"
#include "wendrix/basics/Log.h"
#include "wendrix/system/SystemCalls.h"

#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// The support report the About tab offers to send: the application's version, the system and the
// computer it runs on, the application's own rows and its own log lines since launch, without the
// names of the computer or the user. The user reviews it before it is handed to the mail
// application; nothing is sent by itself.
struct Diagnostics {
    using Field = DiagnosticReport::Field;

    // What the report tells of the machine, and the names and home folder it leaves out.
    struct Machine {
        // "<PRETTY_NAME>, kernel <release>".
        std::string system;
        // The maker and model of the computer; empty when unknown.
        std::string computer;
        std::string host;
        std::string user;
        std::string home;
        // The user's configuration, data, cache and state folders with their words, so a path in
        // them reads as what it names there.
        std::vector<DiagnosticReport::Folder> folders;

        // This machine now; what cannot be read is empty.
        static Machine read();
    };

    // The report of this process's log under the context's application id.
    static std::string report(const AppContext& context, const std::vector<Field>& fields);
    static std::string report(const AppContext& context, const std::vector<Field>& fields, const Machine& machine,
                              const std::vector<std::string>& logLines);

    // The user's folders as `environment` places them (the XDG variables, else their defaults under
    // the home folder), with their words.
    static std::vector<DiagnosticReport::Folder> userFolders(const Environment& environment);

    // "Version", "System" and "Computer", then the application's rows.
    static std::vector<Field> rows(std::string_view version, std::string_view build, const Machine& machine,
                                   const std::vector<Field>& fields);

    // The system row from the text of os-release and the kernel's release: the PRETTY_NAME value
    // (unquoted as the file's shell-like syntax says; "Linux" when it has none), ", kernel " and
    // the release.
    static std::string systemText(std::string_view osRelease, std::string_view kernelRelease);
    // The firmware's maker and product names, trimmed, joined by a space.
    static std::string computerText(std::string_view vendor, std::string_view product);

    // This process's log entries of exactly `subsystem`, oldest first, as lines; details (the
    // debug level, such as the stall watch's lines) are left out.
    static std::vector<std::string> logLines(std::string_view subsystem);
    // "HH:mm:ss category: line", the time in the machine's time zone.
    static std::string logLine(const Log::Entry& entry);

    // The mail address a report travels in: to the support address, subject
    // "<name> report <version> (<build>)", the report as body.
    static std::string mailAddress(const AppContext& context, std::string_view text);
    // Opens it through the desktop; false when no mail application took it.
    static bool mail(const AppContext& context, std::string_view text, const SystemCalls& calls);
};

} // namespace wendrix
