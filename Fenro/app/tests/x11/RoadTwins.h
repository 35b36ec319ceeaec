#pragma once

// Where to click in the program's own windows. Accessible names do not reach the X server, so a
// road test lays out the same view in its own process, on the offscreen platform, over a
// controller on a simulated desktop shaped like the road desktop and holding the same settings
// (a twin), and reads the place of a control there. The running program is never looked into:
// a twin whose size differs from the window the server shows is a failure of its own.

#include "RoadDesktop.h"

#include "fenro/commands/Command.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "platform/EdgeTiling.h"

#include <QPoint>
#include <QRectF>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace fenro {
class Panel;
}

namespace fenro::roads {

struct TwinWorld;

// The tray icon's panel.
class PanelTwin {
public:
    // The panel over `settings` (the settings file's text; empty for the defaults) on a screen whose
    // usable part is `usable`, with an application in front.
    PanelTwin(const std::string& settings, const Frame& usable);
    ~PanelTwin();

    QSize size() const;
    Panel& panel();
    // The centre of the shown widget named `name`, in the panel's coordinates.
    std::optional<QPoint> centre(const std::string& name) const;
    std::optional<QPoint> tile(Command command) const;
    // The grid picker's cell `index` of the family chosen first (on the second page).
    std::optional<QPoint> gridCell(std::size_t index) const;
    // That cell's command.
    std::optional<Command> gridCommand(std::size_t index) const;
    std::optional<QPoint> workspaceRow(std::size_t index) const;
    // Turns to the "More layouts" page or back, as a click on its button does.
    void more(bool on);
    // The centre of `w` in the panel's coordinates.
    QPoint centreOf(const QWidget* w) const;

private:
    std::unique_ptr<TwinWorld> world_;
    std::unique_ptr<Panel> panel_;
};

// The settings window's content, as large as the program makes its window: as wide as the
// program opens it and as tall as the content on the tab it opens on, within the usable height.
class SettingsTwin {
public:
    SettingsTwin(const std::string& settings, const Frame& usable, SettingsRoot::Tab tab);
    ~SettingsTwin();

    QSize size() const;
    SettingsRoot& root() { return *root_; }
    // Shows `tab`'s page, as a click on its chip does (the window then takes its height).
    void show(SettingsRoot::Tab tab);
    // The window manager's edge flip as the program reads it on the road desktop (none known
    // until this is called); the window takes its new height.
    void setEdgeFlip(const platform::ManagerFlip& flip);
    // The chip of `tab`, in the window's coordinates.
    std::optional<QPoint> chip(SettingsRoot::Tab tab) const;
    // The centre of the first shown widget named `name` on the page (where it is not scrolled
    // out of view), in the window's coordinates.
    std::optional<QPoint> centre(const std::string& name) const;
    QPoint centreOf(const QWidget* w) const;
    // Clicks the control named `name` in the twin (the first shown one: a button, or the first
    // shown button inside it), as the user will click it in the program; where it was clicked, in
    // the window's coordinates, or none when there is no such button.
    std::optional<QPoint> press(const std::string& name);
    // The twin's settings as the program would write them.
    std::string settingsJson() const;
    // Every shown button of the page with a name, its class and place (for finding a control).
    std::string describe() const;

private:
    // Takes the height the program's window takes for the content shown.
    void fit();

    std::unique_ptr<TwinWorld> world_;
    QRectF visible_;
    std::unique_ptr<QWidget> window_;
    SettingsRoot* root_ = nullptr;
};

} // namespace fenro::roads
