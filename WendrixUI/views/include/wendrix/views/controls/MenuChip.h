#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/MenuChipButton.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace wendrix {

// The kit's pop-up choice over values of any type with equality: a chip showing the label of the
// caller's selection that opens a menu of every choice, in sections with optional titles; the
// items equal to the selection carry a check, those `disabled` names show but cannot be chosen.
// Choosing an item writes it to the selection.
template <typename Value>
class MenuChip : public MenuChipButton {
public:
    using Section = std::pair<std::optional<QString>, std::vector<Value>>;

    MenuChip(const QString& title, Binding<Value> selection, std::vector<Section> sections, std::function<QString(const Value&)> label,
             std::function<bool(const Value&)> disabled, QWidget* parent = nullptr)
        : MenuChipButton(title, currentOf(selection, label), choicesOf(sections, selection, label, disabled), chooserOf(sections, selection),
                         parent) {}

    // One section without a title, every choice enabled.
    MenuChip(const QString& title, Binding<Value> selection, std::vector<Value> choices, std::function<QString(const Value&)> label,
             QWidget* parent = nullptr)
        : MenuChip(title, std::move(selection), {Section{std::nullopt, std::move(choices)}}, std::move(label),
                   [](const Value&) { return false; }, parent) {}

private:
    static std::function<QString()> currentOf(Binding<Value> selection, std::function<QString(const Value&)> label) {
        return [selection, label] { return label(selection()); };
    }
    static std::function<std::vector<MenuChoices::Section>()> choicesOf(std::vector<Section> sections, Binding<Value> selection,
                                                                         std::function<QString(const Value&)> label,
                                                                         std::function<bool(const Value&)> disabled) {
        return [sections = std::move(sections), selection, label, disabled] {
            const Value current = selection();
            std::vector<MenuChoices::Section> out;
            for (const Section& section : sections) {
                MenuChoices::Section made{section.first, {}};
                for (const Value& value : section.second)
                    made.items.push_back(MenuChoices::Item{label(value), value == current, !(disabled && disabled(value))});
                out.push_back(std::move(made));
            }
            return out;
        };
    }
    static std::function<void(int, int)> chooserOf(std::vector<Section> sections, Binding<Value> selection) {
        return [sections = std::move(sections), selection](int section, int item) {
            selection.set(sections[std::size_t(section)].second[std::size_t(item)]);
        };
    }
};

} // namespace wendrix
