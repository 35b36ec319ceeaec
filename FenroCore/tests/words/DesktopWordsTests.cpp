// The catalog speaks the language of a Linux desktop: no text names something only a Mac has.

#include "fenro/words/Lookup.h"
#include "wendrix/identity/Product.h"
#include "wendrix/texts/Copy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Words and glyphs that name what only a Mac has. Key names and product names are matched in
// their own letter case ("Option", "Dock", "Spaces"), so an option, a dock or the spaces between
// words stay free; the others in any case.
struct Foreign {
    std::string_view word;
    bool anyCase;
};
constexpr Foreign kForeign[] = {
    {"macOS", true},           {"Mac", false},              {"menu bar", true},        {"menu-bar", true},
    {"System Settings", true}, {"System Preferences", true}, {"Desktop & Dock", true}, {"Privacy & Security", true},
    {"Login Items", true},     {"Finder", false},           {"Dock", false},           {"Mission Control", true},
    {"Spaces", false},         {"VoiceOver", true},         {"trackpad", true},        {"Command", false},
    {"Option", false},         {"Window > Center", true},   {"2 fingers", true},       {"two fingers", true},
    {"Reduce Motion", true},   {"\u2318", false},           {"\u2325", false},         {"\u2303", false},
    {"\u21e7", false},        {"Stage Manager", true},
};

bool wordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameAt(std::string_view text, std::size_t at, std::string_view word, bool anyCase) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char a = text[at + i], b = word[i];
        if (anyCase ? lower(a) != lower(b) : a != b) return false;
    }
    return true;
}

// The first foreign word the text names as a whole word (a glyph anywhere), or nothing.
std::optional<std::string_view> foreignWord(std::string_view text) {
    for (const Foreign& f : kForeign) {
        const bool glyph = !wordChar(f.word.front());
        for (std::size_t at = 0; at + f.word.size() <= text.size(); ++at) {
            if (!sameAt(text, at, f.word, f.anyCase)) continue;
            if (glyph) return f.word;
            const bool startsWord = at == 0 || !wordChar(text[at - 1]);
            const bool endsWord = at + f.word.size() == text.size() || !wordChar(text[at + f.word.size()]);
            if (startsWord && endsWord) return f.word;
        }
    }
    return std::nullopt;
}

// Sizes in the units of the other system: "pt" whenever it stands as a word, and "point" or
// "points" unless they are the verb that shows a way ("points to", "point at", "points out").
constexpr std::string_view kSizeUnits[] = {"pt", "pts", "point", "points"};

std::optional<std::string_view> sizeInPoints(std::string_view text) {
    for (const std::string_view unit : kSizeUnits) {
        for (std::size_t at = 0; at + unit.size() <= text.size(); ++at) {
            if (!sameAt(text, at, unit, true)) continue;
            const std::size_t end = at + unit.size();
            // A number may stand right before the unit ("12pt"), a letter may not.
            const bool letterBefore = at > 0 && wordChar(text[at - 1]) && !(text[at - 1] >= '0' && text[at - 1] <= '9');
            if (letterBefore || (end < text.size() && wordChar(text[end]))) continue;
            if (unit.starts_with("point")) {
                const std::string_view after = text.substr(end);
                const bool verb = after.starts_with(" to ") || after.starts_with(" at ") || after.starts_with(" out");
                if (verb) continue;
            }
            return unit;
        }
    }
    return std::nullopt;
}

} // namespace

// The matcher itself: whole words, each in its own letter case where that matters.
TEST(DesktopWords, TheMatcherFindsWholeForeignWordsOnly) {
    struct Case {
        std::string_view text;
        std::optional<std::string_view> found;
    };
    const Case cases[] = {
        {"Click its menu bar icon.", "menu bar"},
        {"Menu bar", "menu bar"},
        {"Hold \u2325 and drag", "\u2325"},
        {"Press \u2303\u2325\u2318\u2190", "\u2318"},
        {"to use on another Mac.", "Mac"},
        {"MACOS asks once", "macOS"},
        {"Option", "Option"},
        {"Drag to the Dock", "Dock"},
        {"choose Window > Center.", "Window > Center"},
        {"Swipe with 2 fingers", "2 fingers"},
        {"Options and commands", std::nullopt},  // not the key names: other words
        {"Machines, a dock and the spaces between", std::nullopt},
        {"Ctrl+Alt+Super+\u2190", std::nullopt},
        {"the tray icon's panel", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(foreignWord(c.text), c.found) << c.text;
}

// The size matcher: the units as words in any case, the verb left alone.
TEST(DesktopWords, TheSizeMatcherFindsPointsUsedAsSizes) {
    struct Case {
        std::string_view text;
        std::optional<std::string_view> found;
    };
    const Case cases[] = {
        {"28 pt", "pt"},
        {"1280 \u00d7 800 points", "points"},
        {"Points kept clear inside the panels", "points"},
        {"held 1 point under the top edge", "point"},
        {"Its column is %lld points wide.", "points"},
        {"Points", "points"},
        {"12PT", "pt"},
        {"28 px", std::nullopt},
        {"1280 \u00d7 800 pixels", std::nullopt},
        {"the pointer points to the window", std::nullopt},  // the verb
        {"an arrow that points at it", std::nullopt},
        {"the pointer, a checkpoint, an optional step", std::nullopt},  // other words
        {"Open at login", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sizeInPoints(c.text), c.found) << c.text;
}

// Every text of the catalog, shown or only logged: a Linux desktop's words only, sizes in pixels.
TEST(DesktopWords, NoCatalogTextNamesWhatOnlyAMacHas) {
    for (const auto& entry : fenro::Words::table()) {
        const auto found = foreignWord(entry.english);
        EXPECT_FALSE(found) << entry.key << " = " << entry.english << "\n  names \"" << found.value_or("") << "\"";
        const auto unit = sizeInPoints(entry.english);
        EXPECT_FALSE(unit) << entry.key << " = " << entry.english << "\n  gives a size in \"" << unit.value_or("") << "\"";
    }
}

// The kit's own texts that the settings window, the recorder and the support report show.
TEST(DesktopWords, NoKitTextTheProgramShowsNamesWhatOnlyAMacHas) {
    namespace Copy = wendrix::Copy;
    const wendrix::Product product{"Fenro", "Wendrix Box"};
    const std::vector<std::string> shown{
        Copy::Settings::openAtLogin(),     Copy::Settings::needsApproval(),   Copy::Settings::openLoginItems(),
        Copy::Settings::loginFailed(),     Copy::Settings::updates(),         Copy::Settings::updatesDetail(),
        Copy::Settings::updatesNotSetUp(), Copy::Settings::checkForUpdates(), Copy::Settings::privacy(product),
        Copy::Shortcuts::recording(),      Copy::Shortcuts::notSet(),         Copy::Shortcuts::needsModifier(),
        Copy::Shortcuts::clear(),          Copy::Shortcuts::help(),           Copy::Shortcuts::system(),
        Copy::Keys::control(),             Copy::Keys::option(),              Copy::Keys::shift(),
        Copy::Keys::command(),             Copy::Diagnostics::button(),       Copy::Diagnostics::caption("help@example.org", product),
        Copy::Diagnostics::title(),        Copy::Diagnostics::lead(),         Copy::Diagnostics::footer("Fenro"),
        Copy::Diagnostics::leadToSave(),
    };
    for (const std::string& text : shown) {
        const auto found = foreignWord(text);
        EXPECT_FALSE(found) << text << "\n  names \"" << found.value_or("") << "\"";
        EXPECT_FALSE(sizeInPoints(text)) << text;
    }
}
