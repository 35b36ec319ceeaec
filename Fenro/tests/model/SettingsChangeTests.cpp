/*
 * Drives a model through edits and checks three things together: the settings in force, the file
 * on disk and the lines it logs. A change takes effect in memory first and is then saved, at once
 * or after a settling wait, and a failed save leaves the change in force and starts a retry timer.
 * The tests own the clock through `queue`, so waits and retries happen only when a test advances
 * it. Saving is broken by putting a plain file where the settings folder belongs and mended by
 * removing it. Later tests cover the edits whose returned note can undo them, sometimes after
 * other edits have come in between.
 */
#include "ModelFixture.h"

#include <fstream>

#include <sys/stat.h>

namespace fenro::test {
namespace {

using Changes = ModelFixture;

// Loads through a store of its own, so the result comes from the bytes on disk and not from the
// model's memory. Callers that need a file assert on the optional before looking inside it.
std::optional<FenroSettings> readBack(const std::filesystem::path& file) {
    return wendrix::JSONFileStore<FenroSettings>(file, "test").load();
}

TEST_F(Changes, AFailedSaveIsLoggedAndPublishedAndTheNextSaveCarriesEveryEdit) {
    auto& m = make();
    // A plain file where the application folder should be makes every save fail.
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // first edit tries to save.
    std::ofstream(settingsFile().parent_path()) << "x";

    m.edits().setShowIcon(false);
    // Matched by its start only, since the reason that follows the prefix comes from the failure
    // itself.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("settings not saved: "); }),
              1);
    EXPECT_TRUE(m.unsaved());
    // The failed save does not roll the edit back; memory is now ahead of the disk.
    EXPECT_FALSE(m.settings().showIcon);

    std::filesystem::remove(settingsFile().parent_path());
    // This edit touches only `anyKeys`. Finding `showIcon` false in the file as well shows that a
    // save writes the whole settings in force, not just the latest edit.
    m.change([](FenroSettings& s) { s.anyKeys = true; });
    EXPECT_FALSE(m.unsaved());
    const auto saved = readBack(settingsFile());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->showIcon);
    EXPECT_TRUE(saved->anyKeys);
}

// While saving fails the settings in force are tried again on the main queue's timer until the
// disk takes them, without the user changing anything more; a retry logs a reason only once.
TEST_F(Changes, AFailedSaveIsTriedAgainOnATimerUntilItSaves) {
    auto& m = make();
    std::filesystem::create_directories(folder);
    std::ofstream(settingsFile().parent_path()) << "x";

    m.edits().setShowIcon(false);
    ASSERT_TRUE(m.saveFailure());
    EXPECT_EQ(m.saveFailure()->file, settingsFile());
    EXPECT_FALSE(m.saveFailure()->reason.empty());
    // Long enough for three retry periods while the folder is still blocked, so the single log
    // line is not just a matter of no retry having come due.
    queue.advance(3 * FenroModel::saveRetrySeconds);
    EXPECT_EQ(countStarting("settings not saved: "), 1) << "a retry with the same reason logs nothing more";
    EXPECT_TRUE(m.unsaved());

    std::filesystem::remove(settingsFile().parent_path());
    // One further period must be enough after the disk is back: the retry goes on at the same
    // interval and needs no new edit to start it.
    queue.advance(FenroModel::saveRetrySeconds);
    EXPECT_FALSE(m.unsaved());
    EXPECT_FALSE(m.saveFailure());
    EXPECT_EQ(count("settings saved after a failed save"), 1);
    const auto saved = readBack(settingsFile());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->showIcon);
    EXPECT_EQ(queue.waiting(), 0u) << "no retry is left once the settings are saved";
}

