/*
 * Clicks through the general settings tab and its cards and checks what reaches the settings, the
 * simulated desktop and the recorded dialogs. The fixture makes one model on first use and wires
 * its dialogs to simulated panels, login items and applications, and to lambdas that note
 * questions, alerts and quits. Some tests build a single card over that model, others the whole
 * tab. An answer for a file panel has to be queued before the click or call that opens the panel.
 * After a change, a test of the whole tab calls settle() and then looks its widgets up again,
 * because the rebuild waits in the event queue and may replace them.
 */
#include "fenro/app/controls/AppChip.h"
#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/app/settings/general/AutomationCard.h"
#include "fenro/app/settings/cards/CardBox.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/app/settings/general/IgnoreCard.h"
#include "fenro/app/settings/general/ScopeMenu.h"
#include "fenro/app/settings/general/SettingsFileCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/TitleDetail.h"
#include "fenro/files/SettingsFile.h"
#include "fenro/words/Words.h"

#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"
#include "platform/sim/SimLoginItems.h"
#include "wendrix/identity/MainBundle.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/settings/SettingsRowTitle.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fenro {
namespace {

using Status = platform::LoginItemService::Status;

// The general tab over a simulated desktop, with recording panels, login items, installed
// applications and dialogs.
class GeneralTabTest : public test::ModelFixture {
protected:
    GeneralTabTest() { testing::testApp(); }
    // The tab's callbacks and its undo binding reach into this fixture, so the tab is destroyed
    // while the members they use still exist.
    ~GeneralTabTest() override { tab_.reset(); }

    // Makes the model on the first call and wires its dialogs before a card or tab can be built
    // over it. Tests take the model from here and not from make(), which would give them one
    // without the recorders.
    FenroModel& model() {
        if (!model_) {
            model_ = &make();
            // The simulations are passed by address, so what a test puts into them later, such as
            // a panel answer or a login refusal, also counts for a card or tab that is already
            // built.
            model_->dialogs.system = wendrix::SystemCalls::over({&panels, &login, nullptr, &apps}, false);
            // Counted instead of carried out, so that a click on the quit button does not end the
            // test program.
            model_->dialogs.system.quit = [this] { ++quits; };
            // The answer is read from agree at the moment of the question. A test can therefore
            // decline first and accept later with the same card.
            model_->dialogs.confirm = [this](const std::string& message, const std::string& informative, const std::string& button) {
                confirms.push_back({message, informative, button});
                return agree;
            };
            // Both lists grow by one for each alert, so an index means the same alert in each. A
            // test that clears one and compares both has to clear the other as well.
            model_->dialogs.alert = [this](const std::string& message, const std::optional<std::string>& detail) {
                alerts.push_back(message);
                alertDetails.push_back(detail);
            };
        }
        return *model_;
    }

    // The updates argument counts only on the call that makes the tab. Later calls return the same
    // tab and drop it, so a test that changes the state afterwards goes through setUpdates().
    GeneralTab& tab(wendrix::UpdatesState updates = {}) {
        if (!tab_) {
            FenroModel& m = model();
            // The note the tab writes lands in the fixture's undo member, where a test can read it
            // and run it.
            tab_ = std::make_unique<GeneralTab>(m, std::move(updates), [this] { ++accessOpens; },
                                                wendrix::Binding<std::optional<UndoNote>>::over(undo), [this] { ++logs; });
        }
        return *tab_;
    }

    // Runs the tab's pending rebuild.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    // Makes the tab if there is none yet, then searches it at any depth. The result is null when
    // nothing has that name, which is how tests check that something is absent. A pointer from
    // before a rebuild may be dangling after it, so search again after settle().
    template <typename T = QWidget>
    T* find(const char* name) {
        return tab().findChild<T*>(QString::fromLatin1(name));
    }
    // Takes the last text below the row's title as the detail, which holds while the detail is
    // created after the title. The row has to exist and to have at least one text, since neither
    // the pointer nor last() is checked.
    QString detailOf(const char* row) { return find<SwitchRow>(row)->rowTitle()->findChildren<wendrix::InkText*>().last()->text(); }

    void setIgnored(std::vector<IgnoredApp> apps) {
        model().change([&apps](FenroSettings& s) { s.ignored = std::move(apps); });
    }
    // Replaces an earlier file of the same name, which a loop over several contents relies on. The
    // stream is a temporary that closes at the end of its statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps them as given.
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A file that is missing or cannot be opened reads as an empty string, not as an error, so
    // compare with content that is not empty when the file has to be there.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Compared as a whole, so one check covers the message, the explanation and the button of a
    // question.
    struct Confirm {
        std::string message, informative, button;
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };

