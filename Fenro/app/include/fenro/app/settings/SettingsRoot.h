#pragma once

#include "fenro/app/ports/SettingsWindowTab.h"
#include "fenro/geometry/Display.h"
#include "fenro/drag/SystemTiling.h"
#include "fenro/settings/FenroSettings.h"
#include "platform/Defaults.h"
#include "platform/Subscription.h"
#include "wendrix/system/UpdatesState.h"
#include "wendrix/system/Binding.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wendrix {
class Fetcher;
class NoticeCard;
class SettingsShell;
class UndoLine;
} // namespace wendrix

namespace fenro {

class FenroModel;
class Updater;

// The whole content of the settings window: the kit's settings shell with one chip per tab, the
// chosen tab remembered under "settings.tab", and the one undo line every tab reports into. A
// tab's page is built when its chip is chosen and dropped when another is; settings changes
// refresh the page in place, so its own state (search, filters, open editors) lasts while it
// stays chosen. Main thread.
class SettingsRoot : public QWidget {
public:
    using Tab = SettingsWindowTab;

    // A fixed arrangement of named displays the layouts and dragging tabs use in place of the
    // live screens.
    using Arrangement = std::vector<std::pair<std::string, Display>>;

    static constexpr double width = 960;
    static constexpr std::string_view tabKey = "settings.tab";

    SettingsRoot(FenroModel& model, Updater& updater, std::function<void()> openAccess, QString search,
                 std::optional<Arrangement> arrangement, QWidget* parent = nullptr);
    ~SettingsRoot() override;

    // Every tab, in the order of the chips.
    static const std::vector<Tab>& tabs();
    static std::string_view rawValue(Tab tab);
    // The tab of a stored value; the shortcuts tab for anything else, including nothing.
    static Tab tabFrom(const std::optional<std::string>& raw);
    static QString title(Tab tab);

    // The tab stored in `defaults`, and storing one.
    static Tab storedTab(platform::Defaults& defaults);
    static void storeTab(platform::Defaults& defaults, Tab tab);

    // The application's own lines of the support report, in order.
    using ReportFields = std::vector<std::pair<std::string, std::string>>;
    static ReportFields reportFields(bool accessOn, const FenroSettings& settings, std::size_t displays,
                                     const SystemTiling& tiling);
    // The same, read from the controller now.
    ReportFields reportFields() const;

    // The tab chosen now (as stored).
    Tab tab() const;
    // Brings the page of the stored tab when it changed since it was shown.
    void followStoredTab();

    wendrix::SettingsShell* shell() const { return shell_; }
    wendrix::UndoLine* undoLine() const { return undoLine_; }
    // The page shown now.
    QWidget* page() const;
    // The notice over the tabs while the settings in force could not be saved (the file and the
    // reason named); none while they are on disk.
    wendrix::NoticeCard* notSavedNotice() const { return notSaved_; }
    static constexpr double noticeWidth = 920;

    // What the general tab's Show Log does; nothing until it is given.
    void setShowLog(std::function<void()> showLog) { showLog_ = std::move(showLog); }
    // The general tab's view of the updater now: set up or not, whether a check may start, and a
    // check that does nothing once the updater is gone.
    wendrix::UpdatesState updates() const;

private:
    QWidget* content(Tab tab);
    // Shows, renews or takes away the notice as the controller's saving stands now.
    void followSaving();

    FenroModel& model_;
    Updater& updater_;
    std::function<void()> openAccess_;
    QString search_;
    std::optional<Arrangement> arrangement_;
    wendrix::SettingsShell* shell_ = nullptr;
    wendrix::UndoLine* undoLine_ = nullptr;
    wendrix::NoticeCard* notSaved_ = nullptr;
    std::function<void()> showLog_;
    // Loads the family's other applications for the About tab.
    std::unique_ptr<wendrix::Fetcher> fetcher_;
    platform::Subscription updaterWatch_;
};

} // namespace fenro
