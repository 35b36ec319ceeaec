// A settings card with a title and three rows, and one without a title holding a single row.

#include "Stage.h"
#include "wendrix/views/RowTitle.h"
#include "wendrix/views/SettingsCard.h"
#include "wendrix/views/ShotBook.h"

#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

QWidget* padded(RowTitle* title) {
    // A row's 12 points above and below.
    auto* row = new QWidget;
    auto* box = new QVBoxLayout(row);
    box->setContentsMargins(0, 12, 0, 12);
    box->addWidget(title);
    return row;
}

std::unique_ptr<QWidget> cards() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    auto* titled = new SettingsCard(QStringLiteral("Windows"), view.get());
    titled->addRow(padded(new RowTitle(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to a screen edge to place it"))));
    titled->addRow(padded(new RowTitle(QStringLiteral("Gaps"), QString())));
    titled->addRow(padded(new RowTitle(QStringLiteral("Restore size"), QStringLiteral("Dragging a placed window gives back its size"))));
    column->addWidget(titled);
    auto* plain = new SettingsCard(std::nullopt, view.get());
    plain->addRow(padded(new RowTitle(QStringLiteral("Start at login"), std::nullopt)));
    column->addWidget(plain);
    column->addStretch(1);
    return view;
}

} // namespace

void addSettingsShots(ShotBook& book) { book.addInBothLooks("settings-card", QSize(420, 330), cards); }

} // namespace wendrix::shots
