#pragma once

#include "fenro/layouts/Options.h"
#include "fenro/app/settings/InputControls.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>

class QVBoxLayout;

namespace fenro {

class FenroModel;

// The windows tab: tiling and cascading many windows, stacks, the side application's strip,
// windows that share an edge and the green button, beside the workspaces, new-window, mouse-button
// and title-bar cards. Every row edits one setting through the controller; no edit here writes the
// settings window's undo line (the tab hands the line to the workspaces card).
class WindowsTab : public SettingsPage {
public:
    WindowsTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);

    // The many-window commands the tab draws: the first five of their group.
    static constexpr std::size_t manyShown = 5;

    // A field of the side application: read with its fallback when none is set; a write changes
    // nothing while none is set.
    template <typename T>
    static wendrix::Binding<T> sideBinding(FenroModel& model, std::function<T(const Options&)> read,
                                           std::function<void(Options&, T)> write);

private:
    QWidget* manyCard();
    QWidget* stacksCard();
    QWidget* sideCard();
    QWidget* sideDetails();

    // What the side application's rows are built from; none without a side application.
    using SideShape = std::optional<std::tuple<std::string, std::string, bool>>;
    SideShape sideShape() const;

    wendrix::Binding<std::optional<UndoNote>> undo_;
    InputControls controls_;
    QVBoxLayout* sideHolder_ = nullptr;
    QWidget* side_ = nullptr;
    SideShape shape_;
};

} // namespace fenro