    platform::SimDesktopCalls panels;
    platform::SimLoginItems login;
    platform::SimInstalledApps apps;
    std::optional<UndoNote> undo;
    std::vector<Confirm> confirms;
    std::vector<std::string> alerts;
    std::vector<std::optional<std::string>> alertDetails;
    // Questions are declined unless a test sets this, so a setting replaced without consent shows
    // up as a failure.
    bool agree = false;
    int quits = 0, logs = 0, accessOpens = 0;
    // Points at the model make() returned and does not own it. Null means that the dialogs are not
    // wired yet.
    FenroModel* model_ = nullptr;
    std::unique_ptr<GeneralTab> tab_;
};

// ---- the applications left alone ----

TEST_F(GeneralTabTest, RemoveAllComesWithTheThirdApplicationAndAnEmptyListSaysSo) {
    const std::vector<IgnoredApp> three{{"org.example.A", "A", IgnoreScope::keys},
                                        {"org.example.B", "B", IgnoreScope::drag},
                                        {"org.example.C", "C", IgnoreScope::everything}};
    // Runs over the edges of both rules: the line for an empty list shows at 0 and is gone at 1,
    // and the button is missing at 2 and there at 3.
    for (std::size_t count = 0; count <= 3; ++count) {
        setIgnored({three.begin(), three.begin() + static_cast<std::ptrdiff_t>(count)});
        // A new card each round, built after the list is set, so the counts come from how a card
        // is built and not from how it follows a change.
        IgnoreCard card(model(), wendrix::Binding<std::optional<UndoNote>>::over(undo));
        EXPECT_EQ(card.removeAllButton() != nullptr, count >= 3) << count;
        EXPECT_EQ(card.findChild<QWidget*>("ignoreCard.none") != nullptr, count == 0) << count;
        EXPECT_EQ(card.findChildren<QWidget*>("scopeMenu").size(), qsizetype(count)) << "one chip each";
        if (count == 0) {
            EXPECT_EQ(card.findChild<wendrix::InkText*>("ignoreCard.none")->text(), QStringLiteral("No apps yet"));
        }
    }
}

TEST_F(GeneralTabTest, AddAppAddsThePickedEntriesKeepingScopesAndSortsByName) {
    // The drag scope differs from the keys scope that new entries get, so an entry overwritten by
    // the pick would be noticed.
    setIgnored({{"org.example.Zoo", "Zoo", IgnoreScope::drag}});
    const std::filesystem::path dir = "/usr/share/applications";
    apps.entries[dir / "org.example.Zoo.desktop"] = {"org.example.Zoo", "Zoo Renamed", {}};
    apps.entries[dir / "org.example.Mail.desktop"] = {"org.example.Mail", "Mail", {}};
    apps.entries[dir / "org.example.Editor.desktop"] = {"org.example.Editor", "Editor", {}};
    apps.entries[dir / "org.example.Browser.desktop"] = {"org.example.Browser", "Browser", {}};
    // Five files are picked and four entries result. Zoo is already listed and stays as it was,
    // although its file now says Zoo Renamed. The broken file has no entry in the simulation and
    // is skipped. Mail, Editor and Browser are new. The picks are out of name order, so the sorted
    // result cannot come from the order of picking.
    panels.openAnswers.push_back({dir / "org.example.Zoo.desktop", dir / "org.example.Mail.desktop", dir / "broken.desktop",
                                  dir / "org.example.Editor.desktop", dir / "org.example.Browser.desktop"});

    IgnoreCard card(model(), wendrix::Binding<std::optional<UndoNote>>::over(undo));
    card.addButton()->click();
    EXPECT_EQ(model().settings().ignored, (std::vector<IgnoredApp>{{"org.example.Browser", "Browser", IgnoreScope::keys},
                                                                   {"org.example.Editor", "Editor", IgnoreScope::keys},
                                                                   {"org.example.Mail", "Mail", IgnoreScope::keys},
                                                                   {"org.example.Zoo", "Zoo", IgnoreScope::drag}}))
        << "a listed application keeps its name and scope";
    ASSERT_EQ(panels.openAsks.size(), 1u);
    EXPECT_EQ(panels.openAsks[0].prompt, "Add App");
    EXPECT_FALSE(undo) << "adding shows no undo line";

    // The one queued answer is used up, so this panel returns as if it was cancelled.
    card.addButton()->click();
    EXPECT_EQ(model().settings().ignored.size(), 4u) << "a cancelled panel changes nothing";
}

TEST_F(GeneralTabTest, RemoveAllPutsItsNoteOnTheUndoLineAndTheUndoBringsEveryScopeBack) {
    // Three different scopes, so that an undo which brought the applications back with one common
    // scope would fail the last check.
    const std::vector<IgnoredApp> before{{"org.example.A", "A", IgnoreScope::keys},
                                         {"org.example.B", "B", IgnoreScope::drag},
                                         {"org.example.C", "C", IgnoreScope::everything}};
    setIgnored(before);
    IgnoreCard card(model(), wendrix::Binding<std::optional<UndoNote>>::over(undo));
    card.removeAllButton()->click();
    EXPECT_TRUE(model().settings().ignored.empty());
    // Stops the test if there is no note, because the next lines read it.
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->text, "Took 3 apps off the ignore list.");
    // Runs the note's own action directly, as a click on the undo line would need the whole tab.
    // The list has to come back equal in order, names and scopes.
    undo->undo();
    EXPECT_EQ(model().settings().ignored, before);
}

