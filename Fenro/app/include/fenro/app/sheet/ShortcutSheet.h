#pragma once

#include "fenro/catalog/ShortcutSheetModel.h"
#include "fenro/app/ports/SheetController.h"
#include "platform/KeyLabels.h"
#include "platform/Subscription.h"
#include "wendrix/views/windows/Backdrop.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace wendrix {
class InkText;
}

namespace fenro {

class SearchBox;

// The shortcut sheet's content, 680 points wide on the window backdrop: the product's mark and
// title with the search box, the commands that have keys (or those found) in two balanced
// columns, the user's layouts and workspaces below, and a footer saying how to close it. It reads
// the settings live and keeps its search text and selection in a `ShortcutSheetModel`. Clicking a
// command or Return on the selected one runs `run`; clicking a layout or workspace runs
// `runYours` with its binding name. Outside names are shown as plain text.
class ShortcutSheet : public wendrix::Backdrop {
public:
    // `stillAt`: the pointer's place when the sheet opened. `controller` and `keys` must outlive it.
    ShortcutSheet(SheetController& controller, platform::KeyLabels& keys, std::function<void(Command)> run,
                  std::function<void(const std::string&)> runYours, wendrix::Point stillAt, QWidget* parent = nullptr);
    ~ShortcutSheet() override;

    static constexpr int width = 860;
    static constexpr double keySize = 11.5;

    // The footer's right text: how to close the sheet, naming its shortcut on the keyboard layout.
    static std::string closeText(const FenroSettings& settings, platform::KeyLabels& keys);

    const ShortcutSheetModel& model() const { return model_; }
    SearchBox* searchBox() const { return search_; }
    // The scroll view around the columns while they scroll, else none.
    QScrollArea* columnsScroll() const { return columnsScroll_; }

    // The search text changed (typed, cleared or set by a test).
    void setQuery(const QString& query);
    // The pointer moved over a command's row, now at `pointer` on the screen.
    void hover(Command command, wendrix::Point pointer);
    // The arrow keys and Return of the search box.
    bool moveSelection(int by);
    bool submitSelection();

protected:
    // On a `QEvent::KeyboardLayoutChange` the rows and the footer name their keys on the new layout.
    bool event(QEvent* event) override;

private:
    class CommandRow;
    class YoursRow;

    void rebuild();
    void selectionChanged();
    QWidget* makeColumns();
    QWidget* makeYours();

    SheetController& controller_;
    platform::KeyLabels& keys_;
    std::function<void(Command)> run_;
    std::function<void(const std::string&)> runYours_;
    ShortcutSheetModel model_;
    QString query_;
    SearchBox* search_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    std::vector<QWidget*> parts_;
    std::vector<CommandRow*> rows_;
    QScrollArea* columnsScroll_ = nullptr;
    wendrix::InkText* hint_ = nullptr;
    wendrix::InkText* close_ = nullptr;
    platform::Subscription settingsWatch_;
};

} // namespace fenro
