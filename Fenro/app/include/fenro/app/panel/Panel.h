#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/controller/model/PanelActions.h"
#include "fenro/controller/model/TargetApp.h"
#include "fenro/drag/DragKeys.h"
#include "platform/KeyLabels.h"
#include "platform/Subscription.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/views/windows/Backdrop.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QScrollArea;
class QShortcut;
class QHBoxLayout;
class QVBoxLayout;

namespace wendrix {
class GlowSwitch;
class InkText;
class PillButton;
class RowIconButton;
} // namespace wendrix

namespace fenro {

class AccessBanner;
class FenroModel;
class GridPicker;
class HoverLine;
class TileRow;
class WorkspaceList;
class YoursTiles;

// The content of the tray icon's panel, 320 points wide, its height following its content: a
// header with the application's mark (or the back button on the second page), its name, the
// ignore button and the shortcuts switch; the line naming the application the tiles act on; what
// stands in the way (no window manager that moves windows, keys another program holds, other
// window managers, paused shortcuts, an ignored application); the page of layout tiles, or the "More layouts" page; the line naming the tile
// under the pointer; the throw hint; and the footer with All Shortcuts, Settings and Quit. Every
// change goes through the controller, whose published state the panel follows. Main thread.
class Panel : public wendrix::Backdrop {
public:
    // What the panel's buttons open, given by the scene, which closes the panel first.
    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> openAccess;
        std::function<void()> showSheet;
    };

    Panel(FenroModel& model, Actions actions, platform::KeyLabels& keys, QWidget* parent = nullptr);

    // Told before a layout or a workspace runs from the panel: it brings the target's window
    // forward, which takes the keyboard from the panel without the user leaving it.
    std::function<void()> handOffKeyboard;
    // Told after such a run was refused: no window came forward, the panel keeps the keyboard.
    std::function<void()> keepKeyboard;
    ~Panel() override;

    static constexpr int panelWidth = 320;
    static constexpr int padding = 16;
    static constexpr double maxMoreHeight = 470;
    static constexpr double fadeHeight = 28;

    // ---- the frame's rules ----
    // What the frame reads of the controller.
    struct Facts {
        std::string name;
        bool granted = false;
        bool paused = false;
        std::vector<std::string> otherManagers;
        std::optional<TargetApp> target;
        bool targetIgnored = false;
        bool targetIgnoredEntirely = false;
        bool throwOn = false;
        DragKeys throwKeys;
        bool more = false;
        bool hasWorkspaces = false;
        // What another program holds, as sentences; empty when nothing is held.
        QString keysHeld;
    };
    // What the frame shows for them; an absent line is not shown.
    struct Lines {
        QString title;
        QString forLine;
        std::optional<QString> ignoreButton;
        bool switchOn = true;
        QString switchHelp;
        bool banner = false;
        // The notice of keys another program holds: its title and detail.
        std::optional<std::pair<QString, QString>> keysBanner;
        std::optional<QString> conflict;
        std::optional<QString> pausedLine;
        std::optional<QString> ignoredLine;
        bool pageEnabled = true;
        double pageOpacity = 1;
        bool workspaces = false;
        std::optional<QString> hint;
        std::optional<QString> throwHint;
        QString quitLabel;
        friend bool operator==(const Lines&, const Lines&) = default;
    };
    static Lines lines(const Facts& facts);

    // ---- the pages' rules ----
    // A titled group of tiles in rows.
    struct Section {
        QString title;
        std::vector<std::vector<Command>> rows;
        friend bool operator==(const Section&, const Section&) = default;
    };
    // The main page's four groups, one row each; made once.
    static const std::vector<Section>& sections();
    // The nine fixed groups of the "More layouts" page; made once.
    static const std::vector<Section>& moreSections();
    // The display commands for the number of screens, in rows of six; none below two screens.
    static std::optional<Section> displaysSection(int screens);
    // The layouts of yours on the main page (the first six) and on the second (the rest).
    static std::pair<std::vector<CustomLayout>, std::vector<CustomLayout>> splitYours(const std::vector<CustomLayout>& all);
    // The "More layouts" page for content `content` points high: the space under it, the page's
    // height, and whether it scrolls behind a fade at its foot.
    struct MoreFit {
        double endSpace = 2;
        double height = 1;
        bool fades = false;
        friend bool operator==(const MoreFit&, const MoreFit&) = default;
    };
    static MoreFit moreFit(double content);
    // The shortcut the hover line shows: the hovered command's, else the hovered layout's own.
    static std::optional<wendrix::Shortcut> hoverShortcut(const FenroSettings& settings, const PanelActions::State& state);

