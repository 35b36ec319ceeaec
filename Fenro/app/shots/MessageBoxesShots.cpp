// The controller's confirmation and alert, as the workspace import shows them.

#include "fenro/app/services/MessageBoxes.h"
#include "fenro/words/ResultWords.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/views/gallery/ShotBook.h"

namespace fenro::shots {

void addMessageBoxesShots(wendrix::ShotBook& book) {
    book.add("dialogs.confirm.workspace-import", QSize(wendrix::AlertWindow::windowWidth, 140), [] {
        std::unique_ptr<QWidget> box = MessageBoxes::confirmation("Fenro", Words::wsImportTitle("Morning <b>desk</b>"),
                                                                  Words::wsImportDetail(3, 2), Words::wsImportAdd());
        return box;
    });
    book.add("dialogs.alert.newer-file", QSize(wendrix::AlertWindow::windowWidth, 120), [] {
        std::unique_ptr<QWidget> box =
            MessageBoxes::alert("Fenro", Words::fileProblem(SettingsFile::Problem::newer(2), "Fenro"), std::nullopt);
        return box;
    });
}

} // namespace fenro::shots
