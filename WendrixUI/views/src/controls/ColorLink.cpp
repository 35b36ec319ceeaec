/*
 * Shares one colour dialog among many links, of which at most one is current. Opening a link makes
 * it current, loads its colour and connects it to the dialog; a change reaches its callback only
 * while it stays current. The current link is held weakly, so a shared_ptr elsewhere must keep it
 * alive.
 */
#include "wendrix/views/controls/ColorLink.h"

#include <QColorDialog>
#include <QPointer>

namespace wendrix {

namespace {

std::weak_ptr<ColorLink>& currentLink() {
    static std::weak_ptr<ColorLink> link;
    return link;
}

// True while a link sets the panel's colour itself: that is no change of the user's.
bool& setting() {
    static bool on = false;
    return on;
}

} // namespace

ColorLink::~ColorLink() { QObject::disconnect(token_); }

QColorDialog& ColorLink::panel() {
    // Kept for the process; reachable from here, so it is no leak.
    static QPointer<QColorDialog> shared;
    static QColorDialog* kept = nullptr;
    if (!shared) {
        kept = new QColorDialog();
        kept->setObjectName(QStringLiteral("colorPanel"));
        kept->setOption(QColorDialog::NoButtons);
        kept->setOption(QColorDialog::DontUseNativeDialog);
        kept->setModal(false);
        shared = kept;
    }
    return *kept;
}

std::shared_ptr<ColorLink> ColorLink::current() { return currentLink().lock(); }

void ColorLink::open(const QColor& color, bool supportsOpacity, Picked picked) {
    currentLink() = weak_from_this();
    picked_ = std::move(picked);
    QColorDialog& dialog = panel();
    dialog.setOption(QColorDialog::ShowAlphaChannel, supportsOpacity);
    // A link opened again is already connected, and setting the colour can signal a change; the
    // flag keeps that from counting as a pick.
    setting() = true;
    dialog.setCurrentColor(color);
    setting() = false;
    if (!token_) {
        token_ = QObject::connect(&dialog, &QColorDialog::currentColorChanged, &dialog, [link = weak_from_this()](const QColor&) {
            // The lock keeps the link alive throughout its own callback.
            if (const auto held = link.lock()) held->deliver();
        });
    }
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void ColorLink::deliver() {
    if (setting() || current().get() != this || !picked_) return;
    picked_(panel().currentColor());
}

void ColorLink::stop() {
    if (token_) {
        QObject::disconnect(token_);
        token_ = {};
    }
    // A link already replaced must leave its successor current.
    if (current().get() == this) currentLink().reset();
}

} // namespace wendrix
