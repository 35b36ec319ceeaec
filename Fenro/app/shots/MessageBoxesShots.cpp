// The controller's confirmation and alert, as the workspace import shows them.

#include "fenro/app/services/MessageBoxes.h"
#include "fenro/words/ResultWords.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/views/gallery/ShotBook.h"

namespace fenro::shots {

void addMessageBoxesShots(wendrix::ShotBook& book) {
    // Each at the size it takes for its texts.
    const auto add = [&book](const std::string& name, wendrix::ShotBook::Make make) {
        const QSize size = make()->size();
        book.add(name, size, std::move(make));
    };
    add("dialogs.confirm.workspace-import", [] {
        std::unique_ptr<QWidget> box = MessageBoxes::confirmation("Fenro", Words::wsImportTitle("Morning <b>desk</b>"),
                                                                  Words::wsImportDetail(3, 2), Words::wsImportAdd());
        return box;
    });
    add("dialogs.alert.newer-file", [] {
        std::unique_ptr<QWidget> box =
            MessageBoxes::alert("Fenro", Words::fileProblem(SettingsFile::Problem::newer(2), "Fenro"), std::nullopt);
        return box;
    });
}

} // namespace fenro::shots
