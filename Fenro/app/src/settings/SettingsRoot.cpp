/*
 * Builds the settings window's content: a tab shell inside an undo line, with a notice above it
 * while settings cannot be saved. The selected tab lives in the defaults and is read and written
 * through a binding, while the shell asks content() for the page of a tab. Model and updater
 * signals refresh the notice and the general page. The same object also gathers the fields for the
 * diagnostics report, which the About tab requests through a callback.
 */
#include "fenro/app/settings/SettingsRoot.h"

#include "fenro/commands/Command.h"
#include "fenro/words/Words.h"
#include "fenro/app/settings/dragging/DraggingTab.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/app/settings/layouts/LayoutsTab.h"
#include "fenro/app/settings/pointer/PointerTab.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/app/settings/shortcuts/ShortcutsTab.h"
#include "fenro/app/settings/shelf/ShelfTab.h"
#include "fenro/app/services/Updater.h"
#include "fenro/app/settings/windows/WindowsTab.h"
#include "wendrix/basics/Json.h"
#include "wendrix/system/AppContext.h"
#include "wendrix/texts/Copy.h"
#include "fenro/words/PanelWords.h"
#include "platform/qt/QtFetcher.h"
#include "wendrix/views/settings/AboutSettingsTab.h"
#include "wendrix/views/settings/DiagnosticsSheet.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/lists/UndoLine.h"
#include "wendrix/views/notices/NoticeCard.h"
#include "fenro/words/GeneralWords.h"
#include "platform/qt/QtText.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace fenro {

using platform::qt::qstr;

namespace {

// Pairs each tab with the string stored for it. The order here is the order tabs() returns, and
// changing a string makes a value stored under the old one fall back to shortcuts.
constexpr std::array<std::pair<SettingsRoot::Tab, std::string_view>, 8> raw{{
    {SettingsRoot::Tab::shortcuts, "shortcuts"},
    {SettingsRoot::Tab::layouts, "layouts"},
    {SettingsRoot::Tab::shelf, "shelf"},
    {SettingsRoot::Tab::dragging, "dragging"},
    {SettingsRoot::Tab::pointer, "pointer"},
    {SettingsRoot::Tab::windows, "windows"},
    {SettingsRoot::Tab::general, "general"},
    {SettingsRoot::Tab::about, "about"},
}};

std::string onOff(bool on) { return on ? "on" : "off"; }

} // namespace

