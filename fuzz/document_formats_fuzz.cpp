// The document utilities read texts a user types or a file holds: page ranges, page marks'
// stored form, comma-separated values, links and Base64. Whatever the bytes, nothing may crash,
// and what each reader gives must keep its promises.
#include "wendrix/basics/Base64.h"
#include "wendrix/basics/Json.h"
#include "wendrix/documents/CSV.h"
#include "wendrix/documents/LinkCleaner.h"
#include "wendrix/documents/PageMarks.h"
#include "wendrix/documents/PageRanges.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

namespace {

// Aborts rather than asserts, so a broken promise still stops the fuzzer as a crash when NDEBUG is
// defined.
void check(bool condition) {
    if (!condition) std::abort();
}

void pageRanges(std::string_view text, std::int64_t count) {
    const auto read = wendrix::PageRanges::parse(text, count);
    // With a count of 0 no range can pass the check below, so the reader must then refuse the text
    // or give an empty list.
    if (const auto* ranges = std::get_if<std::vector<wendrix::PageRange>>(&read)) {
        for (const auto& r : *ranges) check(1 <= r.first && r.first <= r.last && r.last <= count);
    }
    wendrix::PageMark mark = wendrix::PageMark::makePageNumber("{page}", wendrix::PageMark::Slot::bottomCenter);
    mark.pages = std::string(text);
    if (const auto pages = wendrix::PageMarks::pageIndexes(mark, count)) {
        for (std::size_t i = 0; i < pages->size(); ++i) {
            check((*pages)[i] >= 0 && (*pages)[i] < count);
            // Strictly rising: if "3,1-3" is accepted, it must give 0, 1, 2, with page 3 neither
            // repeated nor out of order.
            check(i == 0 || (*pages)[i - 1] < (*pages)[i]);
        }
    }
}

void csv(std::string_view text) {
    const auto table = wendrix::CSV::parse(text);
    for (const auto& row : table) check(!row.empty());
    // Tables are compared, not texts, so the writer may choose its own quoting and line ends.
    check(wendrix::CSV::parse(wendrix::CSV::text(table)) == table);
}

void link(std::string_view text) {
    const std::string cleaned = wendrix::LinkCleaner::clean(text);
    check(wendrix::LinkCleaner::trackerCount(cleaned) == 0);
    check(wendrix::LinkCleaner::clean(cleaned) == cleaned);
    // A link without trackers must come back byte for byte, not merely equivalent.
    if (wendrix::LinkCleaner::trackerCount(text) == 0) check(cleaned == text);
}

void storedMark(std::string_view text) {
    const auto value = wendrix::json::parse(text);
    if (!value) return;
    const auto decoded = wendrix::PageMark::fromJson(*value);
    const auto* mark = std::get_if<wendrix::PageMark>(&decoded);
    if (!mark) return;
    const auto stored = mark->toJson();
    // Any mark that was read must also be storable; the next line dereferences the result.
    check(stored.has_value());
    const auto again = wendrix::PageMark::fromJson(*wendrix::json::parse(stored->dump()));
    check(std::holds_alternative<wendrix::PageMark>(again) && std::get<wendrix::PageMark>(again) == *mark);
}

void base64(std::string_view text) {
    // Only the encoder's own spelling may decode: "Zg==" is the byte 'f', so "Zh==", which differs
    // only in unused bits, must be refused.
    if (const auto bytes = wendrix::Base64::decode(text)) check(wendrix::Base64::encode(*bytes) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte serves twice, as text and as a page count from 0 to 63: text starting with
    // '1' (49) gets 49 pages. Empty input has no byte to read.
    pageRanges(text, size == 0 ? 0 : data[0] % 64);
    csv(text);
    link(text);
    storedMark(text);
    base64(text);
    return 0;
}
