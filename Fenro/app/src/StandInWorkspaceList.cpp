/*
 * An empty, hidden widget of zero height that makes no use of the model.
 */
#include "fenro/app/StandInWorkspaceList.h"

namespace fenro {

StandInWorkspaceList::StandInWorkspaceList(FenroModel&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("standInWorkspaceList"));
    setFixedHeight(0);
    hide();
}

} // namespace fenro
