// The general tab builds again only the cards whose content a change touched: the others keep
// their widgets (and whatever the user had open in them) and their places.

#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/controller/model/FenroModel.h"

#include "ModelFixture.h"
#include "TestApp.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

// Keeps one tab and one model for the length of a test, so a series of edits is seen by the same
// living widgets instead of by a tab made anew for each.
class GeneralTabRefresh : public test::ModelFixture {
protected:
    GeneralTabRefresh() { testing::testApp(); }
    // The tab is built over the model and over undo_, so it is destroyed while both are still
    // there.
    ~GeneralTabRefresh() override { tab_.reset(); }

    GeneralTab& tab() {
        if (!tab_) {
            model_ = &make();
            tab_ = std::make_unique<GeneralTab>(*model_, wendrix::UpdatesState{}, [] {},
                                                wendrix::Binding<std::optional<UndoNote>>::over(undo_), [] {});
        }
        return *tab_;
    }
    // The cards of both columns by name, in order.
    std::vector<std::pair<QString, QPointer<QWidget>>> cards() {
        // A QPointer turns null when its widget is destroyed. A plain pointer could not show that,
        // and a new card might even get the address of the old one.
        std::vector<std::pair<QString, QPointer<QWidget>>> out;
        // Left column first, then right, so an index stands for the same place in both lists.
        for (QWidget* column : {tab().columns()->leftColumn(), tab().columns()->rightColumn()}) {
            for (int i = 0; i < column->layout()->count(); ++i) {
                QWidget* card = column->layout()->itemAt(i)->widget();
                out.emplace_back(card->objectName(), card);
            }
        }
        return out;
    }

    FenroModel* model_ = nullptr;
    std::optional<UndoNote> undo_;
    std::unique_ptr<GeneralTab> tab_;
};

TEST_F(GeneralTabRefresh, AChangeBuildsOnlyTheCardThatShowsItAgain) {
    struct Case {
        const char* what;
        std::function<void(SettingsEdits&)> edit;
        // The card built again; none for a change the tab does not show.
        QString card;
    };
    // The cases share one model and add up: the second edit, for example, runs with the icon
    // already hidden. An edit added here has to change something in the settings the earlier ones
    // leave behind.
    const std::vector<Case> cases{
        {"the tray icon", [](SettingsEdits& e) { e.setShowIcon(false); }, QStringLiteral("general.switches")},
        {"an application left alone", [](SettingsEdits& e) { e.changeIgnoredApp("org.example.Editor", "Editor", true); },
         QStringLiteral("ignoreCard")},
        {"fenro:// addresses", [](SettingsEdits& e) { e.setURLsOn(false); }, QStringLiteral("automationCard")},
        {"plain keys", [](SettingsEdits& e) { e.setAnyKeys(true); }, QStringLiteral("settingsFileCard")},
        {"a layout option", [](SettingsEdits& e) { e.setNotchTopOn(true); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = cards();
        c.edit(model_->edits());
        // No event loop runs in the test, so the rebuild the edit left in the queue has to be
        // delivered by hand before the cards are read again.
        QCoreApplication::sendPostedEvents();
        const auto after = cards();
        // Stops the test here on a difference, because the loop uses the indexes of the first list
        // on both.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].first, before[i].first) << "the cards keep their places";
            // The layout option names no card, so in that case the other branch is taken
            // throughout and each widget has to be the one from before.
            if (before[i].first == c.card) {
                EXPECT_TRUE(before[i].second.isNull()) << before[i].first.toStdString() << " is built again";
                EXPECT_NE(after[i].second, nullptr);
            } else {
                EXPECT_EQ(after[i].second, before[i].second) << before[i].first.toStdString() << " is kept";
            }
        }
    }
}

} // namespace
} // namespace fenro