// Quitting with settings not on disk tries once more: the log names what is lost when that
// fails too, and says the settings were saved when it works.
TEST_F(Changes, QuitTriesOnceMoreAndLogsWhatIsLost) {
    struct Case {
        bool diskBack;
        std::string line;
    };
    for (const Case& c : {Case{false, "settings not saved at quit: "}, Case{true, "settings saved at quit after a failed save"}}) {
        SCOPED_TRACE(c.line);
        // The first case leaves its plain file in place, so the folder is emptied before the next
        // model is made.
        std::filesystem::remove_all(folder);
        // The comma makes the old model go before `make` builds the next one; `m` binds to the new
        // model.
        auto& m = (model.reset(), make());
        std::filesystem::create_directories(folder);
        std::ofstream(settingsFile().parent_path()) << "x";
        m.edits().setShowIcon(false);
        m.change([](FenroSettings& s) { s.anyKeys = true; });
        if (c.diskBack) std::filesystem::remove(settingsFile().parent_path());
        // Drops what the two failed edits logged, so the lines counted below come from `stop`
        // alone.
        lines.clear();
        m.stop();
        EXPECT_EQ(countStarting(c.line), 1) << ::testing::PrintToString(lines);
        if (!c.diskBack) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(c.line); });
            ASSERT_NE(line, lines.end());
            // The two unsaved edits, `showIcon` and `anyKeys`, are counted together under "other",
            // which gives 2.
            EXPECT_TRUE(line->ends_with("; lost: other 2")) << *line;
            EXPECT_TRUE(m.unsaved());
        } else {
            EXPECT_FALSE(m.unsaved());
            EXPECT_TRUE(readBack(settingsFile()).has_value());
        }
        // After `stop` no retry may stay queued, whether the last attempt worked or not.
        EXPECT_EQ(queue.waiting(), 0u);
    }
}

// The keys are registered again only when a binding changed (see the shortcut tests).
TEST_F(Changes, EveryChangeSavesEvenWhenNothingChangedButRegistersNoKeys) {
    auto& m = make();
    m.start();
    // Starting registers the keys, so those calls are cleared first and whatever is left must come
    // from the change.
    service.clearCalls();
    m.change([](FenroSettings&) {});
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(service.calls().empty());

    // A second model reads the file the empty change wrote; equality with the defaults shows that
    // saving and loading altered nothing.
    auto& again = (model.reset(), make());
    EXPECT_EQ(again.settings(), FenroSettings::defaults());
}

// Each save writes a new file and moves it over the old one: a new inode is a new save.
struct Writes {
    std::filesystem::path file;
    // Zero stands for no file seen yet, so the first sighting counts as a save. Resetting only
    // `count` keeps the inode, and a file already counted is not counted again.
    ino_t last = 0;
    int count = 0;
    void look() {
        struct stat info {};
        // A missing file is no save. Two saves between two looks would count as one, which is why
        // the tests look after every step.
        if (::stat(file.c_str(), &info) != 0 || info.st_ino == last) return;
        last = info.st_ino;
        ++count;
    }
};

// A run of small steps (a slider's drag) is applied at every step and written once the steps
// stop; a drag that goes on is written at the longest wait, not at every step.
TEST_F(Changes, SettlingChangesApplyAtOnceAndAreSavedWhenTheyStop) {
    auto& m = make();
    Writes writes{settingsFile()};
    // Ten steps of a quarter wait add up to 2.5 settling waits. Nothing is written only because
    // each change starts the wait anew, and because the whole run stays below
    // `settleLongestSeconds`.
    for (int step = 1; step <= 10; ++step) {
        m.change([step](FenroSettings& s) { s.layout.gap = step; }, FenroModel::Saving::settles);
        EXPECT_EQ(m.settings().layout.gap, step) << "applied at once";
        queue.advance(FenroModel::settleSeconds / 4);
        writes.look();
    }
    EXPECT_EQ(writes.count, 0) << "nothing written while the steps go on";
    EXPECT_TRUE(m.settling());
    // One full settling wait without a change lets the save through, and it carries only the last
    // step, 10.
    queue.advance(FenroModel::settleSeconds);
    writes.look();
    EXPECT_EQ(writes.count, 1);
    EXPECT_FALSE(m.settling());
    EXPECT_EQ(queue.waiting(), 0u) << "no timer left once saved";
    ASSERT_TRUE(readBack(settingsFile()));
    EXPECT_EQ(readBack(settingsFile())->layout.gap, 10);

    // Three seconds of steps, ten a second: written at the longest waits and once after.
    writes.count = 0;
    for (int step = 0; step < 30; ++step) {
        m.change([step](FenroSettings& s) { s.layout.gap = step; }, FenroModel::Saving::settles);
        queue.advance(0.1);
        writes.look();
    }
    // Lets a change still pending after the last step, with gap 29, reach the disk before the
    // final look.
    queue.advance(FenroModel::settleLongestSeconds);
    writes.look();
    // A write at each step would give about 30, and a wait that every step could put off would
    // give 1. Three or four means the longest wait cut in during the run.
    EXPECT_GE(writes.count, 3);
    EXPECT_LE(writes.count, 4);
    EXPECT_EQ(readBack(settingsFile())->layout.gap, 29);
}

