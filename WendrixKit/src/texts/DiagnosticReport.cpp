#include "wendrix/texts/DiagnosticReport.h"

#include "wendrix/texts/Copy.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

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

std::string shortenHome(std::string_view line, std::string_view home) {
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    if (home.empty() || home == "/") return std::string(line);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = line.find(home); at != std::string_view::npos; at = line.find(home, at + 1)) {
        const std::size_t end = at + home.size();
        if (at < from) continue;
        if (end != line.size() && line[end] != '/') continue;
        out.append(line.substr(from, at - from)).append("~");
        from = end;
    }
    out.append(line.substr(from));
    return out;
}

class Cleaner {
public:
    Cleaner(std::string_view host, std::string_view user, std::string_view home) : host_(host), user_(user), home_(home) {}

    std::optional<std::string> operator()(std::string_view line) {
        std::string shortened = shortenHome(line, home_);
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(shortened);
        if (host_.foundIn(text) || user_.foundIn(text)) return std::nullopt;
        return shortened;
    }

private:
    WholeWord host_;
    WholeWord user_;
    std::string_view home_;
};

} // namespace

std::optional<std::string> DiagnosticReport::clean(std::string_view line, std::string_view hostName,
                                                   std::string_view userName, std::string_view homeFolder) {
    return Cleaner(hostName, userName, homeFolder)(line);
}

std::string DiagnosticReport::build(std::string_view applicationName, const std::vector<Field>& fields,
                                    const std::vector<std::string>& logLines, std::string_view hostName,
                                    std::string_view userName, std::string_view homeFolder) {
    Cleaner cleaner(hostName, userName, homeFolder);
    std::deque<std::string> kept;
    for (const auto& line : logLines) {
        if (auto cleaned = cleaner(line)) {
            kept.push_back(std::move(*cleaned));
            if (kept.size() > static_cast<std::size_t>(Copy::Diagnostics::lineLimit)) kept.pop_front();
        }
    }
    std::string out(applicationName);
    out += " report";
    for (const auto& [label, value] : fields) out.append("\n").append(label).append(": ").append(value);
    out += "\n";
    for (const auto& line : kept) out.append("\n").append(line);
    if (!kept.empty()) out += "\n";
    out.append("\n").append(Copy::Diagnostics::footer(applicationName));
    return out;
}

} // namespace wendrix
