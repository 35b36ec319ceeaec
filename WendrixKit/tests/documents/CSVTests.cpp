/*
 * Checks CSV writing, parsing and the variant meant for spreadsheets. Writing quotes a field where
 * needed and ends each row with CRLF; parsing accepts CRLF, LF or CR and lets quotes open and
 * close anywhere in a field. Tables survive the round trip, except that a row without fields comes
 * back with one empty field.
 */
#include "wendrix/documents/CSV.h"

#include <gtest/gtest.h>

using namespace wendrix;

namespace {
using Table = CSV::Table;
}

TEST(CSV, FieldsAreQuotedWhenTheyHoldASeparator) {
    // A comma, quote, LF or CR causes quoting, and inner quotes are doubled: a lone quote becomes
    // four.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"}, {"", ""},           {"a,b", "\"a,b\""},     {"\"", "\"\"\"\""},
        {"a\nb", "\"a\nb\""}, {"a\rb", "\"a\rb\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"caf\u00e9", "caf\u00e9"},
    };
    for (const auto& [value, written] : cases) EXPECT_EQ(CSV::field(value), written) << value;
}

TEST(CSV, TextEndsEveryRowWithCRLF) {
    EXPECT_EQ(CSV::text({{"a", "b"}, {"c"}}), "a,b\r\nc\r\n");
    EXPECT_EQ(CSV::text({}), "");
    EXPECT_EQ(CSV::text({{}, {"x"}}), "\r\nx\r\n");
}

TEST(CSV, ParsesEveryKindOfLineBreak) {
    const Table rows{{"a", "b"}, {"c"}};
    for (const char* text : {"a,b\r\nc", "a,b\nc", "a,b\rc", "a,b\r\nc\r\n", "a,b\nc\n", "a,b\rc\r"}) {
        EXPECT_EQ(CSV::parse(text), rows) << text;
    }
    EXPECT_EQ(CSV::parse("a\r\n\r\nb"), (Table{{"a"}, {""}, {"b"}}));
    // LF followed by CR is two breaks, not one pair, so an empty row lies between them.
    EXPECT_EQ(CSV::parse("a\n\rb"), (Table{{"a"}, {""}, {"b"}}));
    EXPECT_EQ(CSV::parse("a,b,"), (Table{{"a", "b", ""}}));
    EXPECT_EQ(CSV::parse(""), Table{});
    // An empty field alone at the end of the text makes no row; the line break in the next case is
    // what makes it one.
    EXPECT_EQ(CSV::parse("\"\""), Table{});
    EXPECT_EQ(CSV::parse("\"\"\n"), Table{{""}});
}

TEST(CSV, QuotesAnywhereInAField) {
    EXPECT_EQ(CSV::parse("\"x,\r\ny\"\"z\",w"), (Table{{"x,\r\ny\"z", "w"}}));
    // The quotes switch quoting on after ab and off after d, so the comma between them is text:
    // abc,de.
    EXPECT_EQ(CSV::parse("ab\"c,d\"e"), (Table{{"abc,de"}}));
    EXPECT_EQ(CSV::parse("\"open,\nstill"), (Table{{"open,\nstill"}}));
    // The doubled quote stands for one quote character, which leaves the field open until the text
    // ends.
    EXPECT_EQ(CSV::parse("\"a\"\""), (Table{{"a\""}}));
    // A comma before a combining mark still separates: the reading is by bytes.
    EXPECT_EQ(CSV::parse("a,\u0301b"), (Table{{"a", "\u0301b"}}));
}

TEST(CSV, TextThenParseGivesTheTableBack) {
    const Table tables[] = {
        {{"a"}},
        {{"a", "b"}, {"c"}},
        {{""}},
        {{"", ""}, {"x"}},
        {{"comma,", "quote\"", "lf\n", "cr\r", "crlf\r\n", "\"\""}, {"caf\u00e9", " space "}},
    };
    for (const auto& table : tables) EXPECT_EQ(CSV::parse(CSV::text(table)), table);
    // The empty row is written as a bare CRLF, which parses as one empty field.
    EXPECT_EQ(CSV::parse(CSV::text({{}, {"x"}})), (Table{{""}, {"x"}}));
}

TEST(CSV, SpreadsheetFieldsNeverStartAFormula) {
    // The apostrophe goes in before quoting is decided, so it ends up inside the quotes: =A1,B1
    // becomes "'=A1,B1". A leading tab gets the apostrophe but no quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"=1+2", "'=1+2"},         {"+1", "'+1"},   {"-1", "'-1"},  {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},           {"\rx", "\"'\rx\""}, {"=A1,B1", "\"'=A1,B1\""}, {"a=1", "a=1"},
        {"", ""},                  {"'x", "'x"},
    };
    for (const auto& [value, written] : cases) EXPECT_EQ(CSV::spreadsheetField(value), written) << value;
    EXPECT_EQ(CSV::spreadsheetText({{"=1", "b"}, {"-"}}), "'=1,b\r\n'-\r\n");
}