// Whatever reads the file back, and the quit, finds a settling change written: a save asked for
// now, an edit saved at once, and the stop at quit each carry it.
TEST_F(Changes, ASettlingChangeIsWrittenByTheNextSaveAndAtQuit) {
    struct Case {
        const char* what;
        std::function<void(FenroModel&)> then;
    };
    const std::vector<Case> cases{
        {"saveNow", [](FenroModel& m) { m.saveNow(); }},
        {"an edit saved at once", [](FenroModel& m) { m.edits().setShowIcon(false); }},
        {"quit", [](FenroModel& m) { m.stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        auto& m = (model.reset(), make());
        m.change([](FenroSettings& s) { s.layout.gap = 7; }, FenroModel::Saving::settles);
        // The folder was emptied above, so a missing file here proves that the write found later
        // comes from `then` and not from the change itself.
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));
        c.then(m);
        const auto saved = readBack(settingsFile());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->layout.gap, 7);
        EXPECT_FALSE(m.settling());
        // The early save must also cancel the settling timer, or the same settings would be
        // written again later.
        EXPECT_EQ(queue.waiting(), 0u);
    }
}

// A settling change whose save fails reports it as any other: logged once, published, retried.
TEST_F(Changes, ASettlingChangeThatCannotBeSavedIsReportedAndTriedAgain) {
    auto& m = make();
    std::filesystem::create_directories(folder);
    std::ofstream(settingsFile().parent_path()) << "x";
    m.change([](FenroSettings& s) { s.layout.gap = 9; }, FenroModel::Saving::settles);
    EXPECT_FALSE(m.unsaved()) << "not tried yet";
    // The first attempt comes when the settling wait ends; from that failure on, the retry
    // interval applies instead.
    queue.advance(FenroModel::settleSeconds);
    EXPECT_EQ(countStarting("settings not saved: "), 1);
    EXPECT_TRUE(m.unsaved());
    std::filesystem::remove(settingsFile().parent_path());
    queue.advance(FenroModel::saveRetrySeconds);
    EXPECT_FALSE(m.unsaved());
    EXPECT_EQ(readBack(settingsFile())->layout.gap, 9);
}

TEST_F(Changes, IgnoringTheFrontApplicationHoldsTheShortcutsAtOnce) {
    auto& m = make();
    m.start();
    frontWindow({100, 100, 400, 300});
    EXPECT_FALSE(hotKeys.holds().contains("ignored"));

    // The test relies on the fixture's front window belonging to com.example.editor, so ignoring
    // that app affects the window in front right away, without a change of focus.
    m.edits().changeIgnoredApp("com.example.editor", "Editor", true);
    EXPECT_TRUE(hotKeys.holds().contains("ignored"));
    EXPECT_TRUE(service.registered().empty());

    // An edit that has nothing to do with the ignore list must not lift the hold on its way
    // through.
    m.edits().setShowIcon(true);
    EXPECT_TRUE(hotKeys.holds().contains("ignored"));

    // Taking the app off the list releases the hold and puts the keys back.
    m.edits().changeIgnoredApp("com.example.editor", "Editor", false);
    EXPECT_FALSE(hotKeys.holds().contains("ignored"));
    EXPECT_FALSE(service.registered().empty());
}

