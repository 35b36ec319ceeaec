/*
 * Sets up one application, font and set of simulated services for views, and restores the settings
 * a test may have changed.
 */
#include "wendrix/views/ViewHarness.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/system/KitServices.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace wendrix {

namespace {

QApplication& application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "wendrix-views";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace

ViewHarness& ViewHarness::shared() {
    static ViewHarness harness;
    return harness;
}

ViewHarness::ViewHarness() {
    application();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    if (QFontInfo(font).family() != QStringLiteral("DejaVu Sans"))
        std::fprintf(stderr, "views: DejaVu Sans is not installed (fonts-dejavu-core); pictures will differ\n");
    // The callbacks read the fields when asked, so a test changes a setting by assigning it,
    // without installing again.
    KitServices::install({&queue, &clock, [this] { return systemReduceMotion; }, [this] { return desktopAppearance; },
                          [] { return 60.0; }});
    WindowVisibility::install(&visibility);
}

void ViewHarness::reset() {
    Animator::shared().stopAll();
    systemReduceMotion = false;
    desktopAppearance = Appearance::light;
    // Covers are cleared without telling listeners, unlike setCovered.
    visibility.reset();
}

QImage ViewHarness::grab(QWidget& widget) {
    widget.ensurePolished();
    return widget.grab().toImage();
}

} // namespace wendrix
