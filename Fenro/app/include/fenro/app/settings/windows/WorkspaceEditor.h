#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/workspace/Workspace.h"
#include "platform/RunningApp.h"
#include "wendrix/views/windows/Backdrop.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;
class NameField;

// The sheet in which one saved workspace is edited: its name, its entries (an application's
// window each, with the layout and the display it goes to), Add App, the shelf's line and whether
// other applications hide when it has a shelf, opening closed applications and running by itself
// for the displays attached now, Export and Done. It keeps no copy of the workspace: every change
// is stored at once, and what it shows is the stored workspace looked up by id. The name is
// stored when it is committed (Return, leaving the field, closing), never while blank. Done (and
// Escape) removes a workspace a creating button just made when it is still empty. 520 points wide
// on the kit's backdrop.
class WorkspaceEditor : public wendrix::Backdrop {
public:
    // An application Add App offers.
    struct AppChoice {
        std::string appId;
        std::string name;
        friend bool operator==(const AppChoice&, const AppChoice&) = default;
    };

    // `created`: the workspace was just made by New Workspace, Save Open Windows or Import.
    WorkspaceEditor(FenroModel& model, std::string id, bool created, std::function<void()> done, QWidget* parent = nullptr);
    ~WorkspaceEditor() override;

    static constexpr int sheetWidth = 520;
    static constexpr int padding = 24;

    // The running applications Add App offers: ordinary ones other than this program with a
    // application id, named by their name or else the identifier, in the order a person
    // expects (equal names keep the platform's order).
    static std::vector<AppChoice> runningChoices(const std::vector<platform::RunningApp>& apps, platform::Pid own);
    // How many displays an entry's display menu offers: the screens attached now or the entry's
    // own number, whichever is larger, at most 9.
    static int displayCount(std::size_t screens, std::optional<int> display);

    const std::string& id() const { return id_; }
    // The stored workspace now; none once it is gone.
    std::optional<Workspace> workspace() const;

    // ---- the edits; each reads the stored workspace first and does nothing once it is gone ----
    void commitName();
    void setPlace(std::size_t entry, const LayoutRef& place);
    void setDisplay(std::size_t entry, std::optional<int> display);
    void removeEntry(std::size_t entry);
    void addApp(const AppChoice& app);
    void setLaunch(bool on);
    void setRunsByItself(bool on);
    void setHideOthers(bool on);
    void exportFile();
    // Done and Escape.
    void finish();

    // The menus as they are built when opened.
    std::unique_ptr<QMenu> layoutMenu(std::size_t entry);
    std::unique_ptr<QMenu> displayMenu(std::size_t entry);
    std::unique_ptr<QMenu> addAppMenu();

    NameField* nameField() const { return name_; }
    wendrix::PillButton* addAppButton() const { return addApp_; }
    wendrix::PillButton* doneButton() const { return done_; }
    QWidget* body() const { return body_; }

private:
    // The body for the stored workspace, top down: the order line, the entries, Add App, the
    // shelf's lines when it holds one, and the running switches.
    void rebuild();
    QVBoxLayout* entryList(const Workspace& w);
    QWidget* entryRow(const Workspace::Entry& entry, std::size_t i, const std::vector<CustomLayout>& layouts);
    QHBoxLayout* addAppRow(const Workspace& w);
    void addShelfLines(QVBoxLayout* stack, const ShelfPlan& shelf);
    void addRunningSwitches(QVBoxLayout* stack, const Workspace& w);
    bool edit(const std::function<void(Workspace&)>& change);
    void popup(std::unique_ptr<QMenu> menu, QWidget* under);

    FenroModel& model_;
    std::string id_;
    bool created_;
    std::function<void()> doneAction_;
    QVBoxLayout* column_ = nullptr;
    NameField* name_ = nullptr;
    QWidget* body_ = nullptr;
    wendrix::PillButton* addApp_ = nullptr;
    wendrix::PillButton* done_ = nullptr;
    bool finished_ = false;
};

} // namespace fenro
