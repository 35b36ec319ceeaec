#include "wendrix/views/settings/SettingsSwitch.h"

#include "wendrix/views/settings/SettingsRowTitle.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>

namespace wendrix {

SettingsSwitch::SettingsSwitch(const QString& title, std::optional<QString> detail, Binding<bool> isOn, QWidget* parent)
    : GlowSwitch(title, std::move(isOn), parent), title_(new SettingsRowTitle(title, detail, this)) {
    setObjectName(QStringLiteral("settingsSwitch"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (detail && !detail->isEmpty()) setAccessibleDescription(*detail);
    // The switch paints only its track and knob; the row title is its label, and a press on the
    // title lands on the switch.
    ViewEnvironment::setLabelsHidden(this, true);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(0);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    // The label keeps at least 32 points from the switch drawn at the trailing edge.
    row->addSpacing(int(32 + switchWidth));
}

QSize SettingsSwitch::sizeHint() const { return layout()->sizeHint().expandedTo(QSize(0, int(switchHeight) + 24)); }

QSize SettingsSwitch::minimumSizeHint() const {
    return layout()->minimumSize().expandedTo(QSize(int(switchWidth), int(switchHeight) + 24));
}

int SettingsSwitch::heightForWidth(int width) const {
    const int text = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->sizeHint().height();
    return std::max(text, int(switchHeight) + 24);
}

} // namespace wendrix
