#pragma once

#include "fenro/layouts/CustomLayout.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace wendrix {
class InkText;
class RowIconButton;
class ShortcutField;
} // namespace wendrix

namespace fenro {

class FenroModel;

// One layout of the user's own in its card: its glyph, its name with the clash line under it when
// its shortcut clashes, Change, the shortcut recorder and Remove. A recorded shortcut (or none,
// from Clear shortcut) is stored at once. Named "yourLayoutRow.<id>".
class YourLayoutRow : public QWidget {
public:
    YourLayoutRow(FenroModel& model, CustomLayout layout, std::function<void()> edit, std::function<void()> remove,
                  QWidget* parent = nullptr);

    const CustomLayout& layout() const { return layout_; }
    // The clash line; none while the shortcut clashes with nothing.
    wendrix::InkText* clashLine() const { return clash_; }
    wendrix::ShortcutField* shortcutField() const { return shortcut_; }
    wendrix::RowIconButton* changeButton() const { return change_; }
    wendrix::RowIconButton* removeButton() const { return remove_; }

    // Gives the stored layout with `id` the shortcut (none clears it), leaving the rest of it as
    // stored now; nothing when no layout has that id.
    static void storeShortcut(FenroModel& model, const std::string& id, std::optional<wendrix::Shortcut> shortcut);
    // What the controller says of a binding's clash ("custom.<id>", "workspace.<id>"); none
    // while it clashes with nothing.
    static std::optional<std::string> clashText(const FenroModel& model, const std::string& binding);

private:
    CustomLayout layout_;
    wendrix::InkText* clash_ = nullptr;
    wendrix::ShortcutField* shortcut_ = nullptr;
    wendrix::RowIconButton* change_ = nullptr;
    wendrix::RowIconButton* remove_ = nullptr;
};

} // namespace fenro
