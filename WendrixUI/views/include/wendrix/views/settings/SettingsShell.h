#pragma once

#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/ChipPicker.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace wendrix {

class InkText;
class TabScroll;

// A settings window's page, `width` wide and as high as it needs: on the kit's backdrop, a header
// with the application's window icon, its name and one chip per tab, over the selected tab's page
// in a `TabScroll`, 18 points in from either side. The page of a tab is built by `content` each
// time the tab is chosen, so a tab starts afresh; everything inside draws in its settings-glass
// look.
class SettingsShell : public Backdrop {
public:
    template <typename Tab>
    SettingsShell(const QString& name, std::vector<Tab> tabs, Binding<Tab> selection, std::function<QString(const Tab&)> label,
                  double width, std::function<QWidget*(const Tab&)> content, QWidget* parent = nullptr)
        : Backdrop(parent) {
        selected_ = [tabs, selection] {
            const auto it = std::find(tabs.begin(), tabs.end(), selection());
            return it == tabs.end() ? -1 : int(it - tabs.begin());
        };
        makePage_ = [selection, content = std::move(content)] { return content(selection()); };
        // Choosing a chip writes the caller's selection and brings its page.
        Binding<Tab> choosing{selection.get, [this, set = selection.set](const Tab& tab) {
                                  set(tab);
                                  showSelection();
                              }};
        build(name, new ChipPicker<Tab>(name, std::move(tabs), std::move(choosing), std::move(label)), width);
    }

    // The header's 24-point icon place, in the shell's coordinates.
    QRectF iconRect() const;
    InkText* nameText() const { return name_; }
    ChipRow* chips() const { return chips_; }
    TabScroll* tabScroll() const { return tabScroll_; }
    // The page of the tab shown now (the caller's widget, without the side padding); none when the
    // selection is none of the tabs.
    QWidget* page() const { return page_; }

    // Brings the page of the selection when it is another tab than the one shown, after the
    // selection was changed other than through the chips.
    void showSelection();

protected:
    bool event(QEvent* event) override;

private:
    void build(const QString& name, ChipRow* chips, double width);
    void fitHeight();

    std::function<int()> selected_;
    std::function<QWidget*()> makePage_;
    int shown_ = -2;
    QWidget* header_ = nullptr;
    InkText* name_ = nullptr;
    ChipRow* chips_ = nullptr;
    TabScroll* tabScroll_ = nullptr;
    QWidget* page_ = nullptr;
};

} // namespace wendrix
