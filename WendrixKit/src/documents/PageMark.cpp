/*
 * Converts page marks to and from JSON and builds two ready-made kinds. Content is written as an
 * object with a single member, whose name tells the alternative and whose value holds the fields.
 * Decoding goes through readers that share one error string with the content decoder: once it is
 * set, further reads return fallbacks, so a row of reads needs just one check at its end. The
 * caller gets either a complete mark or the first error message.
 */
#include "wendrix/documents/PageMark.h"

#include "wendrix/basics/Base64.h"

#include <cmath>
#include <limits>
#include <utility>

namespace wendrix {

namespace {

using Ordered = nlohmann::ordered_json;

// These names must agree with the members contentJson writes and the branches of readContent,
// where the picture is the case left over after the other three.
constexpr std::array<std::string_view, 4> caseKeys{"text", "bates", "lineNumbers", "picture"};

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A value without a field name of its own goes under "_0". The result has exactly one member,
// which readContent insists on when reading it back.
Ordered contentJson(const PageMark::Content& content) {
    Ordered fields = Ordered::object();
    Ordered out = Ordered::object();
    if (const auto* t = std::get_if<PageMark::Text>(&content)) {
        fields["_0"] = t->value;
        out["text"] = std::move(fields);
    } else if (const auto* b = std::get_if<PageMark::Bates>(&content)) {
        fields["prefix"] = b->prefix;
        fields["digits"] = b->digits;
        fields["start"] = b->start;
        fields["suffix"] = b->suffix;
        out["bates"] = std::move(fields);
    } else if (const auto* l = std::get_if<PageMark::LineNumbers>(&content)) {
        fields["every"] = l->every;
        fields["restartEachPage"] = l->restartEachPage;
        out["lineNumbers"] = std::move(fields);
    } else if (const auto* p = std::get_if<PageMark::Picture>(&content)) {
        fields["_0"] = Base64::encode(p->bytes);
        fields["scale"] = p->scale;
        out["picture"] = std::move(fields);
    }
    return out;
}

// Reads the members of one object, remembering the first failure as the decoding error.
class Reader {
public:
    // The reader keeps references, so the object and the error string must outlive it. `where` is
    // added to messages, as in "digits" in "content.bates", and is empty at the top level.
    Reader(const json::Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {
        if (!object.is_object()) fail("Expected an object" + where_ + ".");
    }

    std::string text(std::string_view key) { return read<std::string>(key, "a string", json::asString, {}); }
    bool flag(std::string_view key) { return read<bool>(key, "a Boolean", json::asBool, false); }
    double real(std::string_view key) { return read<double>(key, "a number", json::asNumber, 0); }
    std::int64_t integer(std::string_view key) { return read<std::int64_t>(key, "an integer", json::asInteger, 0); }
    std::uint32_t color(std::string_view key) {
        const std::int64_t n = integer(key);
        // Checked in 64 bits before narrowing, as the cast alone would turn 4294967296 into 0 and
        // -1 into 4294967295.
        if (n < 0 || n > std::numeric_limits<std::uint32_t>::max()) {
            fail(keyed(key) + " is not an unsigned 32-bit integer.");
            return 0;
        }
        return static_cast<std::uint32_t>(n);
    }
    // The string is read first, so a missing or wrongly typed member is reported as such; only a
    // string that names no enumerator gets the invalid value message.
    template <class E>
    E name(std::string_view key) {
        const std::string raw = text(key);
        if (!error_.empty()) return E{};
        const auto value = fromRaw<E>(raw);
        if (!value) fail("Cannot initialize " + keyed(key) + " from invalid value \"" + raw + "\".");
        return value.value_or(E{});
    }

    // An empty error string stands for success, so a message must have some text.
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    std::string keyed(std::string_view key) const { return "\"" + std::string(key) + "\"" + where_; }

private:
    template <class T, class F>
    T read(std::string_view key, std::string_view kind, F convert, T fallback) {
        // This also covers a value that is not an object: the constructor has set the error by
        // then, so no member is looked up in it.
        if (!error_.empty()) return fallback;
        const json::Json* v = json::member(object_, key);
        if (!v) {
            fail("No value associated with key " + keyed(key) + ".");
            return fallback;
        }
        auto converted = convert(*v);
        if (!converted) {
            fail("Expected " + std::string(kind) + " for " + keyed(key) + ".");
            return fallback;
        }
        return std::move(*converted);
    }

    const json::Json& object_;
    std::string where_;
    std::string& error_;
};

// Errors found before the reader exists are assigned directly, so `error` must be empty on entry.
// After a failure the returned content is only a filler, and the caller has to check `error`
// before using it.
PageMark::Content readContent(const json::Json& content, std::string& error) {
    if (!content.is_object()) {
        error = "Expected an object for \"content\".";
        return PageMark::Text{};
    }
    std::string_view found;
    int count = 0;
    // Only known names are counted, so an extra unknown member is ignored, while none or two of
    // the known ones are refused.
    for (std::string_view key : caseKeys) {
        if (json::member(content, key)) {
            found = key;
            ++count;
        }
    }
    if (count != 1) {
        error = "Invalid number of keys found, expected one.";
        return PageMark::Text{};
    }
    // The member was found in the loop above, so the pointer is not null here.
    const json::Json& fields = *json::member(content, found);
    Reader r(fields, " in \"content." + std::string(found) + "\"", error);
    if (found == "text") return PageMark::Text{r.text("_0")};
    if (found == "bates") {
        PageMark::Bates b;
        b.prefix = r.text("prefix");
        b.digits = r.integer("digits");
        b.start = r.integer("start");
        b.suffix = r.text("suffix");
        return b;
    }
    if (found == "lineNumbers") {
        PageMark::LineNumbers l;
        l.every = r.integer("every");
        l.restartEachPage = r.flag("restartEachPage");
        return l;
    }
    PageMark::Picture p;
    const std::string encoded = r.text("_0");
    p.scale = r.real("scale");
    // After a failed read `encoded` may be just the empty fallback, so it is not decoded.
    if (!error.empty()) return p;
    auto bytes = Base64::decode(encoded);
    if (!bytes) {
        r.fail("Encountered data that is not valid Base64 for " + r.keyed("_0") + ".");
        return p;
    }
    p.bytes = std::move(*bytes);
    return p;
}

} // namespace

PageMark::PageMark(Content content, Role role, Slot slot) : content(std::move(content)), role(role), slot(slot) {}

PageMark PageMark::makePageNumber(std::string templateText, Slot slot) {
    return PageMark(Text{std::move(templateText)}, Role::pageNumber, slot);
}

// The constructor takes only content, role and slot, so the look of a watermark is set afterwards;
// margin and pages stay as the constructor left them.
PageMark PageMark::makeWatermark(std::string templateText) {
    PageMark mark(Text{std::move(templateText)}, Role::watermark, Slot::middle);
    mark.size = 72;
    mark.color = 0x8A1C1C;
    mark.opacity = 0.18;
    mark.angle = 45;
    mark.behind = true;
    return mark;
}

std::optional<nlohmann::ordered_json> PageMark::toJson() const {
    // JSON has no infinity or NaN, so a mark holding one gives no value at all instead of output
    // that could not be read back.
    if (!finite({size, opacity, angle, margin})) return std::nullopt;
    // The scale exists only in a picture, so it needs a check of its own.
    if (const auto* p = std::get_if<Picture>(&content); p && !std::isfinite(p->scale)) return std::nullopt;
    Ordered out = Ordered::object();
    out["content"] = contentJson(content);
    out["role"] = std::string(rawValue(role));
    out["slot"] = std::string(rawValue(slot));
    out["size"] = size;
    out["color"] = color;
    out["opacity"] = opacity;
    out["angle"] = angle;
    out["behind"] = behind;
    out["margin"] = margin;
    out["pages"] = pages;
    return out;
}

PageMark::Decoded PageMark::fromJson(const json::Json& value) {
    std::string error;
    Reader r(value, "", error);
    // Leaves before the lookup below, which needs an object.
    if (!error.empty()) return error;
    const json::Json* contentValue = json::member(value, "content");
    if (!contentValue) return "No value associated with key \"content\".";
    Content content = readContent(*contentValue, error);
    if (!error.empty()) return error;
    // Role and slot are read in statements of their own because the order in which call arguments
    // are evaluated is unspecified. If both are wrong, the message is thus the one about the role.
    const Role role = r.name<Role>("role");
    const Slot slot = r.name<Slot>("slot");
    PageMark mark(std::move(content), role, slot);
    mark.size = r.real("size");
    mark.color = r.color("color");
    mark.opacity = r.real("opacity");
    mark.angle = r.real("angle");
    mark.behind = r.flag("behind");
    mark.margin = r.real("margin");
    mark.pages = r.text("pages");
    // Settles all the reads since the content: if one failed, the mark holds fallbacks and must
    // not be returned.
    if (!error.empty()) return error;
    return mark;
}

} // namespace wendrix