TEST_F(GeneralTabTest, AChipNamesItsScopeChangesItAndRemovesItsApplication) {
    setIgnored({{"org.example.Foo", "Foo", IgnoreScope::keys}, {"org.example.Bar", "Bar", IgnoreScope::drag}});
    IgnoreCard card(model(), wendrix::Binding<std::optional<UndoNote>>::over(undo));
    // A chip carries its application's identifier as its object name, which is how the right one
    // is found among several.
    auto* chip = card.findChild<QWidget*>("org.example.Foo");
    ASSERT_NE(chip, nullptr);
    auto* scope = dynamic_cast<ScopeMenu*>(chip->findChild<QWidget*>("scopeMenu"));
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->accessibleName(), QStringLiteral("What to leave alone in Foo"));
    EXPECT_EQ(scope->accessibleDescription(), QStringLiteral("Keys only"));

    // The menu is made without being opened, so its entries can be read and triggered while no
    // popup waits for the user.
    QMenu* menu = scope->makeMenu();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Keys only"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Keys and dragging"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Everything"));
    // The check mark has to agree with the stored scope: Foo starts with keys, which is the first
    // entry.
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[2]->isChecked());
    // Foo goes from keys to everything while Bar keeps its scope. The list started out of name
    // order, with Foo before Bar, and stays so: changing a scope does not sort it the way adding
    // does.
    items[2]->trigger();
    EXPECT_EQ(model().settings().ignored,
              (std::vector<IgnoredApp>{{"org.example.Foo", "Foo", IgnoreScope::everything}, {"org.example.Bar", "Bar", IgnoreScope::drag}}));

    // Uses the chip found before the scope change, so that change must not have destroyed it by
    // now. The removal goes by application and leaves Bar alone.
    chip->findChild<QAbstractButton*>("appChip.remove")->click();
    EXPECT_EQ(model().settings().ignored, (std::vector<IgnoredApp>{{"org.example.Bar", "Bar", IgnoreScope::drag}}));
    EXPECT_FALSE(undo) << "one removal shows no undo line";
}

// ---- the settings file ----

TEST(SettingsFileCardVersion, TheExportNamesTheShortVersionOrAQuestionMark) {
    using wendrix::json::Json;
    EXPECT_EQ(SettingsFileCard::exportVersion(Json{{"CFBundleShortVersionString", "2.3"}}), "2.3");
    // Only a string counts as a version. The number 2 is not turned into text, and an array, which
    // has no keys at all, also has to give the question mark instead of an exception.
    EXPECT_EQ(SettingsFileCard::exportVersion(Json{{"CFBundleShortVersionString", 2}}), "?");
    EXPECT_EQ(SettingsFileCard::exportVersion(Json::object()), "?");
    EXPECT_EQ(SettingsFileCard::exportVersion(Json::array()), "?");
}

// The card names the folder a dropped-in file is read from by its path, not as "the support folder".
TEST_F(GeneralTabTest, TheSettingsFileCardNamesTheSupportFolderByItsPath) {
    SettingsFileCard card(model());
    // Hides the fixture's own folder for the rest of this test. The path meant here is the
    // application folder the model works with.
    const std::string folder = model().context().folders().app.string();
    // With an empty path, the search below would look for the bare words after it and prove
    // nothing about the folder.
    ASSERT_FALSE(folder.empty());
    auto* header = card.findChild<TitleDetail*>();
    ASSERT_NE(header, nullptr);
    const std::string detail = header->detailText()->text().toStdString();
    EXPECT_EQ(detail, Words::fileDetail(folder));
    EXPECT_NE(detail.find(folder + " is read once"), std::string::npos) << detail;
    EXPECT_EQ(detail.find("support folder"), std::string::npos) << detail;
}

