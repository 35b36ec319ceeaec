#pragma once

#include "ModelScene.h"
#include "fenro/controller/model/FenroModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fenro::test {

// The window the model tests start from, and where a left-half command puts it on the screen of
// the fixture below.
inline const wendrix::Rect start{100, 100, 400, 300};
inline const wendrix::Rect leftHalf{0, 25, 720, 875};
// Another window, and the top-left quarter of the screen's usable area (rounded to whole points).
inline const wendrix::Rect somewhere{100, 100, 400, 300};
inline const wendrix::Rect topLeft{0, 25, 720, 438};

// A toast the controller asked the shell to show.
struct Toast {
    std::string text;
    std::string symbol;
    wendrix::Rect frame;
};

// The controller over the simulated desktop of `ModelScene`, its log lines kept in `lines`, and
// the toasts, access asks, snap outlines and sheet toggles it asks of the shell recorded.
class ModelFixture : public ::testing::Test, public ModelScene {
protected:
    ModelFixture() { keepLog(); }
    // The controller goes before the recorders its hooks write to.
    ~ModelFixture() override { model.reset(); }

    FenroModel& make(bool debug = false, std::vector<std::string> arguments = {}) {
        ModelScene::make(debug, std::move(arguments), [this](FenroModel::Services& services) {
            services.pretend = &pretend;
            if (arrangeServices) arrangeServices(services);
        });
        model->hooks.note = [this](const std::string& text, const std::string& symbol, const wendrix::Rect& frame) {
            toasts.push_back({text, symbol, frame});
        };
        model->hooks.needsAccess = [this] { ++accessAsks; };
        model->hooks.snapped = [this](const wendrix::Rect& frame) { outlines.push_back(frame); };
        model->hooks.toggleSheet = [this] { ++sheets; };
        return *model;
    }

    // Runs the binding a name stands for, read as the shortcut sheet's and the bus's names are.
    static void runNamed(FenroModel& m, std::string_view name) {
        const auto binding = KeyBinding::parse(name);
        ASSERT_TRUE(binding) << name;
        m.runBinding(*binding);
    }

    // A second display, 1280×800 with no menu bar, to the right of the first.
    void addSecondDisplay() {
        desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"},
                            platform::Screen{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, 0, "side", "Side"}});
    }

    // A layout of yours: the top-left quarter of the display.
    static CustomLayout quarterLayout() {
        CustomLayout layout;
        layout.id = "0000abcd";
        layout.name = "Quarter";
        layout.shape = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50);
        return layout;
    }

    std::filesystem::path settingsFile() const { return folder / "app.fenro.Fenro" / "settings.json"; }

    // An application in front with one window.
    platform::WindowRef frontWindow(const wendrix::Rect& frame, const std::string& appId = "com.example.editor",
                                  const std::string& name = "Editor") {
        pid = desktop.addApp(appId, name);
        const auto window = desktop.addWindow(pid, frame);
        desktop.launch(pid);
        desktop.activate(pid);
        return window;
    }

    wendrix::Rect frameOf(platform::WindowRef window) { return desktop.window(window).frame; }
    // The log lines written since the last call.
    std::vector<std::string> takeLines() { return std::exchange(lines, {}); }
    int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // How many of them start with `prefix`.
    int countStarting(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // A counter for names that must differ from one fixture to the next.
    static int& serial() {
        static int n = 0;
        return n;
    }

    std::vector<Toast> toasts;
    std::vector<wendrix::Rect> outlines;
    int accessAsks = 0;
    int sheets = 0;
    platform::Pid pid = 0;
    // What a test hands the controller in place of the live desktop's windows.
    FenroModel::Services::Pretend pretend;
    // Changes the controller's services before `make` hands them over.
    std::function<void(FenroModel::Services&)> arrangeServices;
};

} // namespace fenro::test
