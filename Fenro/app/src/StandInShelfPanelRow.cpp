/*
 * An empty, hidden widget of zero height that makes no use of the model.
 */
#include "fenro/app/StandInShelfPanelRow.h"

namespace fenro {

StandInShelfPanelRow::StandInShelfPanelRow(FenroModel&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("standInShelfPanelRow"));
    setFixedHeight(0);
    hide();
}

} // namespace fenro