TEST_F(Changes, UndoNotesComeOnlyWhenThereIsSomethingToDo) {
    auto& m = make();
    EXPECT_EQ(m.edits().resetShortcuts({Command::leftHalf, Command::rightHalf}), std::nullopt);
    EXPECT_EQ(m.edits().clearIgnoredApps(), std::nullopt);
    EXPECT_EQ(m.edits().deleteLayoutOfYours("0000abcd"), std::nullopt);
    EXPECT_EQ(m.edits().clearConflictingShortcuts(Command::leftHalf), std::nullopt);
    // Unlike `change`, which saves even an empty change, these edits stop before saving when they
    // find nothing to do.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    const std::vector<Command> five{Command::leftHalf, Command::rightHalf, Command::topHalf, Command::bottomHalf,
                                    Command::center};
    // Of the five listed commands two differ from their defaults: leftHalf has lost its key and
    // topHalf has another one. A removed key counts as a change, hence "2 shortcuts" in the note.
    m.edits().setCommandShortcut(Command::leftHalf, std::nullopt);
    m.edits().setCommandShortcut(Command::topHalf, wendrix::Shortcut{0, wendrix::Shortcut::Modifiers::control});
    // Taken after both edits, so the undo has to bring back the user's keys and not the defaults.
    const FenroSettings before = m.settings();
    const auto note = m.edits().resetShortcuts(five);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "2 shortcuts are back to how they started.");
    EXPECT_EQ(note->id.size(), 36u);
    EXPECT_TRUE(m.settings().changedCommands(five).empty());
    note->undo();
    EXPECT_EQ(m.settings(), before);
}

TEST_F(Changes, ShelfKeysBackToDefaultsOrClearedWithAnUndoOfTheListedCommandsOnly) {
    auto& m = make();
    const std::vector<ShelfCommand> all(ShelfCommand::allCases().begin(), ShelfCommand::allCases().end());
    EXPECT_EQ(m.edits().defaultShelfKeys(all), std::nullopt) << "nothing changed";
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "and nothing saved";

    const wendrix::Shortcut hyperQ{12, wendrix::Shortcut::Modifiers(11)};
    m.edits().setShelfShortcut(ShelfCommand::focusLeft, hyperQ);
    // Taking off a second key counts as a change too: with the new first key of focusLeft it makes
    // the 2 in the note.
    m.edits().setSecondShortcut("shelf.focusRight", std::nullopt);
    const FenroSettings changed = m.settings();
    const auto reset = m.edits().defaultShelfKeys(all);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->text, "2 shortcuts are back to how they started.");
    EXPECT_TRUE(m.settings().changedShelfCommands(all).empty());
    // A command shortcut changed after the reset survives its undo.
    m.edits().setCommandShortcut(Command::leftHalf, std::nullopt);
    reset->undo();
    EXPECT_EQ(m.settings().shelfShortcut(ShelfCommand::focusLeft), hyperQ);
    EXPECT_EQ(m.settings().secondShortcut("shelf.focusRight"), std::nullopt);
    EXPECT_EQ(m.settings().shortcut(Command::leftHalf), std::nullopt);

    // Clearing counts the commands that have a first key (second keys alone do not count).
    const auto cleared = m.edits().clearShelfKeys(all);
    ASSERT_TRUE(cleared);
    // Counted from the earlier copy, because the settings in force have already lost their keys.
    // The undo above gave the shelf commands back the state in that copy.
    const auto withKeys = std::count_if(all.begin(), all.end(), [&](ShelfCommand c) { return changed.shelfShortcut(c).has_value(); });
    EXPECT_EQ(cleared->text, "Took the keys off " + std::to_string(withKeys) + " layouts.");
    for (ShelfCommand c : all) {
        EXPECT_EQ(m.settings().shelfShortcut(c), std::nullopt) << c;
        EXPECT_EQ(m.settings().secondShortcut(c.shortcutId()), std::nullopt) << c;
    }
    EXPECT_EQ(m.edits().clearShelfKeys(all), std::nullopt) << "nothing left to clear";
    const std::vector<ShelfCommand> one{ShelfCommand::pause};
    m.edits().setShelfShortcut(ShelfCommand::pause, hyperQ);
    const auto single = m.edits().clearShelfKeys(one);
    ASSERT_TRUE(single);
    // The older note is undone after pause was given a key and cleared again: an undo need not be
    // the latest one to work, and it still leaves the cleared leftHalf key alone.
    cleared->undo();
    EXPECT_EQ(m.settings().shelfShortcut(ShelfCommand::map), changed.shelfShortcut(ShelfCommand::map));
    EXPECT_EQ(m.settings().secondShortcut("shelf.map"), changed.secondShortcut("shelf.map"));
    EXPECT_EQ(m.settings().shortcut(Command::leftHalf), std::nullopt);
}

