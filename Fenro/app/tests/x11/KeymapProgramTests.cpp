// The built program's key names follow a keyboard layout loaded while it runs: after `setxkbmap
// de` its settings window on the Shortcuts tab shows what the program shows when it starts under
// the German layout, and no longer what it showed before. The windows are read as the X server
// holds their pixels.

#include "ProgramDesktop.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

// A window's pixels, 0xRRGGBB each, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// Whether two pixels look alike: translucent fills may round a channel one step apart from one
// drawing to the next; a key's letter changes them far more.
bool alike(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 4) return false;
    return true;
}

// Where two pictures of one size differ, outside the pixels `unsteady` marks.
struct Difference {
    int count = 0;
    Box bounds;
    std::string text() const { return std::to_string(count) + " pixels in " + bounds.text(); }
};

Difference difference(const Picture& a, const Picture& b, const std::vector<bool>& unsteady) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.count = -1;
        return d;
    }
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
            if (unsteady[i] || alike(a.pixels[i], b.pixels[i])) continue;
            ++d.count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (d.count > 0) d.bounds = Box{left, top, right - left + 1, bottom - top + 1};
    return d;
}

class KeymapProgram : public ProgramDesktop {
protected:
    static constexpr const char* settingsTitle = "Settings";

    KeymapProgram() {
        // Right Half on Ctrl+Alt+Super and the key right of T: Y on a US keyboard, Z on a German
        // one. The first group of the Shortcuts tab shows it.
        onboardedOnShortcuts = R"({"onboarded": true, "settings.tab": "shortcuts"})";
        settings = R"({"custom": {"rightHalf": {"keyCode": 16, "modifiers": 11}}})";
    }

    std::optional<Picture> picture(xcb_window_t w) {
        const auto box = inner(w);
        if (!box || box->width <= 0 || box->height <= 0) return std::nullopt;
        auto* r = xcb_get_image_reply(
            x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, std::uint16_t(box->width), std::uint16_t(box->height), ~0u), nullptr);
        if (!r) return std::nullopt;
        Picture p{box->width, box->height, {}};
        const std::size_t count = std::size_t(box->width) * std::size_t(box->height);
        if (std::size_t(xcb_get_image_data_length(r)) >= count * 4) {
            const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(r));
            p.pixels.reserve(count);
            for (std::size_t i = 0; i < count; ++i) p.pixels.push_back(data[i] & 0xffffff);
        }
        std::free(r);
        if (p.pixels.size() != count) return std::nullopt;
        return p;
    }

    // Starts the program, waits until it holds its keys and opens its settings window by a
    // second start, in front with the pointer away from it; the window.
    std::optional<xcb_window_t> startOnShortcuts(const std::string& name) {
        program = start(name);
        if (!keysHeld(*program)) {
            ADD_FAILURE() << "the program did not take its keys\n" << program->log();
            return std::nullopt;
        }
        auto second = start(name + "-second");
        EXPECT_EQ(second->exitWithin(15.0), 0) << second->log();
        std::optional<xcb_window_t> w;
        if (!XvfbSession::waitFor([&] { return (w = ownWindow(settingsTitle)).has_value(); }, 20.0)) {
            ADD_FAILURE() << "no settings window\n" << program->log();
            return std::nullopt;
        }
        EXPECT_TRUE(session->bringToFront(*w)) << "the settings window did not come to the front";
        input->moveTo(usable().right() - 2, usable().bottom() - 2);
        return w;
    }

    // Once the program has drawn the window and come to rest, and the window holds still: a
    // picture of it, and the pixels that change on their own (a caret's blink) over a second and
    // a half after it. On a loaded machine the window may still fade in or draw for a while: each
    // watch that sees more than a caret's worth change starts again from a new picture, within
    // the patience.
    std::optional<Picture> settled(xcb_window_t w, std::vector<bool>& unsteady) {
        if (program) program->settle(20.0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::optional<Picture> first;
        std::ptrdiff_t moving = 0;
        do {
            first = picture(w);
            if (!first) return std::nullopt;
            unsteady.assign(first->pixels.size(), false);
            for (int i = 0; i < 6; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                const auto again = picture(w);
                if (!again || again->width != first->width || again->height != first->height) return std::nullopt;
                for (std::size_t p = 0; p < again->pixels.size(); ++p)
                    if (again->pixels[p] != first->pixels[p]) unsteady[p] = true;
            }
            moving = std::count(unsteady.begin(), unsteady.end(), true);
        } while (moving >= std::ptrdiff_t(unsteady.size() / 100) && std::chrono::steady_clock::now() < deadline);
        EXPECT_LT(moving, std::ptrdiff_t(unsteady.size() / 100)) << "the window did not settle: " << moving << " pixels kept changing";
        return first;
    }

    // Loads a keyboard layout on the server, as a user does; whether the tool succeeded.
    bool setLayout(const std::string& layout) {
        const pid_t pid = session->spawn({"setxkbmap", "-display", session->display(), layout});
        if (pid <= 0) return false;
        int status = 0;
        const bool ended = XvfbSession::waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20.0);
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!onPath("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed";
        write(home / "config" / "app.fenro.Fenro" / "defaults.json", onboardedOnShortcuts);
        writeSettings(settings);
    }
    void TearDown() override {
        program.reset();
        ProgramDesktop::TearDown();
    }

    std::string onboardedOnShortcuts;
    std::string settings;
    std::unique_ptr<Fenro> program;
};

TEST_F(KeymapProgram, SetxkbmapDeShowsTheGermanKeysOnTheShortcutsTab) {
    ASSERT_TRUE(setLayout("us"));
    const auto before = startOnShortcuts("us");
    ASSERT_TRUE(before);
    std::vector<bool> unsteadyUs;
    const auto us = settled(*before, unsteadyUs);
    ASSERT_TRUE(us) << "the settings window could not be read";

    ASSERT_TRUE(setLayout("de"));
    // Each look at the window takes a while: the wait is by the clock.
    std::optional<Picture> switched;
    bool changed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!changed && std::chrono::steady_clock::now() < deadline) {
        switched = picture(*before);
        changed = switched && difference(*us, *switched, unsteadyUs).count != 0;
        if (!changed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(changed) << "the Shortcuts tab still shows the US keys\n" << program->log();
    std::vector<bool> unsteadySwitched;
    switched = settled(*before, unsteadySwitched);
    ASSERT_TRUE(switched);

    // The same program started under the German layout.
    program.reset();
    const auto after = startOnShortcuts("de");
    ASSERT_TRUE(after);
    std::vector<bool> unsteadyDe;
    const auto de = settled(*after, unsteadyDe);
    ASSERT_TRUE(de);
    for (std::size_t i = 0; i < unsteadyDe.size() && i < unsteadySwitched.size(); ++i)
        unsteadyDe[i] = unsteadyDe[i] || unsteadySwitched[i];
    const Difference d = difference(*switched, *de, unsteadyDe);
    EXPECT_EQ(d.count, 0) << "after the switch the tab differs from a start under the German layout: " << d.text() << "\n"
                          << program->log();
    EXPECT_NE(difference(*us, *de, unsteadyDe).count, 0) << "the German layout shows other keys than the US one";
}

} // namespace
} // namespace fenro::program
