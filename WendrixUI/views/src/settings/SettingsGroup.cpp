/*
 * Builds a settings card under an optional title. The constructor stacks the title above a glass
 * card, and addRow then fills the card's own layout from top to bottom, putting a thin line
 * between neighbours. Rows show in the order they are added.
 */
#include "wendrix/views/settings/SettingsGroup.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

namespace {

// The line between two rows.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("settingsCard.hairline"));
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), qColor(Surface::hairline(), this)); }
};

} // namespace

SettingsGroup::SettingsGroup(std::optional<QString> title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (title) {
        auto* label = new SectionLabel(*title, this);
        label->setObjectName(QStringLiteral("settingsCard.title"));
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(4, 0, 0, 0);
        inset->addWidget(label);
        column->addLayout(inset);
    }
    card_ = new GlassCard(14, this);
    rows_ = new QVBoxLayout(card_);
    // The lines between rows sit inside these side margins too, so they stop 16 short of the
    // card's edges.
    rows_->setContentsMargins(16, 0, 16, 0);
    rows_->setSpacing(0);
    column->addWidget(card_);
}

void SettingsGroup::addRow(QWidget* row) {
    // The first row gets no line above it. Three rows give five items: row, line, row, line, row.
    if (rows_->count() > 0) rows_->addWidget(new Hairline(card_));
    row->setParent(card_);
    rows_->addWidget(row);
}

} // namespace wendrix
