/*
 * Keeps a list of named widget factories and renders a chosen one to an image without putting it
 * on screen. The first shot under a name stays, and a repeated name is just recorded in
 * duplicates_.
 */
#include "wendrix/views/gallery/ShotBook.h"

#include "wendrix/views/paint/ViewEnvironment.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>

namespace wendrix {

void ShotBook::add(const std::string& name, QSize size, Make make) {
    const bool taken = std::any_of(shots_.begin(), shots_.end(), [&](const Shot& s) { return s.name == name; });
    if (taken) {
        duplicates_.push_back(name);
        return;
    }
    shots_.push_back(Shot{name, size, std::move(make)});
}

void ShotBook::addInBothLooks(const std::string& name, QSize size, Make make) {
    for (const Appearance look : {Appearance::dark, Appearance::light}) {
        // `make` is copied, not moved, because both looks need it.
        add(name + (look == Appearance::dark ? ".dark" : ".light"), size, [make, look] {
            std::unique_ptr<QWidget> view = make();
            ViewEnvironment::setAppearance(view.get(), look);
            return view;
        });
    }
}

QImage ShotBook::render(const Shot& shot) {
    std::unique_ptr<QWidget> view = shot.make();
    if (!view) return {};
    // Must be set before show, which is still needed so that the widget gets laid out.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(shot.size);
    view->show();
    // Lets pending layout and show events run before the picture is taken.
    QApplication::processEvents();
    QImage image = view->grab().toImage();
    view->close();
    return image;
}

} // namespace wendrix
