/*
 * Lays out a row of tool buttons that moves those it has no room for into a menu, while pinned
 * buttons stay at the far end. The constructor builds a button for every tool, and from then on
 * fit just shows or hides them. Each resize calls fit, which asks visibleCount how many leading
 * tools the width can hold and rebuilds the menu from the rest. The estimate uses title widths and
 * not the real buttons, so chipWidth has to agree with how wide a PillButton turns out.
 */
#include "wendrix/views/filetools/OverflowToolRow.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace wendrix {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

PillButton* toolButton(const OverflowToolRow::Tool& tool, QWidget* parent) {
    auto* button = new PillButton(tool.title, false, false, parent);
    button->setObjectName(QStringLiteral("toolRow.tool"));
    button->setSymbol(tool.symbol);
    button->setEnabled(tool.enabled);
    // The callback is copied into the connection, so the button does not depend on the Tool it was
    // made from.
    if (tool.run) QObject::connect(button, &QAbstractButton::clicked, button, [run = tool.run] { run(); });
    return button;
}

} // namespace

OverflowToolRow::OverflowToolRow(std::vector<Tool> tools, std::vector<Tool> pinned, QWidget* parent)
    : QWidget(parent), tools_(std::move(tools)), pinned_(std::move(pinned)) {
    setObjectName(QStringLiteral("overflowToolRow"));
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(gap));
    // The row fits itself to any width it is given; its buttons set no minimum.
    line->setSizeConstraint(QLayout::SetNoConstraint);
    for (const Tool& tool : tools_) {
        toolButtons_.push_back(toolButton(tool, this));
        line->addWidget(toolButtons_.back(), 0, Qt::AlignVCenter);
    }
    more_ = new PillButton(qstr(Copy::Tools::more()), false, false, this);
    more_->setObjectName(QStringLiteral("toolRow.more"));
    more_->setSymbol("ellipsis");
    more_->setAccessibleName(qstr(Copy::Tools::more()));
    KitAccessible::describe(more_, QAccessible::ButtonMenu);
    menu_ = new QMenu(more_);
    menu_->setObjectName(QStringLiteral("toolRow.menu"));
    connect(more_, &QAbstractButton::clicked, this, [this] { menu_->popup(more_->mapToGlobal(QPoint(0, more_->height()))); });
    line->addWidget(more_, 0, Qt::AlignVCenter);
    line->addSpacing(int(spacerMinimum));
    line->addStretch(1);
    for (const Tool& tool : pinned_) {
        pinnedButtons_.push_back(toolButton(tool, this));
        // Replaces the name that toolButton gave, so pinned buttons can be told apart from the
        // others.
        pinnedButtons_.back()->setObjectName(QStringLiteral("toolRow.pinned"));
        line->addWidget(pinnedButtons_.back(), 0, Qt::AlignVCenter);
    }
    // Comes last because fit uses the tool buttons, the menu and its button.
    fit(width());
}

OverflowToolRow::Measure OverflowToolRow::chipMeasure() {
    const QFontMetricsF metrics(qFont(FontToken{Font::control.size, FontWeight::semibold, false}));
    return [metrics](const QString& title) { return metrics.horizontalAdvance(title); };
}

double OverflowToolRow::chipWidth(const QString& title, const Measure& measure) {
    // The title is rounded up to whole pixels and 50 is added for the rest of the chip: a title
    // measuring 40.2 gives 41 + 50 = 91.
    return std::ceil(measure(title)) + 16 + 6 + 28;
}

double OverflowToolRow::chipWidth(const QString& title) { return chipWidth(title, chipMeasure()); }

int OverflowToolRow::visibleCount(const std::vector<QString>& tools, const std::vector<QString>& pinned, double width,
                                  const Measure& measure) {
    double pinnedCost = 0;
    for (const QString& title : pinned) pinnedCost += chipWidth(title, measure) + gap;
    double toolsCost = 0;
    for (const QString& title : tools) toolsCost += chipWidth(title, measure) + gap;
    // Pinned tools and the spacer are paid for first. If all tools then fit, no room is set aside
    // for the menu button.
    double available = width - pinnedCost - spacerMinimum;
    if (available >= toolsCost) return int(tools.size());
    if (tools.empty()) return 0;
    // Some tool must be hidden, so the menu button takes its share before any tool does. With 290
    // available, three tools costing 100 each and a menu button costing 80, 210 is left: two tools
    // fit and the third goes into the menu.
    available -= chipWidth(qstr(Copy::Tools::more()), measure) + gap;
    int count = 0;
    for (const QString& title : tools) {
        const double cost = chipWidth(title, measure) + gap;
        // Stops at the first tool that does not fit, even if a later one is narrower. The hidden
        // tools are thus always the tail of the list, which lets fit split it by index.
        if (available < cost) break;
        available -= cost;
        ++count;
    }
    return count;
}

void OverflowToolRow::fit(double width) {
    std::vector<QString> tools;
    std::vector<QString> pinned;
    for (const Tool& tool : tools_) tools.push_back(tool.title);
    for (const Tool& tool : pinned_) pinned.push_back(tool.title);
    const int count = visibleCount(tools, pinned, width, chipMeasure());
    // The tools do not change after construction, so the same count means the same buttons and
    // menu, and most resize steps end here.
    if (count == shown_) return;
    shown_ = count;
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) toolButtons_[i]->setVisible(int(i) < count);
    // The menu owns its actions, so clearing it deletes the old ones along with their connections.
    menu_->clear();
    std::vector<std::string> titles;
    for (std::size_t i = std::size_t(count); i < tools_.size(); ++i) {
        const Tool& tool = tools_[i];
        QAction* item = menu_->addAction(SymbolPainter::icon(tool.symbol, menu_->palette().color(QPalette::Text)), tool.title);
        item->setEnabled(tool.enabled);
        if (tool.run) connect(item, &QAction::triggered, this, [run = tool.run] { run(); });
        titles.push_back(stdstr(tool.title));
    }
    more_->setVisible(count < int(tools_.size()));
    // Gives assistive technology the titles that are now hidden behind the button.
    KitAccessible::setValue(more_, qstr(Copy::Tools::moreList(titles)));
}

void OverflowToolRow::resizeEvent(QResizeEvent* event) {
    fit(event->size().width());
    QWidget::resizeEvent(event);
}

QSize OverflowToolRow::sizeHint() const {
    // Adds up the same costs as visibleCount with every tool shown, so at this width the menu
    // button is not needed and is not counted.
    double width = spacerMinimum;
    for (const Tool& tool : tools_) width += chipWidth(tool.title) + gap;
    for (const Tool& tool : pinned_) width += chipWidth(tool.title) + gap;
    return QSize(int(std::ceil(width)), rowHeight);
}

// A zero width lets a parent layout squeeze the row below the width of its buttons, which is when
// tools overflow.
QSize OverflowToolRow::minimumSizeHint() const { return QSize(0, rowHeight); }

} // namespace wendrix
