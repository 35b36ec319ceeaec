// Shape and layout-reference texts come from settings files, workspace files and fenro://
// addresses, and names from the same files and from what the user types. Whatever the text,
// reading it must not crash, anything it reads must be valid and write back to a text that reads
// as the same value, and a cleaned name must come out of a second cleaning unchanged.
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/LayoutShape.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto shape = fenro::LayoutShape::parse(text)) {
        if (!shape->isValid() || fenro::LayoutShape::parse(shape->text()) != shape) std::abort();
    }
    if (const auto ref = fenro::LayoutRef::parse(text)) {
        if (fenro::LayoutRef::parse(ref->text()) != ref) std::abort();
    }
    if (const auto name = fenro::CustomLayout::cleanName(text)) {
        if (name->empty() || fenro::CustomLayout::cleanName(*name) != name) std::abort();
    }
    return 0;
}