TEST_F(GeneralTabTest, AnExportedFileImportedAgainChangesNothingAndAsksNothing) {
    // Nothing in the test makes the out folder, so the export has to create the missing parent
    // folder of the chosen place.
    const auto file = folder / "out" / "FenroSettings.json";
    panels.saveAnswers.push_back(file);
    SettingsFileCard card(model());
    card.findChild<QAbstractButton*>("settingsFileCard.export")->click();
    ASSERT_EQ(panels.saveAsks.size(), 1u);
    // The drop-in file's own name, in the user's documents folder.
    EXPECT_EQ(panels.saveAsks[0], (wendrix::SaveAsk{"FenroSettings.json", {"application/json"}, SettingsFileCard::exportFolder()}));
    const std::string bytes = read(file);
    // Compared byte by byte with a fresh encoding of the current settings, so the layout of the
    // file is checked along with its values.
    EXPECT_EQ(bytes, SettingsFile::encode(model().settings(), SettingsFileCard::exportVersion(wendrix::MainBundle::info())));
    EXPECT_TRUE(alerts.empty()) << "success says nothing";

    // The file holds the settings in use, so the import finds no difference and ends at the alert,
    // before the question whether to replace anything.
    panels.openAnswers.push_back({file});
    card.findChild<QAbstractButton*>("settingsFileCard.import")->click();
    EXPECT_EQ(alerts, std::vector<std::string>{"This file has the settings you have now."});
    EXPECT_TRUE(confirms.empty());
}

// The export starts in the documents folder the user's folders file names, and in the home folder
// while that folder is not there (never in the folder the program was started from).
TEST_F(GeneralTabTest, TheExportStartsInTheUsersDocumentsFolder) {
    const auto home = folder / "home";
    const auto config = folder / "home-config";
    std::filesystem::create_directories(config);
    {
        // The stream lives in a block of its own, so that it is closed and the line is in the file
        // before exportFolder() looks for it.
        std::ofstream dirs(config / "user-dirs.dirs");
        dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    }
    // The environment belongs to the whole process, so the old values are kept here and written
    // back before the checks, for the tests that run afterwards.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    std::filesystem::create_directories(home);
    // The same call gives two answers: home while Papers is missing, and home/Papers once it
    // exists. The folder is therefore looked up at each call and not remembered, and $HOME in the
    // file stands for the value set above.
    const auto before = SettingsFileCard::exportFolder();
    std::filesystem::create_directories(home / "Papers");
    const auto after = SettingsFileCard::exportFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(before, home);
    EXPECT_EQ(after, home / "Papers");
}

// The rows also fix which check comes first. A file with version 7 and no settings key is said to
// be no settings file, not a newer one, so the key matters before the version. Version 2 with a
// settings key is the one called newer. Only the files that cannot be read or parsed carry a
// detail.
TEST_F(GeneralTabTest, ARefusedOrUnreadableFileShowsItsAlertAndChangesNothing) {
    // A damaged file's alert names the file and what reading it found.
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // none: the file cannot be read
        std::string alert;
        std::optional<std::string> detail;
    } cases[] = {
        {"newer", R"({"settings": {}, "version": 2})", "This file is from a newer Fenro. Update Fenro, then import it.", std::nullopt},
        {"no settings key", R"({"version": 1, "app": "1.0"})", "This isn't a Fenro settings file. Nothing was changed.", std::nullopt},
        {"no settings key, newer", R"({"version": 7})", "This isn't a Fenro settings file. Nothing was changed.", std::nullopt},
        {"not JSON", "{settings", "“file.json” can't be read. Nothing was changed.", "It isn't JSON."},
        {"an array", "[1, 2]", "“file.json” can't be read. Nothing was changed.", "It isn't a JSON object."},
        {"settings not an object", R"({"settings": [1]})", "“file.json” can't be read. Nothing was changed.",
         "Its settings aren't a JSON object."},
        {"unreadable", std::nullopt, "“no such file.json” can't be read. Nothing was changed.", "It can't be opened."},
    };
    // One card goes through all the rows, so a refused file must not leave anything behind that
    // disturbs the next import.
    SettingsFileCard card(model());
    const FenroSettings before = model().settings();
    for (const auto& c : cases) {
        // Each row expects exactly one alert, so what the row before it left has to go first.
        alerts.clear();
        alertDetails.clear();
        // The contents share one name and overwrite each other. The row without bytes uses a name
        // that is never written, so opening the file fails.
        const auto path = c.bytes ? write("file.json", *c.bytes) : folder / "no such file.json";
        panels.openAnswers.push_back({path});
        card.importFile();
        EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.what;
        EXPECT_EQ(alertDetails, std::vector<std::optional<std::string>>{c.detail}) << c.what;
        // This list is not cleared between rows, so it shows that no question was asked in this
        // row or an earlier one.
        EXPECT_TRUE(confirms.empty()) << c.what;
        EXPECT_EQ(model().settings(), before) << c.what;
    }
    ASSERT_FALSE(panels.openAsks.empty());
    EXPECT_EQ(panels.openAsks[0], Dialogs::applicationAsk(false));
}

