/*
 * Checks the word catalog: its key table, the filling of values into sentences, the choice of text
 * for commands, groups, zones and refusals, and translations. Translations go from JSON or a
 * folder of files through a reader that returns a bundle and a list of problems. The bundle then
 * takes effect through Words::useTranslations. That setting and ICU's default locale are shared by
 * the whole process, so tests that need another language hold an InLocale, and the others expect
 * English.
 */
#include "fenro/words/Words.h"

#include "CatalogKeys.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>

using namespace fenro;
using C = Command;
using G = Command::Group;
using wendrix::json::Json;

namespace {

// Switches ICU's default locale and the catalog's translations for one test, and puts both back.
class InLocale {
public:
    // Both old values are saved in the initialiser list, before the new locale is set.
    // useTranslations installs the new bundle and hands back the one it replaces, so a single call
    // does the swap and the saving.
    InLocale(const char* locale, std::shared_ptr<const wendrix::ResourceBundle> translations)
        : locale_(icu::Locale::getDefault()), previous_(Words::useTranslations(std::move(translations))) {
        // ICU calls do nothing when handed a status that already holds an error, so it must start
        // at U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
    }
    // Runs at the end of the scope, also when a failed ASSERT leaves the test early, so the next
    // test does not inherit this language.
    ~InLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale_, status);
        Words::useTranslations(previous_);
    }

private:
    // A copy taken before setDefault changes the default.
    icu::Locale locale_;
    // Shared ownership keeps the replaced bundle alive until it is installed again.
    std::shared_ptr<const wendrix::ResourceBundle> previous_;
};

} // namespace

// Compares the table with the separate key list in both directions, so a key added to or removed
// from one side alone fails.
TEST(WordsTable, HoldsEveryKeyOnceSortedAndNothingElse) {
    const auto table = Words::table();
    // Strictly less, not less or equal, so one pass proves both the sorting and that no key
    // appears twice.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].key, table[i].key);
    std::set<std::string_view> listed(std::begin(catalogKeys), std::end(catalogKeys));
    // The set drops duplicates, so a key listed twice makes it smaller than the array.
    EXPECT_EQ(listed.size(), std::size(catalogKeys)) << "a key is listed twice";
    for (const std::string_view key : catalogKeys) EXPECT_TRUE(Words::english(key)) << key;
    for (const Words::Entry& entry : table) {
        EXPECT_TRUE(listed.contains(entry.key)) << entry.key << " is in the table but not in the key list";
        EXPECT_FALSE(entry.english.empty()) << entry.key;
    }
    // An unknown or empty key must yield no text, not some default.
    EXPECT_FALSE(Words::english("panel.nothingLikeThis"));
    EXPECT_FALSE(Words::english(""));
}

