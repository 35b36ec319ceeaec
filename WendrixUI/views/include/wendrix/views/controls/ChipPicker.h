#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/ChipRow.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace wendrix {

// A choice among a few values as a row of chips (see `ChipRow`): one chip per option in list
// order, labelled by `label`, the chip of the option equal to `selection` chosen. `title` names the
// row for assistive technologies and is not shown.
template <typename T>
class ChipPicker : public ChipRow {
public:
    ChipPicker(const QString& title, std::vector<T> options, Binding<T> selection, std::function<QString(const T&)> label,
               QWidget* parent = nullptr)
        : ChipRow(title, labelsOf(options, label), chosenIn(options, selection), chooserOf(options, selection), parent) {}

private:
    static QStringList labelsOf(const std::vector<T>& options, const std::function<QString(const T&)>& label) {
        QStringList labels;
        for (const T& option : options) labels << label(option);
        return labels;
    }
    static std::function<int()> chosenIn(std::vector<T> options, Binding<T> selection) {
        return [options = std::move(options), selection] {
            const auto it = std::find(options.begin(), options.end(), selection());
            return it == options.end() ? -1 : int(it - options.begin());
        };
    }
    static std::function<void(int)> chooserOf(std::vector<T> options, Binding<T> selection) {
        return [options = std::move(options), selection](int index) { selection.set(options[std::size_t(index)]); };
    }
};

} // namespace wendrix
