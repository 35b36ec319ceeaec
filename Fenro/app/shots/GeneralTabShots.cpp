// The settings window on the General tab: as it starts, with the other window managers' warning,
// with applications left alone and fenro:// callers while no window manager moves windows, and each
// alert and question of its settings file card.

#include "AppStage.h"
#include "ModelWorld.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/app/services/MessageBoxes.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/files/SettingsFile.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/ResultWords.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fenro::shots {

namespace {

// The general tab as the settings window shows it, after `arrange` set the world up.
wendrix::ShotBook::Make general(std::function<void(World&)> arrange) {
    return [arrange] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        if (arrange) arrange(w);
        SettingsRoot::storeTab(*w.defaults, SettingsRoot::Tab::general);
        auto* root = new SettingsRoot(*w.model, w.updater, {}, QString(), std::nullopt);
        wendrix::ViewEnvironment::setAccent(root, wendrix::Accent(w.context->accent()));
        holder->hold(root);
        return holder;
    };
}

// The tab's page alone at its full height, as it scrolls inside the window.
wendrix::ShotBook::Make page(std::function<void(World&)> arrange) {
    return [arrange] {
        auto holder = std::make_unique<Holder>(std::make_unique<World>());
        World& w = holder->world();
        if (arrange) arrange(w);
        QVBoxLayout* column = nullptr;
        auto stage = appStage(&column);
        wendrix::ViewEnvironment::setSettingsGlass(stage.get(), true);
        column->addWidget(new GeneralTab(*w.model, w.updater.configured() ? wendrix::UpdatesState{true, true, {}} : wendrix::UpdatesState{},
                                         {}, {}, {}));
        column->addStretch(1);
        holder->hold(stage.release());
        return holder;
    };
}

void otherManagers(World& w) {
    w.desktop.addApp("quicktile", "QuickTile");
    w.desktop.addApp("cortile", "Cortile");
    w.model->checkOtherManagers();
}

void listsAndNoAccess(World& w) {
    w.model->change([](FenroSettings& s) {
        s.ignoreApp({"org.example.Editor", "Editor", IgnoreScope::keys});
        s.ignoreApp({"org.example.Terminal", "A Terminal With A Long Name", IgnoreScope::drag});
        s.ignoreApp({"org.example.Mail", "Mail", IgnoreScope::everything});
        s.automation.allowed = {"org.example.Launcher", "org.example.Scripts"};
    });
    w.desktop.setWindowManagerPresent(false);
    w.model->managerPresence().refresh();
}

// A change that cannot be saved: a plain file where the application folder should be.
void notSaved(World& w) {
    const std::filesystem::path app = w.context->folders().app;
    std::error_code ec;
    std::filesystem::remove_all(app, ec);
    std::filesystem::create_directories(app.parent_path(), ec);
    std::ofstream(app) << "x";
    w.model->change([](FenroSettings& s) { s.anyKeys = true; });
}

wendrix::ShotBook::Make alert(std::string message, std::optional<std::string> detail = std::nullopt) {
    return [message, detail] {
        std::unique_ptr<QWidget> box = MessageBoxes::alert("Fenro", message, detail);
        return box;
    };
}

// The size a box takes for its texts, which is its shot's size.
QSize boxSize(const wendrix::ShotBook::Make& make) { return make()->size(); }

wendrix::ShotBook::Make question(std::string message, std::string informative, std::string button) {
    return [message, informative, button] {
        std::unique_ptr<QWidget> box = MessageBoxes::confirmation("Fenro", message, informative, button);
        return box;
    };
}

} // namespace

void addGeneralTabShots(wendrix::ShotBook& book) {
    const QSize window(960, 900);
    book.addInBothLooks("general.tab.start", window, general({}));
    book.addInBothLooks("general.tab.otherManagers", window, general(otherManagers));
    book.addInBothLooks("general.tab.lists", window, general(listsAndNoAccess));
    book.addInBothLooks("general.tab.notSaved", QSize(960, 1000), general(notSaved));
    const QSize whole(960, 980);
    book.addInBothLooks("general.page.otherManagers", whole, page(otherManagers));
    book.addInBothLooks("general.page.lists", whole, page(listsAndNoAccess));

    // Each box in the kit's look, as tall as its texts need at its width.
    const auto box = [&book](const std::string& name, wendrix::ShotBook::Make make, bool bothLooks = false) {
        const QSize size = boxSize(make);
        if (bothLooks) book.addInBothLooks(name, size, std::move(make));
        else book.add(name, size, std::move(make));
    };
    box("general.alert.same", alert(Words::fileSame()));
    box("general.alert.newer", alert(Words::fileProblem(SettingsFile::Problem::newer(2), "Fenro")));
    box("general.alert.notFenro", alert(Words::fileProblem(SettingsFile::Problem::notFenro(), "Fenro")));
    box("general.alert.damaged",
        alert(Words::fileDamagedNamed("Fenro settings backup.json"), Words::fileDamageReason(SettingsFile::Problem::Damage::notJson)),
        true);
    box("general.alert.exportFailed", alert(Words::fileExportFailed()));
    box("general.alert.importNotSaved", alert(Words::fileImportNotSaved("Not a directory", "Fenro")));
    std::map<SettingsFile::Section, int> changes{{SettingsFile::Section::shortcuts, 2}, {SettingsFile::Section::ignored, 1}};
    box("general.question.import", question(Words::fileImportTitle(), Words::fileChanges(changes), Words::fileReplace()), true);
    box("general.question.reset", question(Words::fileResetTitle("Fenro"), Words::fileResetDetail(), Words::fileReset()), true);
}

} // namespace fenro::shots
