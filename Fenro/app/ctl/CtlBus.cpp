/*
 * Makes one blocking D-Bus call at a time to Fenro and sorts what comes back. The first call opens
 * a private connection, which later calls reuse and the destructor closes. Arguments are turned
 * into typed message values, and the answer is copied into plain strings before the message is
 * released, so a Reply holds no bus memory. Failures met before an answer arrives get the same
 * Reply shape under a D-Bus error name, so the classification works from that name alone. The text
 * for an unreachable bus reads the environment afresh and needs no earlier call.
 */
#include "CtlBus.h"

#include "CtlTables.h"
#include "fenro/app/automation/TerminalText.h"

#include <dbus/dbus.h>

#include <sys/stat.h>

#include <cstdlib>

namespace fenro::ctl {

namespace {

// Long enough for anything an action may wait on in the running copy.
constexpr int callTimeoutMs = 120'000;

// Stands both for no bus being named and for a failed connection, so answer() gives noBus for
// either.
constexpr char noServer[] = "org.freedesktop.DBus.Error.NoServer";

// An unset variable and one set to nothing both come back empty, so callers test only for empty.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where the bus library looks when no address is named: the session's own bus in the runtime
// folder. Without either it would ask dbus-launch to start a bus of its own, one Fenro is not on.
bool sessionBusNamed() {
    // A set address is taken at its word; whether anything answers there shows only when call()
    // connects.
    if (!environment("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    struct stat info {};
    // This proves only that the path exists. With XDG_RUNTIME_DIR at /run/user/1000 it looks for
    // /run/user/1000/bus.
    return !runtime.empty() && ::stat((runtime + "/bus").c_str(), &info) == 0;
}

// The length of the well-formed UTF-8 sequence `text` starts with (overlong forms, surrogates and
// code points past U+10FFFF are not), 0 when there is none.
std::size_t sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so `text` must not be empty; the loop in wellFormed sees to
    // that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // The lead byte's high bits give the length: 0xc3 gives 2, 0xe2 gives 3. A stray continuation
    // byte such as 0x82 matches no pattern and gives 0.
    const std::size_t length = (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    // Keeps the lead byte's payload bits: the mask is 0x1f for two bytes, 0x0f for three, 0x07 for
    // four.
    std::uint32_t value = lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
        value = (value << 6) | (byte(i) & 0x3f);
    }
    // The smallest value that needs each length, indexed by length. The bytes c0 80 decode to 0,
    // below 0x80, and are turned down as overlong.
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return 0;
    return length;
}

// `text` as the bus carries it, UTF-8: each byte that starts no well-formed sequence becomes
// U+FFFD, as text from the command line always did on its way to Fenro.
std::string wellFormed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = sequence(text);
        out += n ? text.substr(0, n) : std::string_view("\xef\xbf\xbd");
        // A bad start costs one byte only, so good text right after it survives: e2 82 41 becomes
        // two U+FFFD and then "A".
        text.remove_prefix(n ? n : 1);
    }
    return out;
}

// The bus library takes C strings, and a view need not end in a zero byte; the copy does.
std::string nameOf(std::string_view name) { return std::string(name); }

bool appendText(DBusMessageIter* at, const std::string& text) {
    // libdbus requires valid UTF-8 in a string value, so the cleaning has to come before the
    // append.
    const std::string sent = wellFormed(text);
    const char* value = sent.c_str();
    return dbus_message_iter_append_basic(at, DBUS_TYPE_STRING, &value);
}

// The order and types of `arguments` make up the message's signature: a text and a list of texts
// give "sas". After a false return the message may be half filled and must not be sent.
bool append(DBusMessage* message, const std::vector<CtlBus::Argument>& arguments) {
    DBusMessageIter at;
    dbus_message_iter_init_append(message, &at);
    for (const auto& argument : arguments) {
        bool appended = false;
        if (const auto* text = std::get_if<std::string>(&argument)) {
            appended = appendText(&at, *text);
        } else if (const auto* yes = std::get_if<bool>(&argument)) {
            // dbus_bool_t is wider than a C++ bool, and the library reads through the pointer, so
            // it needs a variable of its own type.
            const dbus_bool_t value = *yes ? TRUE : FALSE;
            appended = dbus_message_iter_append_basic(&at, DBUS_TYPE_BOOLEAN, &value);
        } else if (const auto* number = std::get_if<std::int32_t>(&argument)) {
            const dbus_int32_t value = *number;
            appended = dbus_message_iter_append_basic(&at, DBUS_TYPE_INT32, &value);
        } else {
            DBusMessageIter list;
            // The element type is named up front, so an empty list still travels as an "as" value
            // and the signature stays the same.
            appended = dbus_message_iter_open_container(&at, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &list);
            for (const auto& text : std::get<std::vector<std::string>>(argument)) appended = appended && appendText(&list, text);
            appended = appended ? dbus_message_iter_close_container(&at, &list) : (dbus_message_iter_abandon_container(&at, &list), false);
        }
        if (!appended) return false;
    }
    return true;
}

// The text at `at`, and on to the next value; empty where the value is not text.
std::string nextText(DBusMessageIter* at) {
    // Stays empty at the end of the values too. What the library hands out points into the
    // message; returning a std::string copies it, so it outlives the message.
    const char* value = "";
    if (dbus_message_iter_get_arg_type(at) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(at, &value);
    dbus_message_iter_next(at);
    return value;
}

// The entities of a list of (sss) at `at`; nothing when the value is something else.
std::optional<std::vector<CtlBus::Row>> rowsAt(DBusMessageIter* at) {
    char* signature = dbus_message_iter_get_signature(at);
    // Compared before the signature is freed, as the view looks into it. An array with no entities
    // has this signature too and gives an empty list, not nullopt.
    const bool rows = signature && std::string_view(signature) == "a(sss)";
    dbus_free(signature);
    if (!rows) return std::nullopt;
    std::vector<CtlBus::Row> out;
    DBusMessageIter list;
    dbus_message_iter_recurse(at, &list);
    while (dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT) {
        DBusMessageIter fields;
        dbus_message_iter_recurse(&list, &fields);
        CtlBus::Row row;
        row.id = nextText(&fields);
        row.title = nextText(&fields);
        row.subtitle = nextText(&fields);
        out.push_back(std::move(row));
        dbus_message_iter_next(&list);
    }
    return out;
}

CtlBus::Reply replyOf(DBusMessage* message) {
    CtlBus::Reply reply;
    DBusMessageIter at;
    // False from the init call means there are no values, and then `at` must not be read; both
    // branches below check this first.
    reply.holdsNothing = !dbus_message_iter_init(message, &at);
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_ERROR) {
        const char* name = dbus_message_get_error_name(message);
        // An error must never leave the name empty, since answer() takes an empty name for
        // success.
        reply.errorName = name ? name : "org.freedesktop.DBus.Error.Failed";
        // An error's words are its first value, where that is text.
        if (!reply.holdsNothing) reply.errorMessage = nextText(&at);
    } else if (!reply.holdsNothing) {
        reply.rows = rowsAt(&at);
    }
    return reply;
}

CtlBus::Reply error(const char* name, std::string words = {}) { return {name, std::move(words), true, std::nullopt}; }

} // namespace

