// Every slider of the settings window, on every tab: a step is applied at once and its save waits
// for the steps to settle, so that a drag writes the settings file once rather than at each step.

#include "fenro/app/services/Updater.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/controller/model/FenroModel.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "wendrix/views/controls/GlassSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace fenro {
namespace {

class SettingsSliders : public test::ModelFixture {
protected:
    SettingsSliders() : updater(wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}), nullptr, queue) { testing::testApp(); }

    Updater updater;
};

TEST_F(SettingsSliders, EverySlidersStepIsAppliedAtOnceAndSavedOnceItSettles) {
    FenroModel& m = make();
    int stepped = 0;
    for (const SettingsRoot::Tab tab : SettingsRoot::tabs()) {
        SettingsRoot::storeTab(*defaults, tab);
        const auto root = std::make_unique<SettingsRoot>(m, updater, std::function<void()>(), QString(), std::nullopt);
        for (wendrix::GlassSlider* slider : root->findChildren<wendrix::GlassSlider*>()) {
            const std::string name = std::string(SettingsRoot::rawValue(tab)) + ": " + slider->accessibleName().toStdString();
            const FenroSettings before = m.settings();
            slider->accessibleIncrement();
            if (m.settings() == before) slider->accessibleDecrement();
            // A slider that writes nothing here (the side application's width without one) is left.
            if (m.settings() == before) continue;
            ++stepped;
            EXPECT_TRUE(m.settling()) << name << " saves at every step";
            m.saveNow();
            EXPECT_FALSE(m.settling()) << name;
        }
    }
    EXPECT_GE(stepped, 10) << "the tabs' sliders were not found";
}

} // namespace
} // namespace fenro