TEST_F(Changes, TheUndoOfClearingTheIgnoreListGivesEveryEntryItsScopeBack) {
    auto& m = make();
    m.change([](FenroSettings& s) {
        s.ignoreApp(IgnoredApp{"a.one", "One", IgnoreScope::drag});
        s.ignoreApp(IgnoredApp{"b.two", "Two", IgnoreScope::everything});
    });
    const auto note = m.edits().clearIgnoredApps();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "Took 2 apps off the ignore list.");
    EXPECT_TRUE(m.settings().ignored.empty());
    // Puts one of the two apps back before the undo, this time with the scope `keys` instead of
    // `drag`.
    m.edits().changeIgnoredApp("a.one", "One again", true);
    // The undo adds only what is absent. b.two returns with its scope, while a.one keeps its newer
    // name and scope and is not listed twice.
    note->undo();
    EXPECT_EQ(m.settings().ignored, (std::vector<IgnoredApp>{{"a.one", "One again", IgnoreScope::keys},
                                                             {"b.two", "Two", IgnoreScope::everything}}));
}

TEST_F(Changes, DeletingALayoutOfYoursCanBeUndoneAndAnUndoAfterTheControllerIsGoneDoesNothing) {
    auto& m = make();
    CustomLayout layout;
    layout.id = "0000abcd";
    layout.name = "Mine";
    layout.shape = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50);
    m.change([&](FenroSettings& s) { ASSERT_TRUE(s.addCustomLayout(layout)); });

    const auto note = m.edits().deleteLayoutOfYours("0000abcd");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "\u201cMine\u201d is removed.");
    EXPECT_EQ(m.settings().customLayout("0000abcd"), nullptr);
    note->undo();
    ASSERT_NE(m.settings().customLayout("0000abcd"), nullptr);

    const auto second = m.edits().deleteLayoutOfYours("0000abcd");
    model.reset();
    // The note outlives the model, and `m` must not be used from here on. There is nothing left to
    // compare; the test passes if the call returns without touching the destroyed model.
    second->undo();
}

TEST_F(Changes, CycleSizesKeepTwoAndStayInOrder) {
    auto& m = make();
    struct Case {
        bool isOn;
        Fraction fraction;
        std::vector<Fraction> after;
    };
    // The rows build on one another, and `isOn` is the state before the toggle: false adds, true
    // removes. Quarter goes in at the front, by size and not by when it was added. With two sizes
    // left, removing third is refused, and adding third while it is present makes no duplicate.
    const std::vector<Case> cases{
        {false, Fraction::quarter, {Fraction::quarter, Fraction::third, Fraction::half, Fraction::twoThirds}},
        {true, Fraction::quarter, {Fraction::third, Fraction::half, Fraction::twoThirds}},
        {true, Fraction::half, {Fraction::third, Fraction::twoThirds}},
        {true, Fraction::third, {Fraction::third, Fraction::twoThirds}},
        {false, Fraction::third, {Fraction::third, Fraction::twoThirds}},
    };
    for (const auto& c : cases) {
        m.edits().toggleCycleSize(c.isOn, c.fraction);
        EXPECT_EQ(m.settings().layout.cycleSizes, c.after);
    }
}

} // namespace
} // namespace fenro::test
