#include "wendrix/documents/RedactionPlan.h"

#include "TextScan.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace wendrix {
namespace {

// Full folding of a stretch that holds other characters than ASCII: width forms to their plain
// letters, canonical decomposition, non-spacing marks dropped, full case folding, composition.
void foldUnicode(std::string_view text, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        out += text;
        return;
    }

    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Only the <wide> and <narrow> compatibility mappings: the other kinds (ligatures, super- and
    // subscripts, circled letters…) keep their own identity.
    icu::UnicodeString widthFree, mapping;
    for (int32_t i = 0; i < source.length();) {
        const UChar32 c = source.char32At(i);
        i += U16_LENGTH(c);
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd->getRawDecomposition(c, mapping)) widthFree.append(mapping);
        else widthFree.append(c);
    }

    icu::UnicodeString decomposed = nfd->normalize(widthFree, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(bare, status);
    if (U_FAILURE(status)) {
        out += text;
        return;
    }
    composed.toUTF8String(out);
}

// Whether `text` contains `key` (both folded); an empty key stands for no characters at all and
// is found nowhere.
bool contains(std::string_view text, std::string_view key) {
    if (key.empty()) return false;
    return memmem(text.data(), text.size(), key.data(), key.size()) != nullptr;
}

} // namespace

void RedactionPlan::addMark(std::int64_t page, const Rect& box) {
    if (!std::isfinite(box.x) || !std::isfinite(box.y)) return;  // the null rectangle
    // `!(x >= 1)` also refuses a size that is not a number.
    if (!(std::abs(box.width) >= 1) || !(std::abs(box.height) >= 1)) return;
    marks.push_back({page, box});
}

void RedactionPlan::removeMark(std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= marks.size()) return;
    marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(index));
}

void RedactionPlan::clear() {
    marks.clear();
    terms.clear();
}

std::string RedactionPlan::fold(std::string_view text) {
    // ASCII folds to its lower case. A stretch with other characters goes through the full
    // folding together with the ASCII character just before it (which a following mark may
    // belong to); ASCII characters are starters that nothing composes into, so the stretches
    // fold independently.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && textscan::isAscii(text[j])) ++j;
        const std::size_t asciiEnd = j < text.size() && j > i ? j - 1 : j;
        for (std::size_t k = i; k < asciiEnd; ++k) {
            const char c = text[k];
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (j == text.size()) break;
        std::size_t k = j;
        while (k < text.size() && !(textscan::isAscii(text[k]) && (k + 1 == text.size() || textscan::isAscii(text[k + 1])))) ++k;
        foldUnicode(text.substr(asciiEnd, k - asciiEnd), out);
        i = k;
    }
    return out;
}

void RedactionPlan::addTerm(std::string_view text) {
    const std::string_view term = textscan::trim(text, textscan::isWhiteSpace);
    if (term.empty()) return;
    const std::string key = fold(term);
    for (const std::string& existing : terms) {
        if (fold(existing) == key) return;
    }
    terms.emplace_back(term);
}

void RedactionPlan::removeTerm(std::string_view text) {
    std::erase_if(terms, [&](const std::string& term) { return term == text; });
}

std::vector<std::int64_t> RedactionPlan::markedPages() const {
    std::set<std::int64_t> pages;
    for (const Mark& mark : marks) pages.insert(mark.page);
    return {pages.begin(), pages.end()};
}

std::vector<Rect> RedactionPlan::boxes(std::int64_t page) const {
    std::vector<Rect> result;
    for (const Mark& mark : marks) {
        if (mark.page == page) result.push_back(mark.box);
    }
    return result;
}

bool RedactionPlan::mentionsTerm(std::string_view text) const {
    if (terms.empty()) return false;
    const std::string folded = fold(text);
    return std::any_of(terms.begin(), terms.end(), [&](const std::string& term) { return contains(folded, fold(term)); });
}

std::map<std::string, std::string> RedactionPlan::scrubbed(const std::map<std::string, std::string>& entries) const {
    std::map<std::string, std::string> result;
    for (const auto& [key, value] : entries) {
        if (!mentionsTerm(value)) result.emplace_hint(result.end(), key, value);
    }
    return result;
}

} // namespace wendrix
