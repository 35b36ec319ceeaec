#include "wendrix/texts/DiagnosticReport.h"

#include "wendrix/texts/Copy.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace wendrix {

namespace {

bool isWordCharacter(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_charType(c) == U_DECIMAL_DIGIT_NUMBER ||
           (U_GET_GC_MASK(c) & (U_GC_M_MASK | U_GC_PC_MASK)) != 0;
}

// Finds `name` as a whole word, ignoring letter case. A side of the name that ends in a word
// character must not touch another word character there; a side that ends in punctuation or a
// blank needs no boundary, so names such as "Jo's Laptop (2)" are found too.
class WholeWord {
public:
    explicit WholeWord(std::string_view name) {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
        if (text.isEmpty()) return;
        icu::UnicodeString pattern;
        if (isWordCharacter(text.char32At(0))) pattern.append(u"(?<![\\p{Alphabetic}\\p{Nd}\\p{M}\\p{Pc}])");
        for (int32_t i = 0; i < text.length();) {
            const UChar32 c = text.char32At(i);
            if (c < 0x80 && !u_isalnum(c)) pattern.append(u'\\');
            pattern.append(c);
            i += U16_LENGTH(c);
        }
        if (isWordCharacter(text.char32At(text.length() - 1))) pattern.append(u"(?![\\p{Alphabetic}\\p{Nd}\\p{M}\\p{Pc}])");
        UErrorCode status = U_ZERO_ERROR;
        matcher_.reset(new icu::RegexMatcher(pattern, UREGEX_CASE_INSENSITIVE, status));
        if (U_FAILURE(status)) matcher_.reset();
        valid_ = true;
    }

    // True when the line names it; a name whose pattern could not be built matches every line, so
    // nothing that might name it slips through.
    bool foundIn(const icu::UnicodeString& line) {
        if (!valid_) return false;
        if (!matcher_) return true;
        matcher_->reset(line);
        UErrorCode status = U_ZERO_ERROR;
        const bool found = matcher_->find(0, status);
        return U_FAILURE(status) || found;
    }

private:
    bool valid_ = false;
    std::unique_ptr<icu::RegexMatcher> matcher_;
};

std::string withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

// A character a path in a log line does not run on into: blanks, quotes, brackets and the marks
// that separate a list.
bool endsPath(char c) {
    return c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '(' || c == ')' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '<' || c == '>' || c == ',' || c == ';';
}

// The places a path may start in a log line: its start, or after a blank, a quote, a bracket, "=" or ":".
bool startsPath(std::string_view line, std::size_t at) {
    if (at == 0) return true;
    const char c = line[at - 1];
    return endsPath(c) || c == '=' || c == ':';
}

// Writes every path in the user's folders as what it names there. At each place a path may start,
// the longest folder written there wins, so a configuration folder inside the home folder is
// named as itself.
class Paths {
public:
    explicit Paths(const DiagnosticReport::Private& leftOut) {
        const std::string home = withoutTrailingSlashes(leftOut.home);
        const bool hasHome = !home.empty() && home != "/";
        const auto add = [&](const std::string& path, const std::string& words) {
            if (path.empty() || path == "/" || path.front() != '/') return;
            prefixes_.push_back({path, words});
            if (hasHome && path.starts_with(home) && (path.size() == home.size() || path[home.size()] == '/'))
                prefixes_.push_back({"~" + path.substr(home.size()), words});
        };
        for (const auto& folder : leftOut.folders) add(withoutTrailingSlashes(folder.path), folder.words);
        if (hasHome) add(home, std::string(DiagnosticReport::homeWords));
        std::stable_sort(prefixes_.begin(), prefixes_.end(),
                         [](const Prefix& a, const Prefix& b) { return a.text.size() > b.text.size(); });
    }

    std::string operator()(std::string_view line) const {
        std::string out;
        std::size_t i = 0;
        while (i < line.size()) {
            const Prefix* found = startsPath(line, i) ? match(line, i) : nullptr;
            if (!found) {
                out.push_back(line[i++]);
                continue;
            }
            std::size_t end = i + found->text.size();
            while (end < line.size() && !endsPath(line[end])) ++end;
            // A sentence's closing mark after a path is not the path's.
            while (end > i + found->text.size() && (line[end - 1] == '.' || line[end - 1] == ':')) --end;
            out += DiagnosticReport::named(line.substr(i + found->text.size(), end - i - found->text.size()), found->words);
            i = end;
        }
        return out;
    }

private:
    struct Prefix {
        std::string text;
        std::string words;
    };

    const Prefix* match(std::string_view line, std::size_t at) const {
        for (const auto& prefix : prefixes_) {
            if (line.compare(at, prefix.text.size(), prefix.text) != 0) continue;
            const std::size_t after = at + prefix.text.size();
            if (after == line.size() || line[after] == '/' || endsPath(line[after])) return &prefix;
            // "~." or "/home/ada:" closing a sentence.
            if ((line[after] == '.' || line[after] == ':') && (after + 1 == line.size() || endsPath(line[after + 1])))
                return &prefix;
        }
        return nullptr;
    }

    std::vector<Prefix> prefixes_;
};

class Cleaner {
public:
    explicit Cleaner(const DiagnosticReport::Private& leftOut) : host_(leftOut.host), user_(leftOut.user), paths_(leftOut) {}

    std::optional<std::string> operator()(std::string_view line) {
        std::string reduced = paths_(line);
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(reduced);
        if (host_.foundIn(text) || user_.foundIn(text)) return std::nullopt;
        return reduced;
    }

private:
    WholeWord host_;
    WholeWord user_;
    Paths paths_;
};

} // namespace

std::optional<std::string> DiagnosticReport::clean(std::string_view line, const Private& leftOut) {
    return Cleaner(leftOut)(line);
}

std::string DiagnosticReport::named(std::string_view inside, std::string_view words) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0; from <= inside.size();) {
        const std::size_t slash = std::min(inside.find('/', from), inside.size());
        if (slash > from) parts.push_back(inside.substr(from, slash - from));
        from = slash + 1;
    }
    if (parts.empty()) return std::string(words);
    std::string out(parts.front());
    if (parts.size() > 1) out.append("'s ").append(parts.back());
    return out.append(" in ").append(words);
}

std::string DiagnosticReport::build(std::string_view applicationName, const std::vector<Field>& fields,
                                    const std::vector<std::string>& logLines, const Private& leftOut) {
    Cleaner cleaner(leftOut);
    std::deque<std::string> kept;
    for (const auto& line : logLines) {
        if (auto cleaned = cleaner(line)) {
            kept.push_back(std::move(*cleaned));
            if (kept.size() > static_cast<std::size_t>(Copy::Diagnostics::lineLimit)) kept.pop_front();
        }
    }
    std::string out(applicationName);
    out += " report";
    for (const auto& [label, value] : fields)
        if (!value.empty()) out.append("\n").append(label).append(": ").append(value);
    out += "\n";
    for (const auto& line : kept) out.append("\n").append(line);
    if (!kept.empty()) out += "\n";
    out.append("\n").append(Copy::Diagnostics::footer(applicationName));
    return out;
}

} // namespace wendrix
