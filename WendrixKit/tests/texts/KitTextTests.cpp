/*
 * Checks the texts the kit shows: how a bundle finds a translation and fills its placeholders,
 * what the `Copy` functions say in English and in translation, and how numbers, sizes and lists
 * are written. Three settings are shared by the whole process: the kit's bundle, ICU's default
 * locale and the locale of `Formatting`. A test that changes one puts it back before it ends,
 * because the other tests count on English.
 */
#include "wendrix/identity/ResourceBundle.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/texts/Formatting.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

using namespace wendrix;

namespace {
// Puts a bundle with the given tables in place of the kit's, and the current locale, for one test.
class Translated {
public:
    // The old locale is copied in the initializer list, before the body changes the default.
    Translated(const json::Json& tables, const char* locale) : previousLocale_(icu::Locale::getDefault()) {
        previous_ = KitResources::replaceBundle(std::make_shared<const ResourceBundle>(tables, nullptr));
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
    }
    // Runs however the test ends, an early return included, so later tests get the old bundle and
    // locale back.
    ~Translated() {
        KitResources::replaceBundle(previous_);
        // ICU calls do nothing when handed a status that already holds an error, so each call
        // starts with a fresh one.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previousLocale_, status);
    }

private:
    // Shares ownership of the replaced bundle, which keeps it alive until it is put back.
    std::shared_ptr<const ResourceBundle> previous_;
    icu::Locale previousLocale_;
};
} // namespace

TEST(ResourceBundle, FormatsFillTextsAndNumbersInOrderOrByPosition) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Positions count from 1, so %2$@ takes the second argument. A placeholder with no argument
    // left becomes nothing, %% becomes one percent sign, and an unknown %q or a lone % at the end
    // stays as written. The argument decides how it is written, so a text may fill %lld.
    const Case cases[] = {
        {"Step %lld of %lld", {FormatArg(std::int64_t{2}), FormatArg(std::int64_t{4})}, "Step 2 of 4"},
        {"%2$@ before %1$@", {FormatArg("a"), FormatArg("b")}, "b before a"},
        {"%@ and %@", {FormatArg("only")}, "only and "},
        {"100%% %@ %q", {FormatArg("sure")}, "100% sure %q"},
        {"%lld", {FormatArg("text where a number was")}, "text where a number was"},
        {"trailing %", {}, "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceBundle::format(c.format, c.args), c.expected) << c.format;
}

TEST(ResourceBundle, TranslationsByLocaleThenLanguage) {
    // de_AT has no table of its own and falls back to de, while de_CH finds its own text first.
    // The number under fr is there to show that a value of another type counts as no translation.
    const auto tables = *json::parse(R"({"de": {"k": "deutsch"}, "de_CH": {"k": "schweiz"}, "fr": {"k": 3}})");
    const ResourceBundle bundle(tables, nullptr);
    EXPECT_EQ(bundle.translation("k", "de_CH"), "schweiz");
    EXPECT_EQ(bundle.translation("k", "de_AT"), "deutsch");
    EXPECT_FALSE(bundle.translation("k", "fr_FR")); // not a text
    EXPECT_FALSE(bundle.translation("other", "de"));
}

TEST(KitResources, CarriesTheShippedFiles) {
    EXPECT_TRUE(KitResources::bundle()->file("box-apps.json"));
    EXPECT_FALSE(KitResources::bundle()->file("nothing.json"));
}

TEST(Copy, EnglishDefaultsWithArguments) {
    // The two names differ so that a text using the wrong one fails: the support subject takes the
    // first, the line about other apps the second.
    const Product product{"Fenro", "Pellucor"};
    EXPECT_EQ(Copy::stepOf(2, 4), "Step 2 of 4");
    // The total is told only when some are hidden, so 5 of 5 reads just "5 shown".
    EXPECT_EQ(Copy::Find::shown(5, 5), "5 shown");
    EXPECT_EQ(Copy::Find::shown(3, 5), "3 of 5 shown");
    EXPECT_EQ(Copy::Ticks::count(2, 5), "2 of 5 ticked");
    EXPECT_EQ(Copy::Ticks::count(2, 5, "3 MB"), "2 of 5 ticked, 3 MB");
    EXPECT_EQ(Copy::Ticks::state(TickState::mixed), "Some ticked");
    EXPECT_EQ(Copy::MenuBar::status("Fenro", false), "Fenro, needs attention");
    EXPECT_EQ(Copy::MenuBar::status("Fenro", true), "Fenro, paused");
    EXPECT_EQ(Copy::Flow::busy(40), "40% done");
    EXPECT_EQ(Copy::Settings::otherApps(product), "Other apps in Pellucor");
    EXPECT_EQ(Copy::Settings::supportSubject(product), "Fenro support");
    EXPECT_EQ(Copy::Diagnostics::subject("Fenro", "1.0", "7"), "Fenro report 1.0 (7)");
    EXPECT_EQ(Copy::Diagnostics::noMail("help@example.org"),
              "No email program took the report. Copy it and send it to help@example.org.");
    EXPECT_EQ(Copy::Menus::settings(), "Settings\u2026");
}

TEST(Copy, SpokenKeyNames) {
    EXPECT_EQ(Copy::Keys::name(36), "Return");
    EXPECT_EQ(Copy::Keys::name(123), "Left Arrow");
    EXPECT_EQ(Copy::Keys::name(121), "Page Down");
    // A key without a spoken name gives no value, so the caller has to handle that case.
    EXPECT_FALSE(Copy::Keys::name(0));
}

TEST(Copy, ListsFollowTheFormattingLocale) {
    EXPECT_EQ(Copy::Shortcuts::sameAs({"Left Half"}), "Also set for Left Half.");
    EXPECT_EQ(Copy::Shortcuts::sameAs({"A", "B", "C"}), "Also set for A, B, and C.");
    const auto previous = Formatting::locale();
    // Changes only how lists are joined, not the language of the texts, which is why "und" stands
    // in an English sentence.
    Formatting::setLocale("de_DE");
    EXPECT_EQ(Copy::Shortcuts::sameAs({"A", "B"}), "Also set for A und B.");
    EXPECT_EQ(Copy::Tools::moreList({"X", "Y"}), "X und Y");
    Formatting::setLocale(previous);
}

TEST(Copy, TranslationsReceiveTheSameArguments) {
    // Needs a name to live until the end of the test; an unnamed object would restore the old
    // bundle at once. The table is for de, so the de_DE locale reaches it through the fallback to
    // the language.
    const Translated german(*json::parse(R"({"de": {
        "onboarding.stepOf": "Schritt %lld von %lld",
        "tick.count": "%lld von %lld",
        "tick.countSize": "%2$@ – %1$@",
        "key.left": "Pfeil nach links"}})"),
                            "de_DE");
    EXPECT_EQ(Copy::stepOf(2, 4), "Schritt 2 von 4");
    // The count is translated first and then passed on as one argument: 1 and 3 give "1 von 3",
    // which the second format places after the size.
    EXPECT_EQ(Copy::Ticks::count(1, 3, "2 MB"), "2 MB – 1 von 3");
    EXPECT_EQ(Copy::Keys::name(123), "Pfeil nach links");
    EXPECT_EQ(Copy::Find::prompt(), "Search"); // untranslated keys keep English
}