TEST(Words, FillsValuesInOrderAndNeverReadsThemAsFormats) {
    // Values that look like formats must come out as they went in. With appAbout("%2$@", "Box")
    // the first value stays "%2$@" and does not turn into "Box", so filled text must not be
    // scanned again. An empty value leaves its place blank, hence the two spaces after "Press".
    // Numbers carry no grouping mark: 2560, not 2,560.
    const std::pair<std::string, std::string> cases[] = {
        {Words::panelColumnsGrid(3), "3 columns"},
        {Words::panelFor("Notes"), "For Notes"},
        {Words::layoutsPercent(40), "40%"},
        {Words::layoutsPoints(-8), "-8 px"},
        {Words::appAbout("Fenro", "Wendrix Box"),
         "Fenro, part of Wendrix Box. It moves the front window into place with 1 keystroke, on any display."},
        {Words::accessDetail("Fenro"),
         "Fenro works beside a window manager that moves windows when asked, and none does here now. Until then the shortcuts "
         "do nothing."},
        {Words::splitDisplay("Studio Display", 2560, 1440), "Studio Display, 2560 \u00d7 1440"},
        {Words::cmdRowColumn(2, 3), "Row 2, column 3"},
        {Words::panelFor("50% %@ %lld %1$@"), "For 50% %@ %lld %1$@"},
        {Words::appAbout("%2$@", "Box"), "%2$@, part of Box. It moves the front window into place with 1 keystroke, on any display."},
        {Words::readyLead(""), "Press  and this window moves to the left half. Every layout is also 1 click away behind the tray icon."},
        {Words::sheetClose("Ctrl+Alt+Super+/"), "Press Ctrl+Alt+Super+/ or Escape to close"},
        {Words::sheetCloseEscape(), "Press Escape to close"},
        {Words::panelIgnored("Mail"), "Mail is on your ignore list."},
        {Words::noteCannotGoSmaller(), "This window can't go smaller"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(Words, RefusalsNameTheRightApplication) {
    using R = Refusal;
    // Two names are in play: the refused app, carried by the refusal, and this app, passed second.
    // An ignored app is named from the first, missing access from the second.
    EXPECT_EQ(Words::refusal(R::ignored("Mail"), "Fenro"), "Mail is on your ignore list");
    EXPECT_EQ(Words::refusal(R::of(R::Case::noAccess), "Fenro"),
              "Fenro can't move windows yet. Click its tray icon to see what it needs.");
    EXPECT_EQ(Words::refusal(R::of(R::Case::oneDisplay), "Fenro"), "There is only 1 display");
    // Every refusal's key is a catalog key.
    for (const auto c : {R::Case::ignored, R::Case::noWindow, R::Case::fullScreen, R::Case::fixed, R::Case::oneDisplay,
                         R::Case::nothingToRestore, R::Case::noStack, R::Case::noAccess}) {
        // The name is filled in for each case, including those whose sentence has no use for it,
        // since just the key is looked up.
        const Refusal r{c, "Mail"};
        EXPECT_EQ(Words::english(r.key()).has_value(), true) << r;
    }
}

TEST(Words, FamiliesPickTheirCase) {
    std::set<std::string> titles, details;
    for (const PressAgain mode : allCases<PressAgain>()) {
        EXPECT_TRUE(titles.insert(Words::again(mode)).second) << rawValue(mode);
        EXPECT_TRUE(details.insert(Words::againDetail(mode)).second) << rawValue(mode);
        // The key is "again." plus the mode's raw value, with ".detail" added for the longer text.
        // Renaming a raw value therefore needs the catalog keys changed with it, or these lines
        // fail.
        EXPECT_EQ(Words::again(mode), Words::english("again." + std::string(rawValue(mode))));
        EXPECT_EQ(Words::againDetail(mode), Words::english("again." + std::string(rawValue(mode)) + ".detail"));
    }

    // Thirds and fourths share one note. thirdsDown has the opposite direction, and the loop below
    // requires that the other groups have none.
    EXPECT_EQ(Words::thirds(G::thirds), Words::thirds(G::fourths));
    EXPECT_EQ(Words::thirds(G::thirds), "On a display stood on its side, these run top to bottom.");
    EXPECT_EQ(Words::thirds(G::thirdsDown), "On a display stood on its side, these run left to right.");
    for (const G g : G::allCases()) {
        if (g != G::thirds && g != G::fourths && g != G::thirdsDown) {
            EXPECT_FALSE(Words::thirds(g)) << g;
        }
    }

    // The index counts from 0 and the label from 1, so 3 gives "Button 4" and 15 gives "Button
    // 16". Index 2 is the exception, with a name of its own.
    const std::pair<std::int64_t, std::string> buttons[] = {
        {0, "Button 1"}, {1, "Button 2"}, {2, "Middle button"}, {3, "Button 4"}, {15, "Button 16"}};
    for (const auto& [index, name] : buttons) EXPECT_EQ(Words::mouse(index), name);
    // Index plus 1 does not fit in a signed 64-bit integer here, so the plain rule cannot be
    // applied. The exact text is left open; it must just not be empty.
    EXPECT_FALSE(Words::mouse(INT64_MAX).empty());

    using S = TitleBar::System;
    // These three settings may differ in their wording but must share this closing sentence.
    // S::nothing has a text of its own, checked whole below.
    for (const S s : {S::zoom, S::minimize, S::standard})
        EXPECT_NE(Words::titleBarSystem(s).find("While this is on, the layout here runs instead."), std::string::npos);
    EXPECT_EQ(Words::titleBarSystem(S::nothing), "The window manager is set to do nothing on a double-click, so only the layout here runs.");

    // The single bits 1, 2, 4 and 8 have names. Anything else tried here reads "Fn": 16, the
    // combination 3 (1 + 2) and 0.
    const std::pair<std::int64_t, std::string> keys[] = {
        {1, "Ctrl"}, {2, "Alt"}, {4, "Shift"}, {8, "Super"}, {16, "Fn"}, {3, "Fn"}, {0, "Fn"}};
    for (const auto& [raw, name] : keys) EXPECT_EQ(Words::dragKeys2(raw), name) << raw;
}

TEST(Words, CommandTitlesAndDetails) {
    struct Case {
        Command command;
        const char* title;
        const char* detail;  // nullptr: none
    };
    // Take care with centerThird and middleThird: the first is titled "Middle third", the second
    // "Middle row third". Eighths, twelfths and sixteenths count along rows of 4: for eighth6, 5 /
    // 4 = 1 gives row 2 and the remainder 1 gives column 2.
    const Case cases[] = {
        {C::leftHalf, "Left half", nullptr},
        {C::full, "Full", nullptr},
        {C::centerThird, "Middle third", nullptr},
        {C::middleThird, "Middle row third", nullptr},
        {C::largerWidth, "Wider", nullptr},
        {C::rightThreeFourths, "Right 3/4", nullptr},
        {C::halveHeightDown, "Halve height, keep bottom", nullptr},
        {C::almostFull, "Almost full", "A margin all round"},
        {C::nextDisplay, "Next display", "Same layout, next screen"},
        {C::previousDisplay, "Previous display", "Same layout, next screen"},
        {C::display4, "Display 4", "Counted in the order set in Displays"},
        {C::display1, "Display 1", "Counted in the order set in Displays"},
        {C::bottomRightTwoThirds, "Bottom right 2/3", "2/3 wide, half high"},
        {C::moveDown, "Move down", "To that edge, same size"},
        {C::cascadeApp, "Cascade this app's windows", "1 size, each a step down and right, every title in view"},
        {C::sideAppRight, "Side app on the right", "The front app keeps a strip at that side. Again: off"},
        {C::sixth4, "Bottom left sixth", nullptr},
        {C::ninth5, "Center ninth", nullptr},
        {C::ninth9, "Bottom right ninth", nullptr},
        {C::eighth6, "Eighth 6", "Row 2, column 2"},
        {C::twelfth12, "Twelfth 12", "Row 3, column 4"},
        {C::sixteenth1, "Sixteenth 1", "Row 1, column 1"},
        {C::sixteenth16, "Sixteenth 16", "Row 4, column 4"},
        {C::column6th3, "Column 3 of 6", "Full height"},
        {C::column8th8, "Column 8 of 8", "Full height"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Words::cmd2(c.command), c.title) << c.command;
        // The pointer is tested first because building a std::string from a null pointer is
        // undefined. With no detail, the command must return nullopt and not an empty string.
        EXPECT_EQ(Words::cmdDetail(c.command), c.detail ? std::optional<std::string>(c.detail) : std::nullopt)
            << c.command;
    }

    // Every command has a title of its own, and no title falls back to a raw name.
    std::set<std::string> titles;
    for (const Command c : C::allCases()) {
        const std::string title = Words::cmd2(c);
        // Catches a command that was added without a title, which the sample table above would
        // miss.
        EXPECT_NE(title, c.rawValue());
        EXPECT_TRUE(titles.insert(title).second) << c << " shares the title " << title;
    }
    // No width, height, double, halve or fourth command has a detail.
    for (const C c : {C::leftFourth, C::secondFourth, C::centerThreeFourths, C::smallerWidth, C::largerHeight,
                      C::doubleWidthLeft, C::halveWidthRight, C::doubleHeightUp})
        EXPECT_FALSE(Words::cmdDetail(c)) << c;

    // A member list of another kind, or none, reads as column eighths.
    const std::vector<Command> others{C::leftHalf, C::rightHalf};
    // The index counts from 0, so 1 gives column 2. The 8 does not come from the list's size, and
    // the empty list shows that its members must not be read without a check.
    EXPECT_EQ(Words::cmd(others, 1), "Column 2 of 8");
    EXPECT_EQ(Words::cmd({}, 0), "Column 1 of 8");
}

TEST(Words, GroupsZonesAndFractions) {
    EXPECT_EQ(Words::group(G::other), "Restore and this list");
    EXPECT_EQ(Words::group(G::thirdsDown), "Thirds, top to bottom");
    std::set<std::string> groups;
    for (const G g : G::allCases()) EXPECT_TRUE(groups.insert(Words::group(g)).second) << g;

    EXPECT_EQ(Words::zone(Zone::leftUpper), "Left edge, near the top");
    EXPECT_EQ(Words::zone(Zone::bottomRight), "Bottom right corner");
    std::set<std::string> zones;
    for (const Zone z : allZones) EXPECT_TRUE(zones.insert(Words::zone(z)).second) << rawValue(z);

    // A zone that runs a command shows that command's own title, so the two places cannot drift
    // apart.
    EXPECT_EQ(Words::zone2(ZoneAction::run(C::leftHalf)), "Left half");
    EXPECT_EQ(Words::zone2(ZoneAction::run(C::eighth3)), "Eighth 3");
    EXPECT_EQ(Words::zone2(ZoneAction::divided(Along::thirdsTwoThirds)), "Thirds, with 2/3 toward the middle");
    EXPECT_EQ(Words::zone2(ZoneAction::nothing()), "Nothing");
    EXPECT_EQ(Words::zone2(ZoneAction::nothing()), Words::zoneNothing());

    const std::pair<Fraction, std::string_view> fractions[] = {{Fraction::quarter, "1/4"},
                                                               {Fraction::third, "1/3"},
                                                               {Fraction::half, "1/2"},
                                                               {Fraction::twoThirds, "2/3"},
                                                               {Fraction::threeQuarters, "3/4"}};
    // Fraction labels must stay as digits in any language, so they are checked with German in
    // force. The againSizes line proves first that the German bundle is active; without it the
    // loop could pass in plain English.
    const auto translated = Words::readTranslations(Json::parse(R"({"de": {"again.sizes": "Größen:"}})"));
    InLocale german("de_DE", translated.bundle);
    EXPECT_EQ(Words::againSizes(), "Größen:");
    for (const auto& [fraction, label] : fractions) EXPECT_EQ(Words::fraction(fraction), label);
}

TEST(WordsTranslations, OverrideByKeyAndFallBackToEnglish) {
    // The German app.about names its values by position and so swaps them: "Box" comes before
    // "Fenro". The lone % at the end of layouts.percent has no format after it and must print as a
    // plain sign.
    const auto read = Words::readTranslations(Json::parse(R"({
        "de": {"panel.columnsGrid": "%lld Spalten", "app.about": "%2$@ enthält %1$@.", "layouts.percent": "%lld %",
               "panel.hint": "Klicken.", "group.halves": "Hälften"},
        "de_CH": {"panel.hint": "Klicke."},
        "fr": {"panel.hint": "Cliquez."}
    })"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();

    {
        // The inner scope puts the old locale and bundle back before the Japanese case starts.
        InLocale swiss("de_CH", read.bundle);
        EXPECT_EQ(Words::panelHint(), "Klicke.");            // the full locale first
        EXPECT_EQ(Words::panelColumnsGrid(3), "3 Spalten");  // then its language
        EXPECT_EQ(Words::appAbout("Fenro", "Box"), "Box enthält Fenro.");
        EXPECT_EQ(Words::layoutsPercent(40), "40 %");
        EXPECT_EQ(Words::panelGrids(), "Grids");  // no translation: English
        EXPECT_EQ(Words::group(G::halves), "Hälften");
    }
    // The bundle has no Japanese at all, so the lookup must end at English and not pick another
    // language it holds.
    InLocale japanese("ja_JP", read.bundle);
    EXPECT_EQ(Words::panelHint(), "Click a layout, or press its shortcut.");
}

TEST(WordsTranslations, RefuseEntriesTheCatalogCannotFill) {
    const auto read = Words::readTranslations(Json::parse(R"({
        "de": {"panel.nope": "x", "panel.columnsGrid": "%@ Spalten", "panel.for": "Für %2$@", "panel.quit": 7,
               "panel.grids": "Raster", "app.about": "%2$@"},
        "fr": "not a table"
    })"));
    // The five are the unknown key panel.nope, text where columnsGrid takes a number, a second
    // value that panel.for does not have, a number in place of the panel.quit text, and an fr
    // entry that is no table.
    EXPECT_EQ(read.problems.size(), 5u);
    InLocale german("de_DE", read.bundle);
    // A refused entry leaves its key in English, while good entries of the same table, such as
    // panel.grids, still apply.
    EXPECT_EQ(Words::panelColumnsGrid(3), "3 columns");
    EXPECT_EQ(Words::panelFor("Notes"), "For Notes");
    EXPECT_EQ(Words::panelQuit("Fenro"), "Quit Fenro");
    EXPECT_EQ(Words::panelGrids(), "Raster");
    EXPECT_EQ(Words::appAbout("Fenro", "Box"), "Box");  // a translation may leave a value out
}

TEST(WordsTranslations, LoadOneFilePerLocaleFromAFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("fenro-words-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed and its text written out by the end of the
    // statement, before the folder is read.
    std::ofstream(folder / "de.json") << R"({"panel.grids": "Raster"})";
    // Cut off after the colon on purpose, so that parsing fails. The text file below must be
    // passed over without counting as a problem.
    std::ofstream(folder / "fr.json") << R"({"panel.grids": )";
    std::ofstream(folder / "notes.txt") << "ignored";
    const auto loaded = Words::loadTranslations(folder);
    // Removed before the checks, since a failed ASSERT returns at once and would leave the folder
    // behind. It also shows that the loaded bundle no longer needs its files.
    std::filesystem::remove_all(folder);

    // ASSERT and not EXPECT, because the next line calls front(), which is undefined on an empty
    // list.
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems.front().find("fr.json"), std::string::npos);
    // There is no de_AT file, so the answer comes from the language alone, de.
    EXPECT_EQ(loaded.bundle->translation("panel.grids", "de_AT"), "Raster");
    EXPECT_FALSE(loaded.bundle->translation("panel.grids", "fr"));

    // The folder is gone by now. A missing folder is not a problem: it gives an empty list of
    // problems and a bundle that can still be asked.
    const auto none = Words::loadTranslations(folder);
    EXPECT_TRUE(none.problems.empty());
    EXPECT_FALSE(none.bundle->translation("panel.grids", "de"));
}
