// Building and showing a tab of the settings window shows no window but the settings window: a
// control made visible before its page holds it is a window of its own for a moment, which the
// window manager may map and which takes the window's own keys (Ctrl+W among them) from it.

#include "fenro/app/services/Updater.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/controller/model/FenroModel.h"

#include "ModelFixture.h"
#include "TestApp.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

// Names every window shown while it lives.
class ShownWindows final : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    ShownWindows(const ShownWindows&) = delete;
    ShownWindows& operator=(const ShownWindows&) = delete;

    std::vector<std::string> shown;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
                shown.push_back(std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString() + "'");
        }
        return false;
    }
};

class SettingsTabsWindows : public test::ModelFixture {
protected:
    SettingsTabsWindows() : updater(wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}), nullptr, queue) { testing::testApp(); }

    Updater updater;

    void check(FenroModel& m, const std::string& when);
};

TEST_F(SettingsTabsWindows, NoTabShowsAWindowOfItsOwnWhileItIsBuiltOrShown) {
    FenroModel& m = make();
    // Once as they start, once with the controls that show only beside a setting shown too.
    for (const bool everyRowShown : {false, true}) {
        if (everyRowShown)
            m.change([](FenroSettings& s) {
                s.shelf.border = true;
                s.shelf.indicator = ShelfSettings::Indicator::always;
            });
        check(m, everyRowShown ? "with every row shown" : "as it starts");
    }
}

void SettingsTabsWindows::check(FenroModel& m, const std::string& when) {
    SCOPED_TRACE(when);
    for (const SettingsRoot::Tab tab : SettingsRoot::tabs()) {
        SettingsRoot::storeTab(*defaults, tab);
        ShownWindows windows;
        const auto root = std::make_unique<SettingsRoot>(m, updater, std::function<void()>(), QString(), std::nullopt);
        EXPECT_TRUE(windows.shown.empty()) << SettingsRoot::rawValue(tab) << " showed " << ::testing::PrintToString(windows.shown) << " as it was built";
        windows.shown.clear();
        root->show();
        ASSERT_FALSE(windows.shown.empty()) << "the settings root itself is not seen shown";
        EXPECT_EQ(windows.shown.size(), 1U) << SettingsRoot::rawValue(tab) << " showed " << windows.shown.back() << " too";
        root->hide();
    }
}

} // namespace
} // namespace fenro
