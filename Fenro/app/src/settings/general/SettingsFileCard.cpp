/*
 * Lets the user export, import and reset the settings from one card, which also carries the switch
 * for the anyKeys setting. Export saves the current settings, encodes them and writes the chosen
 * file. Import runs as a chain of checks (readable, valid, different, confirmed) and adopts the
 * new settings after the last of them, so an early exit leaves the settings in use as they were.
 * Dialogs come from the model as callbacks, and several of them may be absent.
 */
#include "fenro/app/settings/general/SettingsFileCard.h"

#include "wendrix/basics/Log.h"

#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/controller/model/Dialogs.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/TitleDetail.h"
#include "fenro/files/SettingsFile.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/ResultWords.h"
#include "wendrix/identity/MainBundle.h"
#include "wendrix/store/JSONFileStore.h"
#include "wendrix/views/controls/PillButton.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QPointer>

#include <chrono>

namespace fenro {

namespace {

using platform::qt::qstr;

wendrix::PillButton* pill(const std::string& text, const char* name, QWidget* parent) {
    auto* button = new wendrix::PillButton(qstr(text), false, false, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Falls back to "?" when the info is not a JSON object, lacks the key or holds something other
// than a string there, so an export can go ahead without a known version.
std::string SettingsFileCard::exportVersion(const wendrix::json::Json& info) {
    if (info.is_object()) {
        const auto it = info.find("CFBundleShortVersionString");
        if (it != info.end() && it->is_string()) return it->get<std::string>();
    }
    return "?";
}

SettingsFileCard::SettingsFileCard(FenroModel& model, QWidget* parent)
    : CardBox(QStringLiteral("settingsFileCard"), parent), model_(model) {
    // The support folder by its real path, where a dropped-in settings file is read from.
    const std::string folder = model_.context().folders().app.string();
    auto* header = new TitleDetail(qstr(Words::fileTitle()), qstr(Words::fileDetail(folder)), this);
    add(header);

    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* exporting = pill(Words::fileExport(), "settingsFileCard.export", buttons);
    auto* importing = pill(Words::fileImport(), "settingsFileCard.import", buttons);
    auto* reset = pill(Words::fileReset(), "settingsFileCard.reset", buttons);
    row->addWidget(exporting);
    row->addWidget(importing);
    row->addStretch(1);
    row->addWidget(reset);
    connect(exporting, &QAbstractButton::clicked, this, [this] { exportFile(); });
    connect(importing, &QAbstractButton::clicked, this, [this] { importFile(); });
    connect(reset, &QAbstractButton::clicked, this, [this] { resetEverything(); });
    add(buttons);

    add(new CardDivider(this));

    // The switch may outlive the model: the QPointer then reads as null, the getter reports off
    // and the setter does nothing.
    QPointer<FenroModel> owner(&model_);
    auto* anyKeys = new SwitchRow(qstr(Words::anyKeysTitle()), qstr(Words::anyKeysDetail()),
                                  wendrix::Binding<bool>{[owner] { return owner && owner->settings().anyKeys; },
                                                         [owner](const bool& on) {
                                                             if (owner) owner->edits().setAnyKeys(on);
                                                         }},
                                  this);
    anyKeys->setObjectName(QStringLiteral("settingsFileCard.anyKeys"));
    add(anyKeys);
}

// Proposes the documents folder if the platform names one and it exists as a directory, otherwise
// the home folder.
std::filesystem::path SettingsFileCard::exportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return platform::qt::stdstr(documents);
    return platform::qt::stdstr(QDir::homePath());
}

void SettingsFileCard::exportFile() {
    const Dialogs& dialogs = model_.dialogs;
    // Without a save panel there is no place to ask for, so the click ends here without an alert.
    if (!dialogs.system.savePanel) return;
    // Proposed under the drop-in file's own name, so the file can go straight into the support
    // folder of another computer.
    const auto file = dialogs.system.savePanel(
        wendrix::SaveAsk{std::string(SettingsFile::fileName), {"application/json"}, exportFolder()});
    // No file chosen ends the export before anything is saved or written.
    if (!file) return;
    // The file on disk and the one exported hold the same settings, a slider's last step too.
    model_.saveNow();
    const std::string bytes = SettingsFile::encode(model_.settings(), exportVersion(wendrix::MainBundle::info()));
    // A whole new file replaces the old one, or nothing changes.
    wendrix::JsonFile out(*file, model_.context().appId(), [] { return std::chrono::system_clock::now(); });
    // A failed write is logged in any case, while the alert depends on the callback being there.
    if (const auto failure = out.write(bytes)) {
        model_.log("settings not exported: " + failure->description);
        if (dialogs.alert) dialogs.alert(Words::fileExportFailed(), std::nullopt);
    }
}

void SettingsFileCard::importFile() {
    // A copy, so the whole import works with the callbacks that were present when it began.
    const Dialogs dialogs = model_.dialogs;
    const auto files = dialogs.chooseApplication(false);
    // An empty choice ends the import silently; from a longer one, the first file is used and the
    // rest are ignored.
    if (files.empty()) return;
    const std::string app = model_.context().product().name;
    // Wraps the optional alert callback so that the exits below need not test for it. It captures
    // dialogs by reference and must not outlive this call.
    const auto alert = [&dialogs](const std::string& text, const std::optional<std::string>& detail = std::nullopt) {
        if (dialogs.alert) dialogs.alert(text, detail);
    };
    // This escaped form goes into the log lines, the raw name below into the alerts.
    const std::string file = wendrix::Log::escaped(files.front().filename().string());
    // The alert names the file as the user picked it (shown as plain text, whatever it holds).
    const std::string shownName = files.front().filename().string();
    const auto bytes = SettingsFile::readFile(files.front());
    if (!bytes) {
        // Nothing is dropped without a word: an unreadable file is as good as a damaged one.
        model_.log("settings not imported from " + file + ": the file cannot be read");
        alert(Words::fileDamagedNamed(shownName), Words::fileDamageReason(std::nullopt));
        return;
    }
    const SettingsFile::Result result = SettingsFile::read(*bytes);
    if (const auto* problem = std::get_if<SettingsFile::Problem>(&result)) {
        model_.log("settings not imported from " + file + ": " + problem->description());
        // Damage is reported with the file's name and a reason; other kinds of problem have a text
        // of their own that takes the app's name.
        if (problem->kind == SettingsFile::Problem::Kind::damaged)
            alert(Words::fileDamagedNamed(shownName), Words::fileDamageReason(problem->damage));
        else
            alert(Words::fileProblem(*problem, app));
        return;
    }
    // The Problem case has returned by now, which is what lets std::get take the settings out of
    // the variant.
    const FenroSettings& imported = std::get<FenroSettings>(result);
    const auto changes = SettingsFile::changes(model_.settings(), imported);
    // Identical settings end here, so the user is not asked to confirm a replacement that would
    // change nothing.
    if (SettingsFile::noChanges(changes)) {
        model_.log("settings not imported from " + file + ": they are the settings in use");
        alert(Words::fileSame());
        return;
    }
    // A missing confirm callback counts as a refusal: settings are not replaced without an
    // explicit yes.
    if (!dialogs.confirm || !dialogs.confirm(Words::fileImportTitle(), Words::fileChanges(changes), Words::fileReplace())) {
        model_.log("settings not imported from " + file + ": the settings in use were kept");
        return;
    }
    model_.edits().adoptSettings(imported);
    // Both conditions matter: a recorded failure is reported when the model also still has unsaved
    // settings. The check has to follow adoptSettings, since it is about the settings just
    // adopted.
    if (const auto& failure = model_.saveFailure(); model_.unsaved() && failure) {
        // In effect, not on disk: the import says so rather than passing for done.
        model_.log("settings imported from " + file + " but not saved: " + failure->reason);
        alert(Words::fileImportNotSaved(failure->reason, app));
        return;
    }
    model_.log("settings imported from " + file);
}

void SettingsFileCard::resetEverything() {
    const Dialogs dialogs = model_.dialogs;
    const std::string app = model_.context().product().name;
    // As with the import, no confirm callback means no reset.
    if (!dialogs.confirm || !dialogs.confirm(Words::fileResetTitle(app), Words::fileResetDetail(), Words::fileReset())) return;
    model_.edits().resetAll();
}

} // namespace fenro