SettingsRoot::SettingsRoot(FenroModel& model, Updater& updater, std::function<void()> openAccess, QString search,
                           std::optional<Arrangement> arrangement, QWidget* parent)
    : QWidget(parent), model_(model), updater_(updater), openAccess_(std::move(openAccess)), search_(std::move(search)),
      arrangement_(std::move(arrangement)) {
    setObjectName(QStringLiteral("settingsRoot"));
    platform::Defaults& defaults = model_.context().defaults();
    // The binding keeps no copy of the selection: each read goes to the defaults, so tab() and the
    // shell work from the same stored value. It captures the defaults by reference, so they must
    // outlive the shell.
    wendrix::Binding<Tab> selection{[&defaults] { return storedTab(defaults); },
                                    [&defaults](const Tab& tab) { storeTab(defaults, tab); }};
    shell_ = new wendrix::SettingsShell(qstr(model_.context().product().name), tabs(), std::move(selection),
                                        std::function<QString(const Tab&)>([](const Tab& tab) { return title(tab); }), width,
                                        std::function<QWidget*(const Tab&)>([this](const Tab& tab) { return content(tab); }));
    // The undo line floats over the shell's bottom and answers Ctrl+Z; every tab shares it.
    undoLine_ = new wendrix::UndoLine(shell_, true, false, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(undoLine_);
    // Height beyond what the content asks for stays below it.
    layout->addStretch(1);
    // A change that could not be saved is told over the tabs until the settings are on disk.
    connect(&model_, &FenroModel::unsavedChanged, this, [this] { followSaving(); });
    // Called once by hand too, since a save may already have failed before the signal was
    // connected.
    followSaving();
    // The general tab shows the updater's state as it changes.
    updaterWatch_ = updater_.watch([this] {
        // On any other tab the cast gives null and the news is skipped. Nothing is lost, as
        // content() reads updates() afresh when it makes a general page.
        if (auto* general = dynamic_cast<GeneralTab*>(page())) general->setUpdates(updates());
    });
}

void SettingsRoot::followSaving() {
    // The cast holds because the constructor installs a QVBoxLayout before its first call to this
    // method.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The old card goes on each call, even if saving still fails, so there is at most one card and
    // it carries the latest reason.
    if (notSaved_) {
        layout->removeWidget(notSaved_);
        delete notSaved_;
        notSaved_ = nullptr;
    }
    const auto& failure = model_.saveFailure();
    // Both conditions are needed: the card names a file and a reason, which exist only when a
    // failure is recorded.
    if (!model_.unsaved() || !failure) return;
    // The file and the reason are the system's words: plain text, as every outside text.
    const std::string detail =
        Words::fileNotSavedDetail(failure->file.string(), failure->reason, model_.context().product().name);
    notSaved_ = new wendrix::NoticeCard(wendrix::NoticeOutcome::failed, std::nullopt, qstr(Words::fileNotSavedTitle()),
                                        std::nullopt, qstr(detail), std::nullopt, {}, noticeWidth, this);
    notSaved_->setObjectName(QStringLiteral("settingsRoot.notSaved"));
    notSaved_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Index 0 puts the card above the undo line and the shell inside it, pushing them down rather
    // than covering them.
    layout->insertWidget(0, notSaved_, 0, Qt::AlignHCenter);
    // Made while the window may be shown already, where a new child is not shown by itself.
    notSaved_->show();
}

// Members are destroyed before the QWidget base deletes its children. Without the explicit delete,
// fetcher_ would be gone while a page holding its raw pointer was still alive.
SettingsRoot::~SettingsRoot() {
    // The pages go first: the About tab reads through the fetcher while it lives.
    delete undoLine_;
}

// Built from raw on the first call and then shared, so a tab added to that table appears here
// without another edit.
const std::vector<SettingsRoot::Tab>& SettingsRoot::tabs() {
    static const std::vector<Tab> all = [] {
        std::vector<Tab> out;
        for (const auto& [tab, name] : raw) out.push_back(tab);
        return out;
    }();
    return all;
}

// Every Tab needs an entry in raw, because the search result is used without a check for the end.
std::string_view SettingsRoot::rawValue(Tab tab) {
    const auto it = std::find_if(raw.begin(), raw.end(), [tab](const auto& entry) { return entry.first == tab; });
    return it->second;
}

// A missing value and a string not found in raw both give the shortcuts tab, so a first start or
// an outdated stored name still opens a page. For example, "shelf" gives Tab::shelf, while "Shelf"
// gives Tab::shortcuts because the comparison is exact.
SettingsRoot::Tab SettingsRoot::tabFrom(const std::optional<std::string>& value) {
    if (!value) return Tab::shortcuts;
    const auto it = std::find_if(raw.begin(), raw.end(), [&value](const auto& entry) { return entry.second == *value; });
    return it == raw.end() ? Tab::shortcuts : it->first;
}

QString SettingsRoot::title(Tab tab) {
    switch (tab) {
    case Tab::shortcuts: return qstr(Words::settingsTabShortcuts());
    case Tab::layouts: return qstr(Words::settingsTabLayouts());
    case Tab::shelf: return qstr(Words::shelfTab());
    case Tab::dragging: return qstr(Words::settingsTabDragging());
    case Tab::pointer: return qstr(Words::settingsTabPointer());
    case Tab::windows: return qstr(Words::settingsTabWindows());
    case Tab::general: return qstr(wendrix::Copy::Settings::tabGeneral());
    case Tab::about: return qstr(wendrix::Copy::Settings::tabAbout());
    }
    return {};
}

// Reads the defaults on each call, so a tab stored from elsewhere is seen at once;
// followStoredTab() then has the shell show it.
SettingsRoot::Tab SettingsRoot::storedTab(platform::Defaults& defaults) {
    const auto value = defaults.value(tabKey);
    return tabFrom(value ? wendrix::json::asString(*value) : std::nullopt);
}

void SettingsRoot::storeTab(platform::Defaults& defaults, Tab tab) {
    defaults.set(tabKey, wendrix::json::Json(std::string(rawValue(tab))));
}

// Works from plain values alone, so the report can be computed without a widget or a model; the
// overload without parameters collects those values from the model.
SettingsRoot::ReportFields SettingsRoot::reportFields(bool accessOn, const FenroSettings& settings, std::size_t displays,
                                                      const SystemTiling& tiling) {
    const auto commands = Command::allCases();
    // Counts the commands whose shortcut differs from its default, not the number of edits: a
    // shortcut changed and then set back counts as zero.
    const auto changed = std::count_if(commands.begin(), commands.end(),
                                       [&settings](Command command) { return !settings.shortcutIsDefault(command); });
    const PointerSettings& pointer = settings.pointer;
    return {
        {"Window manager moves windows", onOff(accessOn)},
        {"Shortcuts changed", std::to_string(changed)},
        {"Ignored apps", std::to_string(settings.ignored.size())},
        {"Displays", std::to_string(displays)},
        {"Snap by dragging", onOff(settings.drag.on)},
        {"Window manager tiles dragged windows", tiling.anyOn() ? "yes" : "no"},
        {"Pointer gestures", onOff(pointer.throwOn || pointer.moveOn || pointer.resizeOn)},
        {"Shortcuts under the pointer", onOff(pointer.shortcutsUnderPointer)},
    };
}

SettingsRoot::ReportFields SettingsRoot::reportFields() const {
    return reportFields(model_.managerPresence().present(), model_.settings(), model_.namedScreens().size(), model_.systemTiling());
}

SettingsRoot::Tab SettingsRoot::tab() const { return storedTab(model_.context().defaults()); }

void SettingsRoot::followStoredTab() { shell_->showSelection(); }

QWidget* SettingsRoot::page() const { return shell_->page(); }

// The two flags are a snapshot, which is why the constructor's watch hands the general page a new
// state after a change. The action holds the updater weakly, so using it after the updater is gone
// does nothing.
wendrix::UpdatesState SettingsRoot::updates() const {
    std::weak_ptr<Updater*> weak = updater_.weak();
    return {updater_.configured(), updater_.canCheck(), [weak] {
                if (const auto held = weak.lock()) (*held)->checkForUpdates();
            }};
}

QWidget* SettingsRoot::content(Tab tab) {
    // Each page takes the controller and the undo line's binding.
    // The undo line is made after the shell, which may ask for the first page before it exists.
    const auto undo = [this] { return SettingsPage::undoBinding([this] { return undoLine_; }); };
    switch (tab) {
    case Tab::shortcuts:
        return new ShortcutsTab(model_, undo(), search_);

    case Tab::layouts: return new LayoutsTab(model_, arrangement_, undo());

    case Tab::shelf: return new ShelfTab(model_, std::nullopt, undo());

    case Tab::dragging:
        return new DraggingTab(model_, arrangement_, undo());

    case Tab::pointer: return new PointerTab(model_, undo());

    case Tab::windows: return new WindowsTab(model_, undo());

    case Tab::general:
        // showLog_ is read when the log is asked for, so it may be set after the page was made,
        // and leaving it empty is allowed.
        return new GeneralTab(model_, updates(), openAccess_, undo(), [this] {
            if (showLog_) showLog_();
        });

    case Tab::about: {
        // Made on the first visit to the About tab and reused afterwards. The page gets only a raw
        // pointer; this object keeps ownership.
        if (!fetcher_) fetcher_ = std::make_unique<platform::QtFetcher>();
        const wendrix::Product& product = model_.context().product();
        // Fenro opens no network connection and its package is its update: the About tab says so,
        // and shows the project's version alone.
        auto* about = new wendrix::AboutSettingsTab(
            model_.sharedContext(), qstr(Words::appAbout(product.name, product.boxName)),
            qstr(Words::appPrivacy(product.name)), true, [this] { return reportFields(); }, model_.dialogs.system,
            fetcher_.get());
        about->setVersionLine(qstr(wendrix::Copy::Settings::version(wendrix::AppContext::version())));
        return about;
    }
    }
    return nullptr;
}

} // namespace fenro
