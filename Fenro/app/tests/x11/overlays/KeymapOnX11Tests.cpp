// Key names over the real X server, with Qt on it: `setxkbmap de` while the program's views show
// a combination renames its key on every chip and recorder, as Qt's connection announces the new
// keymap.

#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/KeymapWatch.h"

#include "../../../../../Platform/qt/tests/QtOnXvfb.h"
#include "XvfbSession.h"
#include "platform/x11/XkbKeyLabels.h"
#include "wendrix/views/controls/ShortcutField.h"

#include <QApplication>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <optional>

namespace fenro {
namespace {

using platform::testing::XvfbSession;

// No window manager: Qt's connection alone on the server.
class KeymapOnX11 : public platform::testing::QtOnXvfbSuite {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.windowManager = false;
        startQt(options, "FenroOverlayX11Tests");
    }
};

TEST_F(KeymapOnX11, SetxkbmapDeRenamesTheKeyOnEveryChipAndRecorder) {
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    const auto labels = platform::x11::XkbKeyLabels::fromConnection(x11->connection());
    ASSERT_NE(labels, nullptr);
    labels->watchKeymap();
    wendrix::ShortcutField::Services services;
    services.labels = labels.get();
    {
        KeymapWatch watch([&labels](const void* event) { return labels->announcesNewKeymap(event); },
                          [&labels] { return labels->reload(); });
        // The key beside T: Y on a US keyboard, Z on a German one.
        const wendrix::Shortcut keys{16, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
        KeyCaps caps(keys, 11, *labels);
        wendrix::ShortcutField field(QStringLiteral("Left Half"), keys, false, false, [](std::optional<wendrix::Shortcut>) {}, services);
        caps.show();
        field.show();
        const QString capsBefore = caps.text();
        EXPECT_TRUE(capsBefore.endsWith(QStringLiteral("Y"), Qt::CaseInsensitive)) << capsBefore.toStdString();
        EXPECT_TRUE(field.accessibleValue().endsWith(QStringLiteral("Y"), Qt::CaseInsensitive)) << field.accessibleValue().toStdString();

        ASSERT_GT(session->spawn({"setxkbmap", "-display", session->display(), "de"}), 0);
        EXPECT_TRUE(waitFor([&] { return caps.text().endsWith(QStringLiteral("Z"), Qt::CaseInsensitive); }, 10000))
            << "the chip still reads " << caps.text().toStdString();
        EXPECT_EQ(caps.text().chopped(1), capsBefore.chopped(1)) << "the modifiers stay as they were";
        EXPECT_EQ(caps.accessibleName(), caps.text());
        EXPECT_TRUE(field.accessibleValue().endsWith(QStringLiteral("Z"), Qt::CaseInsensitive)) << field.accessibleValue().toStdString();
    }
}

} // namespace
} // namespace fenro
