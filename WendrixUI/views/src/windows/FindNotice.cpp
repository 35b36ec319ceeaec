/*
 * Keeps the one find notice of the process, built at first use.
 */
#include "wendrix/views/windows/FindNotice.h"

namespace wendrix {

FindNotice::FindNotice() { setObjectName(QStringLiteral("wendrix.find")); }

FindNotice& FindNotice::shared() {
    static FindNotice notice;
    return notice;
}

} // namespace wendrix
