#include "fenro/app/settings/cards/Columns.h"

#include "fenro/app/settings/cards/CardColumn.h"

#include <QHBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

QWidget* column(const std::vector<QWidget*>& cards, const char* name, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(QString::fromLatin1(name));
    auto* layout = new CardColumn(host);
    for (QWidget* card : cards) layout->addWidget(card);
    host->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    return host;
}

} // namespace

Columns::Columns(const std::vector<QWidget*>& left, const std::vector<QWidget*>& right, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("columns"));
    left_ = column(left, "columns.left", this);
    right_ = column(right, "columns.right", this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(left_, 1);
    row->addWidget(right_, 1);
    // Not fixed: a fixed height is the height at the natural width, which wrapped text makes
    // shorter than the height at the width given; the height for the given width is the least.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int Columns::heightForWidth(int width) const {
    const int each = std::max(0, (width - spacing) / 2);
    return std::max(left_->layout()->heightForWidth(each), right_->layout()->heightForWidth(width - spacing - each));
}

QSize Columns::sizeHint() const {
    const int width = left_->layout()->sizeHint().width() + spacing + right_->layout()->sizeHint().width();
    return QSize(width, heightForWidth(width));
}

} // namespace fenro
