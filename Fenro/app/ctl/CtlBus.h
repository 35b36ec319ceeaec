#pragma once

#include <QCoreApplication>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

#include <memory>
#include <string>

namespace fenro::ctl {

// fenroctl's one connection to the session bus and what Fenro's answers on it mean.
class CtlBus {
public:
    // What an answer is, as fenroctl tells it.
    enum class Answer {
        done,          // a reply
        noBus,         // no session bus to call on (none named, or nothing answers where it is)
        notRunning,    // nothing owns Fenro's name and the bus did not start it
        notStarted,    // the bus tried to start Fenro and the start failed
        starting,      // Fenro is there, its controller not yet
        noAnswer,      // the window manager did not answer Fenro in time
        noLayout,      // no such layout (or command)
        noWorkspace,   // no such workspace
        refused,       // Fenro refused, or any other error: its message says why
    };

    // The program's arguments, for the application object a call makes; whether calls may have
    // the bus start Fenro (its service file) when it is not running.
    CtlBus(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    // Ends the connection, if a call opened it, while the application still runs: Qt's bus thread
    // lets go of it (and of any message still queued for it) before the process ends.
    ~CtlBus();
    CtlBus(const CtlBus&) = delete;
    CtlBus& operator=(const CtlBus&) = delete;

    void setAutoStart(bool on) { autoStart_ = on; }

    // Calls a method of Fenro's actions and waits for the answer.
    QDBusMessage call(const QString& method, const QVariantList& arguments);

    static Answer answer(const QDBusMessage& reply);
    // The words for a reply with no session bus: which variable names none, or where the one it
    // names could not be reached.
    static std::string noBusText();

private:
    int& argc_;
    char** argv_;
    bool autoStart_ = true;
    // Made by the first call: a run that never calls (its help, a misuse) starts sooner without.
    std::unique_ptr<QCoreApplication> app_;
    // Whether a call opened the connection. Qt's bus machinery runs a thread of its own from its
    // first use, even a use that finds nothing to end; a run that never calls (a misuse, a name
    // it knows to be wrong, --version) leaves it unstarted.
    bool connected_ = false;
};

} // namespace fenro::ctl