TEST_F(GeneralTabTest, ImportAsksWithTheChangedSectionsAndReplacesOnlyWhenAgreed) {
    // Starts from a copy of the current settings, so the file differs by just the edits below: two
    // shortcuts cleared and one application added. These are the 2 and the 1 in the question, and
    // sections without a change are not named there.
    FenroSettings other = model().settings();
    other.setShortcut(Command::leftHalf, std::nullopt);
    other.setShortcut(Command::rightHalf, std::nullopt);
    other.ignoreApp(IgnoredApp{"org.example.Mail", "Mail", IgnoreScope::keys});
    const auto path = write("other.json", SettingsFile::encode(other, "1.0"));
    const FenroSettings before = model().settings();
    SettingsFileCard card(model());

    // Each import uses up one answer, so the same path is queued again for the second try.
    panels.openAnswers.push_back({path});
    card.importFile();
    const Confirm asked{"Replace your settings with this file?", "Changes shortcuts: 2, ignored apps: 1.", "Replace"};
    EXPECT_EQ(confirms, std::vector<Confirm>{asked});
    // agree is still false here, so the question was asked and the settings have to be untouched.
    EXPECT_EQ(model().settings(), before) << "declined";

    agree = true;
    panels.openAnswers.push_back({path});
    card.importFile();
    EXPECT_EQ(model().settings().ignored, other.ignored);
    // Clearing a shortcut counts as a change from the default, so this shows that the file's
    // shortcuts arrived together with its ignore list.
    EXPECT_FALSE(model().settings().shortcutIsDefault(Command::leftHalf));
    EXPECT_TRUE(alerts.empty());
}

// An import agreed to that cannot be saved (a plain file where the application folder should be)
// stays in effect and says it could not be saved, rather than passing for done.
TEST_F(GeneralTabTest, AnImportThatCannotBeSavedSaysSo) {
    FenroSettings other = model().settings();
    other.setShortcut(Command::leftHalf, std::nullopt);
    const auto path = write("other.json", SettingsFile::encode(other, "1.0"));
    SettingsFileCard card(model());
    // The parent of the application folder is made first so that the file has a place to stand.
    // Then the folder gives way to a plain file of the same name. Saving needs a folder there, so
    // it fails while reading the import file still works.
    std::filesystem::create_directories(settingsFile().parent_path().parent_path());
    std::filesystem::remove_all(settingsFile().parent_path());
    std::ofstream(settingsFile().parent_path()) << "x";

    agree = true;
    panels.openAnswers.push_back({path});
    card.importFile();
    // Stops the test without a failure to read, because the next line takes its reason from it.
    ASSERT_TRUE(model().saveFailure());
    EXPECT_EQ(alerts, std::vector<std::string>{Words::fileImportNotSaved(model().saveFailure()->reason, "Fenro")});
    EXPECT_FALSE(model().settings().shortcutIsDefault(Command::leftHalf)) << "in effect all the same";
    // Matched by its beginning, since what follows the colon is the reason and depends on the
    // system.
    EXPECT_EQ(countStarting("settings imported from other.json but not saved: "), 1);
    std::filesystem::remove(settingsFile().parent_path());
}

TEST_F(GeneralTabTest, ResetEverythingAsksFirstAndTheSwitchAllowsPlainKeys) {
    setIgnored({{"org.example.A", "A", IgnoreScope::keys}});
    SettingsFileCard card(model());
    // The click goes the whole way from the button through the question. It is declined, so the
    // one ignored application has to be there afterwards.
    card.findChild<QAbstractButton*>("settingsFileCard.reset")->click();
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0], (Confirm{"Put every Fenro setting back to how it started?",
                                    "Shortcuts, layouts, displays, windows, mouse and the ignore list.", "Reset Everything"}));
    EXPECT_EQ(model().settings().ignored.size(), 1u) << "declined";
    agree = true;
    card.resetEverything();
    // The whole settings are compared, not just the ignore list the test filled, so a section left
    // out of the reset would show if it differed from the defaults.
    EXPECT_EQ(model().settings(), FenroSettings::defaults());
    EXPECT_EQ(countStarting("settings reset"), 1) << "one line for one reset";

    auto* anyKeys = card.findChild<SwitchRow*>("settingsFileCard.anyKeys");
    ASSERT_NE(anyKeys, nullptr);
    // Has to be off first, so that the click is a step from off to on and the last check sees a
    // real change.
    EXPECT_FALSE(anyKeys->glowSwitch()->isChecked());
    anyKeys->glowSwitch()->click();
    EXPECT_TRUE(model().settings().anyKeys);
}