    // ---- the live panel ----
    PanelActions& actions() { return actions_; }
    const PanelActions::State& state() const { return state_; }
    Facts facts() const;
    const Lines& shown() const { return lines_; }
    // The back button (second page) and the "More layouts" button (main page).
    QAbstractButton* backButton() const { return back_; }
    QAbstractButton* moreButton() const { return moreButton_; }
    // The page area and what it holds now.
    QWidget* pageArea() const { return pageArea_; }
    const std::vector<TileRow*>& tileRows() const { return rows_; }
    // The tiles of the layouts of yours on the page shown.
    const std::vector<YoursTiles*>& yoursTiles() const { return yours_; }
    WorkspaceList* workspaceList() const { return workspaceList_; }
    GridPicker* gridPicker() const { return grid_; }
    QScrollArea* moreScroll() const { return moreScroll_; }
    const MoreFit& moreFitNow() const { return fit_; }
    HoverLine* hoverLine() const { return hover_; }
    // The page area's opacity now, the page switch's fade included.
    double pageOpacityNow() const;

    // Reads the controller again and shows what changed; the page is built anew only when what
    // it holds changed.
    void refresh();

    QSize sizeHint() const override;

protected:
    // On a `QEvent::KeyboardLayoutChange` the banner of held keys names them on the new layout.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The frame around the page, top down: the top bar, the lines above the page, the page with
    // the workspaces, hover line and throw hint under it, and the footer.
    void buildFrame();
    // The back button, the mark, the titles and the shortcuts switch.
    QHBoxLayout* buildTopBar();
    QWidget* buildShortcutsSwitch();
    // The access and held-keys banners, the conflict, paused and ignored lines.
    void buildNoticeLines(QVBoxLayout* column);
    void buildPageArea(QVBoxLayout* column);
    QHBoxLayout* buildFooter();
    void refreshFrame();
    void refreshPage(bool force);
    void buildMainPage(QVBoxLayout* column);
    void buildMorePage(QVBoxLayout* column);
    // Tiles of `layouts`, lit by `hoveredYours`, running the layout clicked.
    YoursTiles* yoursTiles(const std::vector<CustomLayout>& layouts, QWidget* parent);
    void hoverChanged();
    void applyPageOpacity();
    void quit();
    // Runs a layout or a workspace chosen in the panel: the scene hears of the hand-off first,
    // and that the panel keeps the keyboard when the run is refused. `step` hands the run to
    // the controller with the outcome's receiver it is given.
    void run(const std::function<void(Intent::Done)>& step);

    FenroModel& model_;
    Actions scene_;
    platform::KeyLabels& keys_;
    PanelActions::State state_;
    PanelActions actions_;
    Lines lines_;

    // The page's inputs when it was last built.
    struct PageKey {
        bool more = false;
        std::vector<CustomLayout> yours;
        int screens = 0;
        friend bool operator==(const PageKey&, const PageKey&) = default;
    };
    std::optional<PageKey> built_;

    QWidget* markSlot_ = nullptr;
    QAbstractButton* back_ = nullptr;
    wendrix::InkText* title_ = nullptr;
    wendrix::RowIconButton* ignore_ = nullptr;
    QWidget* switchGroup_ = nullptr;
    wendrix::GlowSwitch* switch_ = nullptr;
    wendrix::InkText* for_ = nullptr;
    QWidget* bannerSlot_ = nullptr;
    AccessBanner* keysBanner_ = nullptr;
    QWidget* keysSlot_ = nullptr;
    QWidget* conflict_ = nullptr;
    QWidget* paused_ = nullptr;
    QWidget* ignored_ = nullptr;
    wendrix::InkText* ignoredText_ = nullptr;
    QWidget* pageArea_ = nullptr;
    QVBoxLayout* pageBox_ = nullptr;
    QWidget* page_ = nullptr;
    QGraphicsOpacityEffect* pageDim_ = nullptr;
    double pageFade_ = 1;
    std::optional<std::uint64_t> fadeRun_;
    QWidget* workspaces_ = nullptr;
    WorkspaceList* workspaceList_ = nullptr;
    HoverLine* hover_ = nullptr;
    wendrix::InkText* throwHint_ = nullptr;
    wendrix::PillButton* quit_ = nullptr;
    QShortcut* escape_ = nullptr;

    std::vector<TileRow*> rows_;
    std::vector<YoursTiles*> yours_;
    GridPicker* grid_ = nullptr;
    QAbstractButton* moreButton_ = nullptr;
    QScrollArea* moreScroll_ = nullptr;
    MoreFit fit_;

    std::vector<QMetaObject::Connection> connections_;
    platform::Subscription grantedWatch_;
};

} // namespace fenro
