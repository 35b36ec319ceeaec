/*
 * Looks up one named setting in an XSETTINGS blob and returns its integer or string value, or
 * nothing. Each lookup builds a Reader, walks the entries from the start until the name matches,
 * then decodes the value at the offset found. Entries vary in length and have no index, so one can
 * be reached only by measuring those before it. Reads are checked against the blob's size, and a
 * lookup that would run past the end gives nothing.
 */
#include "platform/x11/XSettings.h"

#include <string>

namespace platform::x11 {

namespace {

enum class SettingType : std::uint8_t { integer = 0, string = 1, colour = 2 };

// Reads the settings blob (byte order, serial, count, then each setting: type, name, last-change
// serial and value) up to the setting called `name`.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& blob) : blob_(blob), msb_(!blob.empty() && blob[0] == 1) {}

    // Builds the number from its most significant byte down, taking the bytes forwards or
    // backwards as msb_ says. With msb_ false the two bytes 05 01 are read as 01, then 05, which
    // gives 0x0105.
    std::optional<std::uint32_t> card(std::size_t pos, int bytes) const {
        if (pos + static_cast<std::size_t>(bytes) > blob_.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::uint32_t b = blob_[pos + static_cast<std::size_t>(msb_ ? i : bytes - 1 - i)];
            v = (v << 8) | b;
        }
        return v;
    }

    struct Found {
        SettingType type;
        std::size_t valueAt;
    };

    std::optional<Found> find(std::string_view name) const {
        if (blob_.size() < 12) return std::nullopt;
        const auto count = card(8, 4);
        if (!count) return std::nullopt;
        std::size_t at = 12;
        for (std::uint32_t i = 0; i < *count; ++i) {
            if (at + 4 > blob_.size()) return std::nullopt;
            const std::uint8_t type = blob_[at];
            const auto nameLength = card(at + 2, 2);
            if (!nameLength) return std::nullopt;
            const std::size_t nameAt = at + 4;
            if (nameAt + *nameLength > blob_.size()) return std::nullopt;
            const std::string_view entry(reinterpret_cast<const char*>(blob_.data()) + nameAt, *nameLength);
            // The name is padded to a multiple of four, though its stored length is not: a 13-byte
            // name at offset 16 fills the space up to 32, so its value starts at 36.
            const std::size_t valueAt = nameAt + pad4(*nameLength) + 4; // past the last-change serial
            // An unknown type has no known value size, so the entry after it cannot be located and
            // the walk has to stop.
            if (type > 2) return std::nullopt;
            if (entry == name) return Found{static_cast<SettingType>(type), valueAt};
            switch (static_cast<SettingType>(type)) {
            case SettingType::integer: at = valueAt + 4; break;
            case SettingType::string: {
                const auto length = card(valueAt, 4);
                if (!length) return std::nullopt;
                at = valueAt + 4 + pad4(*length);
                break;
            }
            case SettingType::colour: at = valueAt + 8; break; // four 16-bit channels
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> string(std::size_t valueAt) const {
        const auto length = card(valueAt, 4);
        if (!length || valueAt + 4 + *length > blob_.size()) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(blob_.data()) + valueAt + 4, *length);
    }

private:
    static std::size_t pad4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

    // Only a reference: the blob must outlive the Reader.
    const std::vector<std::uint8_t>& blob_;
    bool msb_;
};

} // namespace

std::optional<std::int32_t> xsettingsInteger(const std::vector<std::uint8_t>& blob, std::string_view name) {
    const Reader reader(blob);
    const auto found = reader.find(name);
    if (!found || found->type != SettingType::integer) return std::nullopt;
    const auto v = reader.card(found->valueAt, 4);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::string> xsettingsString(const std::vector<std::uint8_t>& blob, std::string_view name) {
    const Reader reader(blob);
    const auto found = reader.find(name);
    if (!found || found->type != SettingType::string) return std::nullopt;
    return reader.string(found->valueAt);
}

} // namespace platform::x11
