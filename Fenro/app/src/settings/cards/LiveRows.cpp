#include "fenro/app/settings/cards/LiveRows.h"

#include "fenro/controller/model/FenroModel.h"

#include <QVBoxLayout>

namespace fenro {

LiveRows::LiveRows(FenroModel& model, Build build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    rebuild();
    connect(&model, &FenroModel::settingsChanged, this, &LiveRows::rebuild);
}

void LiveRows::rebuild() {
    // A row may be in the middle of its own event (a click whose edit changed the settings): the
    // old rows leave the card now and are deleted once back in the event loop.
    for (const QPointer<QWidget>& row : rows_) {
        if (!row) continue;
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    rows_.clear();
    for (QWidget* row : build_()) {
        column_->addWidget(row);
        rows_.emplace_back(row);
    }
}

std::vector<QWidget*> LiveRows::rows() const {
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& row : rows_)
        if (row) out.push_back(row);
    return out;
}

} // namespace fenro