TEST_F(GeneralTabTest, AFailedExportAlertsAndLeavesTheFileThereAsItWas) {
    // The chosen place lies under a file, so no folder can be made for it.
    const auto blocker = write("blocker", "kept");
    panels.saveAnswers.push_back(blocker / "Fenro Settings.json");
    SettingsFileCard card(model());
    // One answer was queued and this call uses it up, so the second export below meets a cancelled
    // panel.
    card.exportFile();
    EXPECT_EQ(alerts, std::vector<std::string>{"The file couldn't be saved there."});
    // The file in the way has to survive: the failed export must neither replace it with a folder
    // nor empty it.
    EXPECT_EQ(read(blocker), "kept");

    alerts.clear();
    card.exportFile();
    EXPECT_TRUE(alerts.empty()) << "a cancelled save panel does nothing";
}

// ---- fenro:// callers ----

TEST_F(GeneralTabTest, AllowedCallersShowAsChipsWhateverTheSwitchSays) {
    // With nothing to look the name up in, the identifier itself is the name. The chip of the
    // application that is gone shows the same fallback further down.
    EXPECT_EQ(AutomationCard::displayName({}, "org.example.Launcher"), "org.example.Launcher");
    apps.add("org.example.Launcher", "Launcher");
    {
        // Built while no caller is allowed yet, and destroyed before the second card, which is
        // built from the changed settings.
        AutomationCard card(model());
        EXPECT_NE(card.findChild<SwitchRow*>("automationCard.urls"), nullptr);
        EXPECT_EQ(card.findChild<QWidget*>("automationCard.allowed"), nullptr) << "only the switch";
        EXPECT_EQ(card.findChild<QWidget*>("automationCard.chips"), nullptr);
    }
    model().change([](FenroSettings& s) {
        // Addresses are turned off and callers allowed in one change, so the chips that show below
        // cannot depend on the switch.
        s.automation.urlsOn = false;
        // Only the first of the two is known to the simulated applications. That gives one chip
        // with a proper name and one that falls back to its identifier and finds no icon.
        s.automation.allowed = {"org.example.Launcher", "org.example.Gone"};
    });
    AutomationCard card(model());
    EXPECT_FALSE(card.findChild<SwitchRow*>("automationCard.urls")->glowSwitch()->isChecked());
    EXPECT_EQ(card.findChild<wendrix::InkText*>("automationCard.allowed")->text(), QStringLiteral("Allowed"));
    auto* known = card.findChild<QWidget*>("org.example.Launcher");
    auto* gone = card.findChild<QWidget*>("org.example.Gone");
    ASSERT_NE(known, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(known->findChild<wendrix::InkText*>("appChip.name")->text(), QStringLiteral("Launcher"));
    EXPECT_EQ(gone->findChild<wendrix::InkText*>("appChip.name")->text(), QStringLiteral("org.example.Gone"));
    EXPECT_FALSE(dynamic_cast<AppChip*>(gone)->icon()->found()) << "drawn as app.dashed";

    // A caller that is no longer installed can still be removed, and the other one stays on the
    // list.
    gone->findChild<QAbstractButton*>("appChip.remove")->click();
    EXPECT_EQ(model().settings().automation.allowed, std::vector<std::string>{"org.example.Launcher"});
}

TEST_F(GeneralTabTest, RemovingTheLastCallerTakesTheCaptionAway) {
    model().change([](FenroSettings& s) { s.automation.allowed = {"org.example.Launcher"}; });
    tab();
    // The caption has to be there first. Otherwise its absence at the end would prove nothing.
    ASSERT_NE(find("automationCard.allowed"), nullptr);
    // The click changes the settings, but the rebuild waits in the event queue, so the chip is not
    // destroyed in the middle of its own button's click. The old widgets can be found until
    // settle() has run.
    find("org.example.Launcher")->findChild<QAbstractButton*>("appChip.remove")->click();
    settle();
    EXPECT_EQ(find("automationCard.allowed"), nullptr);
    EXPECT_EQ(find("automationCard.chips"), nullptr);
}

// ---- the tab ----

TEST_F(GeneralTabTest, TheWarningAboutOtherWindowManagersLeadsTheLeftColumnWhileTheyRun) {
    tab();
    QLayout* left = tab().columns()->leftColumn()->layout();
    // Before another window manager runs, the switches lead the column. The warning has to push
    // them down by one and not replace them.
    EXPECT_EQ(left->itemAt(0)->widget()->objectName(), QStringLiteral("general.switches"));
    // The first argument is what the check recognises, the second is the name the warning shows.
    const auto foo = desktop.addApp("quicktile", "Foo");
    desktop.addApp("cortile", "Bar");
    // Starting the applications alone does not put the warning up within this test: the model is
    // told to look, and settle() then builds the card.
    model().checkOtherManagers();
    settle();
    // Read again after the rebuild instead of relying on the layout from before it.
    left = tab().columns()->leftColumn()->layout();
    EXPECT_EQ(left->itemAt(0)->widget()->objectName(), QStringLiteral("general.otherManagers"));
    EXPECT_EQ(find<wendrix::InkText>("general.otherManagers.text")->text(),
              QStringLiteral("Foo and Bar also moves windows with shortcuts. If both have the same keys, both react. Give one "
                             "of them other keys, or quit it."));
    std::vector<QString> order;
    for (int i = 0; i < left->count(); ++i) order.push_back(left->itemAt(i)->widget()->objectName());
    // The exact order of the whole column, so a card that is missing, doubled or misplaced fails
    // here too.
    EXPECT_EQ(order, (std::vector<QString>{"general.otherManagers", "general.switches", "general.access", "ignoreCard"}));
    QLayout* right = tab().columns()->rightColumn()->layout();
    order.clear();
    for (int i = 0; i < right->count(); ++i) order.push_back(right->itemAt(i)->widget()->objectName());
    EXPECT_EQ(order, (std::vector<QString>{"automationCard", "settingsFileCard", "general.updates"}));
    desktop.quit(foo);
}

TEST_F(GeneralTabTest, OpenAtLoginFollowsWhatTheSystemReportsAndKeepsAFailureUntilAChangeWorks) {
    // An entry that still waits for approval counts as switched on. The switch is checked and the
    // detail tells the user what is left to do.
    login.items[std::string(platform::LoginItemService::mainApp)] = Status::requiresApproval;
    tab();
    EXPECT_TRUE(find<SwitchRow>("general.login")->glowSwitch()->isChecked());
    EXPECT_EQ(detailOf("general.login"), QStringLiteral("Let it start in your desktop's startup applications."));

    // From here on changes are refused. The click asks for off, the system still reports the old
    // status, and so the switch goes back to on with the failure as its detail.
    login.refusal = platform::LoginItemService::Error{"denied"};
    find<SwitchRow>("general.login")->glowSwitch()->click();
    settle();
    const QString failed = QStringLiteral("Couldn't change this. Try again, or add it to your desktop's startup applications.");
    EXPECT_EQ(detailOf("general.login"), failed);
    EXPECT_TRUE(find<SwitchRow>("general.login")->glowSwitch()->isChecked()) << "still what the system says";
    EXPECT_EQ(tab().loginError(), failed);

    // The failure stays until a change succeeds. Once the refusal is lifted, setLogin(false)
    // works, the status becomes off and the detail returns to its usual text.
    login.refusal.reset();
    tab().setLogin(false);
    settle();
    EXPECT_EQ(tab().login(), wendrix::LoginItem::Status::off);
    EXPECT_FALSE(find<SwitchRow>("general.login")->glowSwitch()->isChecked());
    EXPECT_EQ(detailOf("general.login"), QStringLiteral("So the shortcuts work from the moment you sign in."));
}

TEST_F(GeneralTabTest, TheIconSwitchSaysHowToComeBack) {
    tab();
    EXPECT_EQ(detailOf("general.icon"), QStringLiteral("Click the icon for the layout picker."));
    // The detail depends on the switch: with the icon shown it explains the icon, with the icon
    // hidden it explains how to get back to this tab.
    find<SwitchRow>("general.icon")->glowSwitch()->click();
    settle();
    EXPECT_FALSE(model().settings().showIcon);
    EXPECT_EQ(detailOf("general.icon"),
              QStringLiteral("The shortcuts keep working. To come back here, start Fenro again from your applications menu."));
}

TEST_F(GeneralTabTest, TheAccessibilityCardFollowsThePermissionWhileShown) {
    // Shown first, because the test is about what the card follows while it is on screen.
    tab().show();
    EXPECT_NE(find("general.access.on"), nullptr);
    EXPECT_EQ(find<TitleDetail>("general.access.title")->detailText()->text(), QStringLiteral("On. The shortcuts move windows."));
    EXPECT_EQ(find<TitleDetail>("general.access.title")->titleText()->text(), QStringLiteral("Openbox")) << "the window manager that answers";
    EXPECT_EQ(find("general.access.open"), nullptr);

    // The simulated desktop changes silently, so the model has to ask for the presence again
    // before settle() can build the card in its new state.
    desktop.setWindowManagerPresent(false);
    model().managerPresence().refresh();
    settle();
    EXPECT_NE(find("general.access.off"), nullptr);
    EXPECT_EQ(find<TitleDetail>("general.access.title")->detailText()->text(),
              QStringLiteral("Off. The shortcuts do nothing until it is on."));
    // The button exists only in the off state: it was absent while the access was on.
    ASSERT_NE(find<QAbstractButton>("general.access.open"), nullptr);
    find<QAbstractButton>("general.access.open")->click();
    EXPECT_EQ(accessOpens, 1);

    // With no window manager answering, the card is named after what is missing.
    desktop.setWindowManagerName(std::nullopt);
    // Presence and name are read by separate calls. The refresh above took in the first, and this
    // one takes in the second, so the title changes only now.
    model().readWindowManager();
    settle();
    EXPECT_EQ(find<TitleDetail>("general.access.title")->titleText()->text(), QStringLiteral("Window manager"));
    EXPECT_EQ(find<QAbstractButton>("general.access.open")->text(), QStringLiteral("See What's Missing"));
}

TEST_F(GeneralTabTest, UpdatesShowLogAndQuit) {
    int checks = 0;
    // Has to be the first call of tab() in this test, since the state is ignored once the tab
    // exists.
    tab(wendrix::UpdatesState{false, false, [&checks] { ++checks; }});
    // No updater of its own: the package manager updates it, and no button stands there doing nothing.
    EXPECT_EQ(find<TitleDetail>("general.updates.title")->detailText()->text().toStdString(), Words::updatesByPackages("Fenro"));
    // isVisibleTo() asks whether the button would show if the tab did. The tab is never shown
    // here, so isVisible() would be false for a button that is not hidden as well.
    EXPECT_FALSE(find<QAbstractButton>("general.updates.check")->isVisibleTo(&tab()));

    // Replaces the flags and the callback together. The button is looked up again below, after
    // settle(), because the rebuild may have made a new one.
    tab().setUpdates(wendrix::UpdatesState{true, true, [&checks] { ++checks; }});
    settle();
    EXPECT_EQ(find<TitleDetail>("general.updates.title")->detailText()->text(),
              QStringLiteral("Checks once a day and asks before installing."));
    EXPECT_TRUE(find<QAbstractButton>("general.updates.check")->isVisibleTo(&tab()));
    find<QAbstractButton>("general.updates.check")->click();
    EXPECT_EQ(checks, 1);

    find<QAbstractButton>("general.showLog")->click();
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(find<QAbstractButton>("general.quit")->text(), QStringLiteral("Quit Fenro"));
    find<QAbstractButton>("general.quit")->click();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(confirms.empty()) << "no question before quitting";
}

TEST_F(GeneralTabTest, TheColumnsTakeTheHeightTheirWidthCallsForSoNoCardIsCut) {
    GeneralTab& t = tab();
    // A fixed width decides where the texts wrap, and the height leaves the columns room to grow
    // as far as that wrapping needs.
    t.resize(924, 1200);
    t.show();
    // Lets the layout settle after show(), so that the sizes read below are the final ones.
    QCoreApplication::processEvents();
    const int width = t.columns()->width();
    // Wrapped text needs more height the narrower it gets, so the right height is the one for the
    // width the columns really have.
    EXPECT_EQ(t.columns()->height(), t.columns()->heightForWidth(width));
    EXPECT_GT(t.columns()->height(), t.columns()->sizeHint().height()) << "the unwrapped size would be too short";
    for (const char* name : {"general.quit", "ignoreCard.add", "settingsFileCard.anyKeys"}) {
        QWidget* w = find(name);
        // The columns' geometry is given in the coordinates of their parent, so the widget's
        // corner is mapped into the tab before the two are compared. contains() needs the whole
        // rectangle inside, so a widget cut off at the bottom fails.
        const QRect inTab(w->mapTo(&t, QPoint(0, 0)), w->size());
        EXPECT_TRUE(t.columns()->geometry().contains(inTab)) << name;
    }
}

} // namespace
} // namespace fenro
