/*
 * Shows a confirmation sheet for as long as a pending value is set, either on a scrim over the
 * content or in a window-modal dialog. Everything goes through setPending: the binding, the
 * sheet's dismiss callback and a dialog closed by other means all end there. It takes down the old
 * holder before it builds a new one, so at most one sheet is current. holder_ is the scrim or the
 * dialog, and sheet_ lives inside it.
 */
#include "wendrix/views/lists/ConfirmCount.h"

#include "wendrix/views/lists/ConfirmSheet.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/ShadowEffect.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

namespace {

constexpr double sheetRadius = 18;

// The in-place layer: a scrim over the whole content that takes every click and does nothing
// with it, the sheet centred on it.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("confirmCount.scrim"));
        KitAccessible::describe(this, QAccessible::Pane);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The alpha is 0.35 of 255, rounded: 89.25 + 0.5 is cut to 89.
        painter.fillRect(rect(), QColor(0, 0, 0, int(0.35 * 255 + 0.5)));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

// The sheet as a panel: rounded, its border inside the edge, with the panel shadow.
void framed(ConfirmSheet* sheet) {
    sheet->setCornerRadius(sheetRadius);
    auto* shadow = new ShadowEffect(sheet, 18, QPointF(0, 8));
    shadow->setShadowColor(Color{0, 0, 0, 0.35});
}

} // namespace

ConfirmCount::ConfirmCount(QWidget* content, bool inPlace, QWidget* parent)
    : QWidget(parent), content_(content), inPlace_(inPlace) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout makes the content a child of this widget. The scrim is never added to it, so it
    // can lie over the content.
    column->addWidget(content_);
}

// The dialog's parent is the window, which may live on after this widget; a scrim is a child and
// is deleted with it.
ConfirmCount::~ConfirmCount() {
    // A dialog is a window of its own: it goes with the content that asked.
    if (holder_ && !inPlace_) delete holder_.data();
}

Binding<std::optional<CountedConfirm>> ConfirmCount::binding() {
    // Both functions capture this widget, so the binding must not be used after it is gone.
    return Binding<std::optional<CountedConfirm>>{[this] { return pending_; },
                                                 [this](const std::optional<CountedConfirm>& c) { setPending(c); }};
}

void ConfirmCount::takeDown() {
    sheet_ = nullptr;
    if (!holder_) return;
    QWidget* holder = holder_;
    // Cleared before hiding, so that a finished signal from this dialog no longer matches holder_
    // and cannot clear a newer confirmation.
    holder_ = nullptr;
    holder->hide();
    // The call may come from the sheet's own dismiss callback, so deletion waits until control is
    // back in the event loop.
    holder->deleteLater();
}

void ConfirmCount::setPending(std::optional<CountedConfirm> confirm) {
    // An equal confirmation leaves the sheet that is already up untouched. Two empty values do not
    // count as equal, but then takeDown has nothing to remove.
    const bool same = confirm && pending_ && *confirm == *pending_;
    pending_ = std::move(confirm);
    if (same) return;
    takeDown();
    if (!pending_) return;

    auto dismiss = [this] { setPending(std::nullopt); };
    if (inPlace_) {
        auto* scrim = new Scrim(this);
        sheet_ = new ConfirmSheet(*pending_, dismiss, scrim);
        framed(sheet_);
        holder_ = scrim;
        scrim->setGeometry(rect());
        scrim->show();
        scrim->raise();
        // Places the sheet now, as no resize of this widget need follow. It relies on holder_ and
        // sheet_ being set.
        resizeEvent(nullptr);
    } else {
        auto* dialog = new QDialog(window(), Qt::Dialog | Qt::FramelessWindowHint);
        dialog->setObjectName(QStringLiteral("confirmCount.dialog"));
        dialog->setAttribute(Qt::WA_TranslucentBackground);
        dialog->setWindowModality(Qt::WindowModal);
        auto* column = new QVBoxLayout(dialog);
        // Room for the panel's shadow.
        column->setContentsMargins(24, 16, 24, 32);
        sheet_ = new ConfirmSheet(*pending_, dismiss, dialog);
        framed(sheet_);
        column->addWidget(sheet_);
        // A dialog closed by other means clears the confirmation too.
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            if (holder_ == dialog) setPending(std::nullopt);
        });
        holder_ = dialog;
        // The dialog needs its final size before it can be centred on the window.
        dialog->adjustSize();
        const QRect frame = window()->frameGeometry();
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        dialog->show();
    }
    sheet_->setFocus(Qt::OtherFocusReason);
}

void ConfirmCount::resizeEvent(QResizeEvent* event) {
    // setPending passes null to ask for placement alone.
    if (event) QWidget::resizeEvent(event);
    if (!inPlace_ || !holder_ || !sheet_) return;
    holder_->setGeometry(rect());
    // heightForWidth is not positive when the sheet has no width-dependent height, and the size
    // hint is used then.
    const QSize size(ConfirmSheet::sheetWidth, sheet_->heightForWidth(ConfirmSheet::sheetWidth) > 0
                                                   ? sheet_->heightForWidth(ConfirmSheet::sheetWidth)
                                                   : sheet_->sizeHint().height());
    // A sheet of 400 by 200 in a widget of 1000 by 600 starts at (300, 200).
    sheet_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace wendrix
