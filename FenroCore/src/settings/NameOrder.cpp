/*
 * Tells which of two names comes first in a list, using ICU collation for the current formatting
 * locale. Digits compare as numbers, so "Item 2" comes before "Item 10". When no collator can be
 * made or a comparison fails, the order falls back to plain text.
 */
#include "fenro/settings/NameOrder.h"

#include "wendrix/texts/Formatting.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>
#include <string>

namespace fenro {

namespace {

// One collator per thread, made again when the formatting locale changes.
icu::Collator* collator() {
    thread_local std::string madeFor;
    thread_local std::unique_ptr<icu::Collator> made;
    const std::string locale = wendrix::Formatting::locale();
    // A failed attempt leaves made empty, so the next call tries again even for the same locale.
    // The returned pointer stays owned by this thread's cache.
    if (!made || madeFor != locale) {
        UErrorCode status = U_ZERO_ERROR;
        made.reset(icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status)) made.reset();
        if (made) {
            made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
            if (U_FAILURE(status)) made.reset();
        }
        madeFor = locale;
    }
    return made.get();
}

} // namespace

// Equal names give false, as a sort predicate requires.
bool nameBefore(std::string_view a, std::string_view b) {
    if (icu::Collator* c = collator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                  icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return r == UCOL_LESS;
    }
    return a < b;  // without collation data, plain text order still gives a stable list
}

} // namespace fenro
