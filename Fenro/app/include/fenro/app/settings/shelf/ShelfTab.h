#pragma once

#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/controller/model/NamedScreen.h"
#include "fenro/settings/TakenKeys.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/shelf/ShelfSettings.h"
#include "fenro/shelf/ShelfSetup.h"
#include "platform/InstalledApps.h"
#include "wendrix/system/Binding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;
class KeyChip;
class ShelfAppsCard;
class ShelfDisplayRow;
class ShelfLookSample;
class SizeChip;
class SymbolText;

// The shelf tab: which displays keep a shelf (a row with a picture each) and what keeps the shelf
// from working there, the swipe keys and gliding, putting every window back and the reset, the
// columns' starting width, width steps, heights, size and where new windows open, the look (the
// icons, the menu-bar count, the border and the dimming, with a live sample), and the
// per-application rules. Every row edits the shelf settings through the controller; only the reset
// writes the settings window's undo line. `arrangement`, when given, lists the displays in place
// of the live screens.
class ShelfTab : public SettingsPage {
public:
    using Screens = std::vector<NamedScreen>;

    ShelfTab(FenroModel& model, std::optional<Screens> arrangement, wendrix::Binding<std::optional<UndoNote>> undo,
             QWidget* parent = nullptr);

    // The title of the display at `index` of a list of `count`: its name alone, or "Display 2,
    // <name>" among several.
    static QString displayTitle(std::size_t index, const std::string& name, std::size_t count);
    // What keeps the shelf from working: nothing while no listed display keeps a shelf; else the
    // other managers and a missing free corner.
    static std::vector<ShelfSetup::Issue> issues(const Screens& screens, const ShelfSettings& settings,
                                                 const std::vector<std::string>& otherManagers);
    // The installed program the issue's button opens, found with `find`: the desktop's display
    // settings for a display without a free corner; none for another manager, or when no such
    // program is installed (the row shows no button then).
    static std::optional<platform::InstalledApp> setupApp(const ShelfSetup::Issue& issue,
                                                          const std::function<std::optional<platform::InstalledApp>(const std::string&)>& find);

    // A lit width step's chip is faded (and cannot be turned off) while fewer than 3 are listed.
    static constexpr double lastTwoOpacity = 0.7;

    const std::vector<ShelfDisplayRow*>& displayRows() const { return displayRows_; }
    // The issue rows' texts and their buttons (none for an issue without one), in order.
    const std::vector<SymbolText*>& issueRows() const { return issueRows_; }
    const std::vector<wendrix::PillButton*>& issueButtons() const { return issueButtons_; }
    wendrix::PillButton* putBackButton() const { return putBack_; }
    wendrix::PillButton* resetButton() const { return reset_; }
    SymbolText* screenReaderLine() const { return screenReader_; }
    // The card of the shelf's keys another program holds (hidden while none is held).
    QWidget* heldKeysCard() const { return heldCard_; }
    KeyChip* swipeChip(std::size_t index) const { return swipeChips_.at(index); }
    SizeChip* stepChip(Fraction fraction) const { return stepChips_.at(std::size_t(fraction)); }
    ShelfLookSample* lookSample() const { return sample_; }
    ShelfAppsCard* appsCard() const { return apps_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Screens screens() const;
    // The screen reader's line shows while one runs.
    void refreshScreenReader();
    // Builds the display rows and issue rows again when the displays or the issues changed.
    void refreshDisplays();
    // Builds the card of held keys again from the controller's last registration pass.
    void refreshHeldKeys();
    QWidget* displaysCard();
    QWidget* movingCard();
    QWidget* shelvesCard();
    QWidget* columnsCard();
    QWidget* lookCard();
    QWidget* appsCardBox();

    std::optional<Screens> arrangement_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    SymbolText* screenReader_ = nullptr;
    QWidget* heldCard_ = nullptr;
    QVBoxLayout* heldHolder_ = nullptr;
    QWidget* heldBlock_ = nullptr;
    std::optional<TakenKeys> heldShown_;
    QVBoxLayout* displaysHolder_ = nullptr;
    QWidget* displaysBlock_ = nullptr;
    std::optional<std::pair<Screens, std::vector<ShelfSetup::Issue>>> displaysShown_;
    std::vector<ShelfDisplayRow*> displayRows_;
    std::vector<SymbolText*> issueRows_;
    std::vector<wendrix::PillButton*> issueButtons_;
    std::vector<KeyChip*> swipeChips_;
    std::vector<SizeChip*> stepChips_;
    wendrix::PillButton* putBack_ = nullptr;
    wendrix::PillButton* reset_ = nullptr;
    ShelfLookSample* sample_ = nullptr;
    ShelfAppsCard* apps_ = nullptr;
};

} // namespace fenro