TEST(Formatting, NumbersAndSizes) {
    EXPECT_EQ(Formatting::percent(12), "12%");
    // A starting size of 0 has no percentage, so there is no text.
    EXPECT_EQ(Formatting::sizeChange(0, 10), std::nullopt);
    // One of 200 is 0.5%, which rounds up to 1%; 4 of 1000 is 0.4%, which rounds to 0 and reads as
    // about the same.
    EXPECT_EQ(Formatting::sizeChange(200, 199), "1% smaller");
    EXPECT_EQ(Formatting::sizeChange(200, 201), "1% larger");
    EXPECT_EQ(Formatting::sizeChange(100, 100), "About the same size");
    // Tells the growth, not the ratio: 250 more on top of 100 is 250%.
    EXPECT_EQ(Formatting::sizeChange(100, 350), "250% larger");
    EXPECT_EQ(Formatting::sizeChange(1000, 1004), "About the same size");

    struct Case {
        std::int64_t count;
        const char* expected;
    };
    // Units step by 1000, with no decimals for KB, up to one for MB and two for GB, so 1500 reads
    // "2 KB" and 1'255'000'000 reads "1.26 GB". 999'999 would round to 1000 KB and moves up to "1
    // MB" instead.
    for (const Case& c : {Case{0, "0 KB"}, Case{1, "1 byte"}, Case{999, "999 bytes"}, Case{1500, "2 KB"},
                          Case{1'234'567, "1.2 MB"}, Case{999'999, "1 MB"}, Case{3'000'000'000, "3 GB"},
                          Case{1'255'000'000, "1.26 GB"}, Case{-2000, "-2 KB"}})
        EXPECT_EQ(Formatting::bytes(c.count), c.expected) << c.count;

    const auto previous = Formatting::locale();
    Formatting::setLocale("de_DE");
    EXPECT_EQ(Formatting::bytes(1'234'567), "1,2 MB");
    EXPECT_EQ(Formatting::bytes(0), "0 KB");
    // Reached even when a check above fails, as EXPECT does not leave the test.
    Formatting::setLocale(previous);
}
