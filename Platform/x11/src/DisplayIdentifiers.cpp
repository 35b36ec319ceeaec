#include "platform/x11/DisplayIdentifiers.h"

#include <cstdio>
#include <map>

namespace platform::x11 {

namespace {

// 64-bit FNV-1a from a given start, so two runs with different starts give 128 bits.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes, std::uint64_t hash) {
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

std::optional<std::string> edidIdentifier(const std::vector<std::uint8_t>& edid) {
    if (edid.empty()) return std::nullopt;
    std::uint64_t high = fnv1a(edid, 0xcbf29ce484222325ULL);
    std::uint64_t low = fnv1a(edid, 0x84222325cbf29ce4ULL ^ high);
    // Version 8 (vendor-defined) and the standard variant, so the text reads as a proper UUID.
    high = (high & ~0xF000ULL) | 0x8000ULL;
    low = (low & ~(0xC000000000000000ULL)) | 0x8000000000000000ULL;
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return std::string(text);
}

std::vector<std::string> displayIdentifiers(const std::vector<OutputDescription>& outputs) {
    std::vector<std::string> ids;
    std::map<std::string, int> uses;
    for (const auto& o : outputs) {
        ids.push_back(edidIdentifier(o.edid).value_or(o.connector));
        ++uses[ids.back()];
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (uses[ids[i]] > 1) ids[i] += "-" + outputs[i].connector;
    return ids;
}

} // namespace platform::x11
