/*
 * A reusable table cell that holds one content widget stretched over its whole area. The kind is
 * fixed at construction, while row, selection and content change as the cell is used again. Row,
 * kind and revision are also published as Qt properties.
 */
#include "wendrix/views/lists/TickTableCellWidget.h"

#include "wendrix/views/paint/KitAccessible.h"
#include "platform/qt/QtText.h"

namespace wendrix {

using platform::qt::qstr;

TickTableCellWidget::TickTableCellWidget(const std::string& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(QStringLiteral("tickTable.cell"));
    setProperty("kind", qstr(kind));
    KitAccessible::describe(this, QAccessible::ListItem);
    KitAccessible::setSelected(this, false);
}

// The table passes -1 when the cell goes back to its pool.
void TickTableCellWidget::setRow(long row) {
    row_ = row;
    setProperty("row", qlonglong(row));
}

void TickTableCellWidget::setSelected(bool selected) { KitAccessible::setSelected(this, selected); }

void TickTableCellWidget::fill(TickTableContent content, std::int64_t revision) {
    // The old content may be the widget whose click led here: it goes once its event is done.
    if (content_) {
        // Deletion waits for the event loop, so the old content is hidden now to keep it from
        // showing along with the new.
        content_->hide();
        content_->deleteLater();
    }
    revision_ = revision;
    setProperty("revision", qlonglong(revision));
    // Ownership leaves the smart pointer here; setParent below hands it to the cell.
    content_ = content.release();
    if (!content_) {
        setAccessibleName(QString());
        return;
    }
    content_->setParent(this);
    content_->setGeometry(rect());
    // Needed because setParent leaves a widget hidden.
    content_->show();
    setAccessibleName(content_->accessibleName());
}

void TickTableCellWidget::resizeEvent(QResizeEvent*) {
    if (content_) content_->setGeometry(rect());
}

} // namespace wendrix