CtlBus::~CtlBus() {
    if (!connection_) return;
    // libdbus wants a private connection closed before its last reference goes; a shared one must
    // not be closed at all.
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

CtlBus::Reply CtlBus::call(std::string_view method, const std::vector<Argument>& arguments) {
    if (!sessionBusNamed()) return error(noServer);
    if (!connection_) {
        DBusError why;
        dbus_error_init(&why);
        // Private, so that this object alone may close it. After a failure connection_ stays null
        // and the next call tries again.
        connection_ = dbus_bus_get_private(DBUS_BUS_SESSION, &why);
        if (!connection_) {
            // The words are copied into the reply before dbus_error_free releases them.
            Reply reply = error(noServer, why.message ? why.message : "");
            dbus_error_free(&why);
            return reply;
        }
        // A bus that goes away ends the call with an error, not the process.
        dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    }
    const CtlTables& names = CtlTables::get();
    DBusMessage* message = dbus_message_new_method_call(nameOf(names.serviceName).c_str(), nameOf(names.objectPath).c_str(),
                                                        nameOf(names.interfaceName).c_str(), nameOf(method).c_str());
    if (!message) return error("org.freedesktop.DBus.Error.NoMemory");
    // With this off, a Fenro that is not running comes back as an error that answer() reads as
    // notRunning.
    dbus_message_set_auto_start(message, autoStart_ ? TRUE : FALSE);
    DBusPendingCall* pending = nullptr;
    // A failed append skips the send. The send can also succeed and leave `pending` null, which is
    // how libdbus reports a closed connection.
    const bool sent = append(message, arguments) && dbus_connection_send_with_reply(connection_, message, &pending, callTimeoutMs);
    // The connection keeps its own reference to a queued message, so ours can go whether or not it
    // was sent.
    dbus_message_unref(message);
    if (!sent) return error("org.freedesktop.DBus.Error.NoMemory");
    if (!pending) return error("org.freedesktop.DBus.Error.Disconnected", "Not connected to D-Bus server");
    // Waits for the answer or the timeout; on a timeout libdbus supplies an error reply itself,
    // which replyOf reads like any other.
    dbus_pending_call_block(pending);
    DBusMessage* answer = dbus_pending_call_steal_reply(pending);
    dbus_pending_call_unref(pending);
    if (!answer) return error("org.freedesktop.DBus.Error.NoReply");
    Reply reply = replyOf(answer);
    dbus_message_unref(answer);
    return reply;
}

CtlBus::Answer CtlBus::answer(const Reply& reply) {
    const std::string_view name = reply.errorName;
    if (name.empty()) return Answer::done;
    const CtlTables& names = CtlTables::get();
    if (name == noServer || name == "org.freedesktop.DBus.Error.Disconnected") return Answer::noBus;
    if (name == "org.freedesktop.DBus.Error.ServiceUnknown" || name == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
        name == "org.freedesktop.DBus.Error.NotSupported")
        return Answer::notRunning;
    // Matches by prefix because the bus has a family of start errors, such as Spawn.ExecFailed.
    if (name.starts_with("org.freedesktop.DBus.Error.Spawn.")) return Answer::notStarted;
    if (name == names.notReady) return Answer::starting;
    if (name == names.noAnswer) return Answer::noAnswer;
    if (name == names.noLayout) return Answer::noLayout;
    if (name == names.noWorkspace) return Answer::noWorkspace;
    // Takes every error not named above, a timeout's NoReply among them.
    return Answer::refused;
}

std::string CtlBus::noBusText() {
    const std::string address = environment("DBUS_SESSION_BUS_ADDRESS");
    if (address.empty() && !sessionBusNamed())
        return "Fenro cannot be reached: there is no session bus to call it on (DBUS_SESSION_BUS_ADDRESS is not set). "
               "Run fenroctl in the desktop's session, or set DBUS_SESSION_BUS_ADDRESS to its bus.";
    // With no address set, getting here means the runtime folder's bus path exists, so that path
    // is the one to name.
    const std::string where = address.empty() ? environment("XDG_RUNTIME_DIR") + "/bus" : address;
    return "The session bus went away (nothing answers at " + TerminalText::shown(where, TerminalText::echoed) +
           (address.empty() ? "" : ", the address DBUS_SESSION_BUS_ADDRESS gives") +
           "), so Fenro cannot be reached. Try again once the desktop's session bus is back.";
}

} // namespace fenro::ctl
