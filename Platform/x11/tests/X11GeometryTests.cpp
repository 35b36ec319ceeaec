/*
 * Checks the pure helpers behind the X11 port against tables of inputs and expected results, with
 * no X server involved. Size hints, side tiles and frame arithmetic come first, then display
 * identifiers, desktop entries and XSETTINGS blobs. A table row usually carries a label or its own
 * input, which the failure message prints, so a case can be added without new code. Two tests need
 * more than literals: the desktop entry test writes a small folder tree under the temporary
 * directory and loads it, and the XSETTINGS tests build their input with a byte writer defined
 * just above them.
 */
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/DisplayIdentifiers.h"
#include "platform/x11/X11Geometry.h"
#include "platform/x11/XSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace platform::x11 {
namespace {

using wendrix::Rect;
using wendrix::Size;

TEST(SizeHints, ConstrainAppliesLimitsThenWholeIncrementsAboveTheBase) {
    struct Case {
        const char* what;
        SizeHints hints;
        Size wanted, kept;
    };
    // In the terminal row the width gives (960 - 4) / 6 = 159 whole cells, so 159 * 6 + 4 = 958;
    // the height gives 82 cells, so 82 * 13 + 4 = 1070. Where no base is given the minimum takes
    // its place: 100 high over a minimum of 17 leaves 6 steps of 13, so 95.
    const Case cases[] = {
        {"no hints", {}, {640, 480}, {640, 480}},
        {"minimum", {.min = Size{800, 600}}, {640, 480}, {800, 600}},
        {"maximum", {.max = Size{500, 400}}, {640, 480}, {500, 400}},
        {"maximum of 0 means none", {.max = Size{0, 0}}, {640, 480}, {640, 480}},
        {"fixed", {.min = Size{300, 200}, .max = Size{300, 200}}, {960, 1080}, {300, 200}},
        // A terminal: 6x13 cells above a base of 4x4 pixels.
        {"increments", {.base = Size{4, 4}, .increment = Size{6, 13}}, {960, 1080}, {958, 1070}},
        {"increments above the minimum", {.min = Size{10, 17}, .increment = Size{6, 13}}, {100, 100}, {100, 95}},
        {"never below one pixel", {}, {0, -5}, {1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.hints.constrain(c.wanted), c.kept) << c.what;
    // A size counts as fixed only when both limits are given and agree; a minimum alone leaves the
    // window free to grow.
    EXPECT_TRUE((SizeHints{.min = Size{3, 3}, .max = Size{3, 3}}.fixedSize()));
    EXPECT_FALSE((SizeHints{.min = Size{3, 3}}.fixedSize()));
}

TEST(SideTile, AFrameFillsAHalfOfTheUsableAreaItsWholeHeightOrMore) {
    struct Case {
        const char* what;
        Rect frame, usable;
        bool fills;
    };
    const Rect u{0, 24, 1896, 1056}; // a panel at the top, another at the right
    // The usable area `u` spans x from 0 to 1896, so a half is 948 wide and the right one starts
    // at 948. A width of 1921 does not halve evenly: the right tile at 960 with width 960 ends at
    // 1920, one pixel short of the edge, and must still count. Too much height is accepted, too
    // little is not.
    const Case cases[] = {
        {"left half", {0, 24, 948, 1056}, u, true},
        {"right half", {948, 24, 948, 1056}, u, true},
        {"taller, over a short panel's edge", {0, 0, 948, 1080}, u, true},
        {"a pixel off", {1, 23, 949, 1058}, u, true},
        {"odd width: the right half as wide as the left", {960, 0, 960, 1080}, {0, 0, 1921, 1080}, true},
        {"second monitor", {2880, 0, 960, 1080}, {1920, 0, 1920, 1080}, true},
        {"shorter than the usable area", {0, 24, 948, 1000}, u, false},
        {"narrower than a half", {0, 24, 600, 1056}, u, false},
        {"half wide, elsewhere", {300, 24, 948, 1056}, u, false},
        {"the whole width", {0, 24, 1896, 1056}, u, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fillsSideTile(c.frame, c.usable), c.fills) << c.what;
}

TEST(OuterFrame, DecorationsAreAddedAndClientSideShadowsTakenOff) {
    struct Case {
        const char* what;
        Rect client;
        FrameExtents decorations, shadow;
        Rect outer;
    };
    // Extents are listed left, right, top, bottom. Decorations grow the client: 300 + 1 + 1 = 302
    // wide and 200 + 22 + 1 = 223 high. A shadow is part of the client's own window and shrinks
    // it: 352 - 26 - 26 = 300 and 252 - 23 - 29 = 200.
    const Case cases[] = {
        {"undecorated", {10, 20, 300, 200}, {}, {}, {10, 20, 300, 200}},
        {"title bar and borders", {11, 42, 300, 200}, {1, 1, 22, 1}, {}, {10, 20, 302, 223}},
        {"client-side shadow", {-26, -23, 352, 252}, {}, {26, 26, 23, 29}, {0, 0, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outerFrame(c.client, c.decorations, c.shadow), c.outer);
        // The way back: the outer size with the same extents has to give the client size again, or
        // a window would change size each time it is read and then placed.
        EXPECT_EQ(clientSize(c.outer.size(), c.decorations, c.shadow), c.client.size());
        // North-west gravity places the window manager's frame, which holds the decorations.
        const auto origin = managerFrameOrigin(c.outer.origin(), c.shadow);
        // With the shadow, an outer origin of (0, 0) has to become (-26, -23), so that the visible
        // part lands where it was asked for.
        EXPECT_EQ(origin.x + c.decorations.left, c.client.x);
        EXPECT_EQ(origin.y + c.decorations.top, c.client.y);
    }
}

TEST(DisplayIdentifiers, EdidHashesAsUuidTextElseConnectorAndTwinsGetTheirConnector) {
    // The two differ only in their last byte, so the identifier has to depend on the whole data
    // and not on a common beginning.
    const std::vector<std::uint8_t> edidA{0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x10, 0xac, 0x01};
    const std::vector<std::uint8_t> edidB{0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x10, 0xac, 0x02};
    const auto a = edidIdentifier(edidA);
    // Stops the test here on failure, because the table below dereferences `a`.
    ASSERT_TRUE(a);
    EXPECT_TRUE(std::regex_match(*a, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << *a;
    EXPECT_EQ(edidIdentifier(edidA), a) << "stable";
    EXPECT_NE(edidIdentifier(edidB), a);
    // Empty data gives no identifier, which is what makes an output fall back to its connector
    // name.
    EXPECT_FALSE(edidIdentifier({}));

    struct Case {
        const char* what;
        std::vector<OutputDescription> outputs;
        std::vector<std::string> ids;
    };
    // When two outputs share an EDID, both get the connector appended, not just the second, so
    // neither identifier depends on the order of the outputs. The third output's EDID is unique
    // and stays without a suffix.
    const Case cases[] = {
        {"none", {}, {}},
        {"without EDID", {{"Virtual-1", {}}}, {"Virtual-1"}},
        {"EDID wherever it stands", {{"eDP-1", {}}, {"DP-1", edidA}}, {"eDP-1", *a}},
        {"two of one model", {{"DP-1", edidA}, {"DP-2", edidA}, {"HDMI-1", edidB}},
         {*a + "-DP-1", *a + "-DP-2", *edidIdentifier(edidB)}},
    };
    for (const auto& c : cases) EXPECT_EQ(displayIdentifiers(c.outputs), c.ids) << c.what;
}

TEST(DesktopEntries, TheIdOfAnEntryFileJoinsItsFoldersBelowTheApplicationsFolder) {
    // Folders below `applications` are joined with dashes after `.` and `..` are resolved, so
    // `./x/../y.desktop` gives `y`. A path without such a folder gives its file name alone, and a
    // missing suffix is no error.
    const struct {
        const char* path;
        const char* id;
    } cases[] = {
        {"/usr/share/applications/org.example.Editor.desktop", "org.example.Editor"},
        {"/usr/share/applications/kde4/dolphin.desktop", "kde4-dolphin"},
        {"/home/u/.local/share/applications/a/b/c.desktop", "a-b-c"},
        {"/usr/share/applications/./x/../y.desktop", "y"},
        {"/home/u/Desktop/tool.desktop", "tool"},
        {"relative/no-suffix", "no-suffix"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopEntries::idOf(c.path), c.id) << c.path;
}

TEST(DesktopEntries, ParsesTheMainGroupAndMatchesWindowClasses) {
    // No locale is passed, so `Name[de]` must not replace `Name`, and the `Name` of the later
    // action group must not overwrite that of the main group.
    const auto entry = DesktopEntries::parse(
        "# comment\n[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nExec=nautilus --new-window %U\n"
        "StartupWMClass=org.gnome.Nautilus\nIcon=org.gnome.Nautilus\n[Desktop Action new]\nName=New Window\n",
        "org.gnome.Nautilus");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Files");
    EXPECT_EQ(entry->exec, "nautilus --new-window %U");
    EXPECT_EQ(entry->startupWMClass, "org.gnome.Nautilus");
    // Entries of another type than an application are refused, and so are keys that stand before
    // any group header.
    EXPECT_FALSE(DesktopEntries::parse("[Desktop Entry]\nType=Link\nName=Site\n", "site"));
    EXPECT_FALSE(DesktopEntries::parse("Name=Loose\n", "loose"));

    // The name in the user's language: the most particular Name[...] the locale has, else Name.
    const std::string_view localized =
        "[Desktop Entry]\nType=Application\nName=Files\nName[de]=Dateien\nName[de_AT]=Dateien (AT)\n"
        "Name[sr@latin]=Datoteke\nName[pt_BR]=\n";
    // `de_DE` has no name of its own and falls back to `de`, while `de_AT` has one. The empty
    // `Name[pt_BR]` counts as absent, so `Name` is used.
    const struct {
        std::string_view locale;
        std::string name;
    } names[] = {
        {"", "Files"},          {"C", "Files"},       {"de_DE.UTF-8", "Dateien"}, {"de_AT.UTF-8", "Dateien (AT)"},
        {"de", "Dateien"},      {"fr_FR", "Files"},   {"sr_RS@latin", "Datoteke"}, {"pt_BR", "Files"},
    };
    for (const auto& c : names) EXPECT_EQ(DesktopEntries::parse(localized, "files", c.locale)->name, c.name) << c.locale;
    // The encoding is dropped, and the keys run from most to least particular; the country with no
    // modifier comes before the modifier with no country.
    EXPECT_EQ(DesktopEntries::localeKeys("sr_RS.UTF-8@latin"),
              (std::vector<std::string>{"sr_RS@latin", "sr_RS", "sr@latin", "sr"}));
    EXPECT_TRUE(DesktopEntries::localeKeys("POSIX").empty());

    // Entries in two folders: the first folder's entry of an id hides the second's.
    const auto root = std::filesystem::temp_directory_path() / ("fenro-entries-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "user" / "kde");
    std::filesystem::create_directories(root / "system");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(root / "user" / "xterm.desktop", "[Desktop Entry]\nType=Application\nName=My Terminal\nExec=xterm\n");
    write(root / "system" / "xterm.desktop", "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\n");
    write(root / "user" / "kde" / "dolphin.desktop", "[Desktop Entry]\nType=Application\nName=Dolphin\nStartupWMClass=dolphin\n");
    write(root / "system" / "org.gnome.Nautilus.desktop",
          "[Desktop Entry]\nType=Application\nName=Files\nStartupWMClass=Org.gnome.Nautilus\n");
    // The third folder is never created: a missing folder must not spoil the others.
    const auto entries = DesktopEntries::load({root / "user", root / "system", root / "missing"});
    // The files are gone before the lookups below, which therefore work only from what `load` has
    // read.
    std::filesystem::remove_all(root);

    // Four files were written, but both `xterm.desktop` files have the id `xterm` and count once.
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.byId("xterm")->name, "My Terminal");
    EXPECT_EQ(entries.byId("kde-dolphin")->name, "Dolphin");
    struct Case {
        const char* instance;
        const char* windowClass;
        std::optional<std::string> id;
    };
    // The id `kde-dolphin` equals neither the instance nor the class in its row, so only
    // StartupWMClass can find that entry.
    const Case cases[] = {
        {"xterm", "XTerm", "xterm"},                                 // the id, without case
        {"org.gnome.Nautilus", "org.gnome.Nautilus", "org.gnome.Nautilus"}, // StartupWMClass, without case
        {"dolphin", "Dolphin", "kde-dolphin"},
        {"unknown", "Unknown", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto e = entries.byWindowClass(c.instance, c.windowClass);
        EXPECT_EQ(e ? std::optional<std::string>(e->id) : std::nullopt, c.id) << c.windowClass;
    }
}

} // namespace
} // namespace platform::x11

namespace platform::x11 {
namespace {

// An XSETTINGS blob in least-significant-byte-first order.
struct Blob {
    // A twelve-byte header whose last four bytes count the settings. `integer` and `text` raise
    // only the lowest of these, so a blob can hold at most 255 settings.
    std::vector<std::uint8_t> bytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    void u16(std::uint32_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
    void u32(std::uint32_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}); }
    // Pads to a multiple of four of the whole blob, which pads the text itself because each text
    // starts on such a boundary. "Adwaita" takes 7 bytes and one of padding; the length written
    // before it stays 7.
    void name(std::string_view n) {
        bytes.insert(bytes.end(), n.begin(), n.end());
        while (bytes.size() % 4) bytes.push_back(0);
    }
    Blob& integer(std::string_view n, std::int32_t v) {
        bytes.insert(bytes.end(), {0, 0});
        u16(std::uint32_t(n.size()));
        name(n);
        u32(0);
        u32(std::uint32_t(v));
        ++bytes[8];
        return *this;
    }
    Blob& text(std::string_view n, std::string_view v) {
        bytes.insert(bytes.end(), {1, 0});
        u16(std::uint32_t(n.size()));
        name(n);
        u32(0);
        u32(std::uint32_t(v.size()));
        name(v);
        ++bytes[8];
        return *this;
    }
};

TEST(XSettings, FindsAnIntegerPastOtherSettingsAndRefusesDamage) {
    // `auto` copies the bytes out of the temporary `Blob`; a reference would dangle after this
    // statement.
    const auto blob = Blob().text("Net/ThemeName", "Adwaita").integer("Gtk/CursorBlink", 1).integer("Gtk/EnableAnimations", 0).bytes;
    EXPECT_EQ(xsettingsInteger(blob, "Gtk/EnableAnimations"), 0);
    EXPECT_EQ(xsettingsInteger(blob, "Gtk/CursorBlink"), 1);
    EXPECT_FALSE(xsettingsInteger(blob, "Net/ThemeName")) << "a string is no integer";
    EXPECT_FALSE(xsettingsInteger(blob, "Gtk/Missing"));
    // Cuts off the last setting's four value bytes and two of the four before them, so its name is
    // still found but its value is incomplete.
    EXPECT_FALSE(xsettingsInteger(std::vector<std::uint8_t>(blob.begin(), blob.end() - 6), "Gtk/EnableAnimations"));
    EXPECT_FALSE(xsettingsInteger({}, "Gtk/EnableAnimations"));
}

TEST(XSettings, FindsAStringBesideIntegersAndRefusesDamage) {
    const auto blob = Blob().integer("Gtk/CursorBlink", 1).text("Net/IconThemeName", "hicolor").text("Net/ThemeName", "Adwaita-dark").bytes;
    EXPECT_EQ(xsettingsString(blob, "Net/ThemeName"), "Adwaita-dark");
    // The value is stored in 8 bytes but comes back as its 7 characters, without the padding.
    EXPECT_EQ(xsettingsString(blob, "Net/IconThemeName"), "hicolor");
    EXPECT_FALSE(xsettingsString(blob, "Gtk/CursorBlink")) << "an integer is no string";
    EXPECT_FALSE(xsettingsString(blob, "Gtk/Missing"));
    // The length still says 12, but only 6 bytes of "Adwaita-dark" are left; a shortened string
    // must not be returned.
    EXPECT_FALSE(xsettingsString(std::vector<std::uint8_t>(blob.begin(), blob.end() - 6), "Net/ThemeName"));
}

} // namespace
} // namespace platform::x11
