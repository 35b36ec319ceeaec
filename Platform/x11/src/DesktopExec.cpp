/*
 * Splits the Exec value of a desktop entry into program arguments, with field codes removed rather
 * than filled in. The value is decoded twice: string escapes first, over the whole text, then
 * quotes and the backslashes inside them. An unclosed quote, a lone or unknown % code, or a line
 * that leaves no arguments gives nothing.
 */
#include "platform/x11/DesktopExec.h"

namespace platform::x11 {

namespace {

// The escapes every string value of a desktop entry may hold; other backslashes stay, so the
// quoting rules see them.
std::string unescapeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[i + 1]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += text[i]; out += text[i + 1]; break;
        }
        ++i;
    }
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isFieldCode(char c) {
    switch (c) {
    case 'f': case 'F': case 'u': case 'U': case 'i': case 'c': case 'k':
    case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': return true;
    default: return false;
    }
}

} // namespace

std::optional<std::vector<std::string>> DesktopExec::split(std::string_view exec) {
    const std::string text = unescapeValue(exec);
    std::vector<std::string> args;
    std::string arg;
    bool inArg = false, quoted = false, coded = false, inQuote = false;

    // "%U" alone leaves no argument and "" leaves an empty one, while "--file=%f" is kept as
    // "--file=".
    const auto finish = [&] {
        // An argument that was only field codes goes; a quoted empty argument stays.
        if (inArg && (!arg.empty() || (quoted && !coded))) args.push_back(arg);
        arg.clear();
        inArg = quoted = coded = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inQuote && isSpace(c)) {
            finish();
            continue;
        }
        // Set before the quote is handled, so that "" starts an argument although it adds no
        // character.
        inArg = true;
        if (c == '"') {
            inQuote = !inQuote;
            quoted = true;
            continue;
        }
        // By now the file's \\$ has become \$, which yields a plain $ here; before other
        // characters the backslash stays.
        if (inQuote && c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '"' || next == '`' || next == '$' || next == '\\') {
                arg += next;
                ++i;
                continue;
            }
        }
        if (c == '%') {
            if (i + 1 == text.size()) return std::nullopt;
            const char code = text[++i];
            if (code == '%') {
                arg += '%';
            } else if (isFieldCode(code)) {
                coded = true;
            } else {
                return std::nullopt;
            }
            continue;
        }
        arg += c;
    }
    if (inQuote) return std::nullopt;
    finish();
    if (args.empty()) return std::nullopt;
    return args;
}

} // namespace platform::x11
