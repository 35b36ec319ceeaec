/*
 * Checks that a record's fields go to JSON and come back equal, and what reading does with values
 * that don't fit. One template lists the fields of a sample record, and both writing and reading
 * run through it, so the two directions share the same names and limits.
 */
#include "wendrix/basics/JsonFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace wendrix::json;

namespace {

// A value with a coding of its own: stored as its name, read back from it only.
struct Colour {
    std::string name = "grey";
    Json toJson() const { return name; }
    static std::optional<Colour> fromJson(const Json& v) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) return std::nullopt;
        return Colour{v.get<std::string>()};
    }
    friend bool operator==(const Colour&, const Colour&) = default;
};

Json tagsToJson(const std::vector<int>& tags) { return tags; }
std::optional<std::vector<int>> tagsFromJson(const Json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const Json& e : v) {
        // One unfit element refuses the whole list, so [1, "x"] isn't read as [1].
        if (!e.is_number_integer()) return std::nullopt;
        out.push_back(e.get<int>());
    }
    return out;
}

struct Card {
    bool on = true;
    int depth = 5;
    double size = 1.5;
    std::string title = "untitled";
    Colour colour;
    std::vector<int> tags{1};
    friend bool operator==(const Card&, const Card&) = default;
};

// Self is deduced as const Card when writing and as Card when reading, so one list serves both.
template <class Pass, class Self>
void storedFields(Pass& pass, Self& c) {
    pass("on", c.on);
    pass("depth", c.depth, 2, 40);
    pass("size", c.size, 0.5, 3.0);
    pass("title", c.title);
    pass.coded("colour", c.colour);
    pass.coded("tags", c.tags, tagsToJson, tagsFromJson);
}

Json write(const Card& card) {
    FieldWriter out;
    storedFields(out, card);
    return std::move(out.object());
}

std::optional<Card> read(const Json& value) {
    return readRecord<Card>(value, [](const FieldReader& fields, Card& c) { storedFields(fields, c); });
}

} // namespace

TEST(JsonFields, WritesEachFieldAsItIsAndReadsItBack) {
    // Each value differs from the record's default, so a field lost on the way can't pass
    // unnoticed.
    const Card card{false, 12, 2.25, "Desk", Colour{"teal"}, {3, 4}};
    const Json written = write(card);
    // Members come out sorted by name, not in the order of storedFields.
    EXPECT_EQ(encode(written), R"({"colour":"teal","depth":12,"on":false,"size":2.25,"tags":[3,4],"title":"Desk"})");
    EXPECT_EQ(read(written), card);
}

TEST(JsonFields, ReadingKeepsDefaultsClampsAndRefusesNoObject) {
    struct Case {
        const char* text;
        std::optional<Card> expected;
    };
    // 400 is pulled down to the upper limit 40, and -1 up to the lower limit 0.5.
    Card clamped;
    clamped.depth = 40;
    clamped.size = 0.5;
    Card someRead;
    someRead.title = "Kept";
    const std::vector<Case> cases{
        {R"({})", Card{}},
        {R"({"depth": 400, "size": -1})", clamped},
        // Each unreadable member keeps its default; the readable one beside them is taken.
        {R"({"on": "yes", "depth": 6.5, "title": "Kept", "colour": "", "tags": [1, "x"]})", someRead},
        {R"([])", std::nullopt},
        {R"("card")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The result of parse is used unchecked, so each row has to be valid JSON, even where
        // reading it as a record is refused.
        EXPECT_EQ(read(*parse(c.text)), c.expected);
    }
}
