#pragma once

#include "fenro/app/settings/cards/CardBox.h"
#include "wendrix/basics/Json.h"

#include <filesystem>
#include <string>

namespace fenro {

class FenroModel;

// The general tab's card for the settings as a whole: Export writes every setting into a JSON
// file the user names, Import shows what a file would change and replaces the settings when the
// user agrees, Reset Everything puts every setting back after a question, and a switch allows
// shortcuts without Control, Alt or Super. Refusals and failures show a fixed alert; nothing else
// is said on success.
class SettingsFileCard : public CardBox {
public:
    explicit SettingsFileCard(FenroModel& model, QWidget* parent = nullptr);

    // The writer's version in an exported file: the info dictionary's short version string, "?"
    // when it has none.
    static std::string exportVersion(const wendrix::json::Json& info);
    // Where the export's save panel starts: the user's documents folder (XDG_DOCUMENTS_DIR of
    // user-dirs.dirs, else ~/Documents) when it is there, else the home folder.
    static std::filesystem::path exportFolder();

    void exportFile();
    void importFile();
    void resetEverything();

private:
    FenroModel& model_;
};

} // namespace fenro
