#include "TextScan.h"

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace wendrix::textscan {
namespace {

// The thread's character break iterator (root rules), or null when ICU has no break data.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    return iterator.get();
}

// A UTF-8 text set on the thread's break iterator for the life of this object.
class BreakScan {
public:
    explicit BreakScan(std::string_view text) : text_(text), it_(characterIterator()) {
        if (!it_) return;
        UErrorCode status = U_ZERO_ERROR;
        ut_ = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        if (U_SUCCESS(status)) it_->setText(ut_, status);
        if (U_FAILURE(status)) it_ = nullptr;
    }
    ~BreakScan() { if (ut_) utext_close(ut_); }
    BreakScan(const BreakScan&) = delete;
    BreakScan& operator=(const BreakScan&) = delete;

    // Without break data every code point is a character of its own.
    bool usable() const { return it_ != nullptr; }
    icu::BreakIterator& iterator() { return *it_; }

    std::size_t clamp(int32_t at) const {
        return static_cast<std::size_t>(std::clamp<int64_t>(at, 0, static_cast<int64_t>(text_.size())));
    }

private:
    std::string_view text_;
    icu::BreakIterator* it_;
    UText* ut_ = nullptr;
};

// Code point boundaries, for when ICU has no break data.
std::size_t nextCodePointEnd(std::string_view text, std::size_t at) {
    next(text, at);
    return at;
}

icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

char32_t next(std::string_view text, std::size_t& at) {
    UChar32 c;
    U8_NEXT_OR_FFFD(text.data(), at, text.size(), c);
    return static_cast<char32_t>(c);
}

char32_t previous(std::string_view text, std::size_t& end) {
    if (end == 0) return 0xFFFD;
    // A well-formed sequence is at most four bytes long and ends exactly at `end`.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && U8_IS_TRAIL(static_cast<uint8_t>(text[start]))) --start;
    std::size_t at = start;
    const char32_t c = next(text, at);
    if (at == end) {
        end = start;
        return c;
    }
    --end;
    return 0xFFFD;
}

bool isWhiteSpace(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool isSpaceSeparator(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

std::string_view firstCharacter(std::string_view text) {
    if (text.empty()) return {};
    // Nothing attaches to an ASCII character but a following mark or joiner (never ASCII), and
    // the only two-byte ASCII character is a carriage return with its line feed.
    if (isAscii(text[0]) && (text.size() == 1 || (isAscii(text[1]) && !(text[0] == '\r' && text[1] == '\n'))))
        return text.substr(0, 1);
    BreakScan scan(text);
    if (!scan.usable()) return text.substr(0, nextCodePointEnd(text, 0));
    scan.iterator().first();
    return text.substr(0, std::max<std::size_t>(scan.clamp(scan.iterator().next()), 1));
}

std::string_view lastCharacter(std::string_view text) {
    if (text.empty()) return {};
    // Only a prepended sign (never ASCII) or the carriage return before a line feed joins the
    // ASCII character after it.
    const std::size_t n = text.size();
    if (isAscii(text[n - 1]) && (n == 1 || (isAscii(text[n - 2]) && !(text[n - 2] == '\r' && text[n - 1] == '\n'))))
        return text.substr(n - 1);
    BreakScan scan(text);
    if (!scan.usable()) {
        std::size_t start = 0;
        for (std::size_t at = 0; at < text.size(); start = at, at = nextCodePointEnd(text, at)) {}
        return text.substr(start);
    }
    scan.iterator().last();
    const std::size_t start = std::min(scan.clamp(scan.iterator().previous()), text.size() - 1);
    return text.substr(start);
}

void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit) {
    if (text.empty()) return;
    BreakScan scan(text);
    std::size_t start = 0;
    if (!scan.usable()) {
        while (start < text.size()) {
            const std::size_t end = nextCodePointEnd(text, start);
            visit(text.substr(start, end - start));
            start = end;
        }
        return;
    }
    scan.iterator().first();
    for (int32_t at = scan.iterator().next(); at != icu::BreakIterator::DONE; at = scan.iterator().next()) {
        const std::size_t end = scan.clamp(at);
        if (end <= start) continue;
        visit(text.substr(start, end - start));
        start = end;
    }
    if (start < text.size()) visit(text.substr(start));
}

bool isLowerCase(std::string_view character) {
    if (character.empty()) return false;
    if (character.size() == 1 && isAscii(character[0])) return character[0] >= 'a' && character[0] <= 'z';
    std::size_t at = 0;
    const char32_t first = next(character, at);
    if (at == character.size() && u_hasBinaryProperty(static_cast<UChar32>(first), UCHAR_LOWERCASE)) return true;
    const icu::UnicodeString text = utf16(character);
    icu::UnicodeString lower = text, upper = text;
    lower.toLower(icu::Locale::getRoot());
    upper.toUpper(icu::Locale::getRoot());
    return lower == text && upper != text;
}

bool isNfc(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), isAscii)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return true;  // without normalisation data every text stays as it is
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    return normalizer->isNormalizedUTF8(piece, status) && U_SUCCESS(status);
}

std::string nfc(std::string_view text) {
    if (isNfc(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    std::string out;
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
    normalizer->normalizeUTF8(0, piece, sink, nullptr, status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

} // namespace wendrix::textscan
