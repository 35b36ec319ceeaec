// Key names over the real X server, with Qt on it: `setxkbmap de` while the program's views show
// a combination renames its key on every chip and recorder, as Qt's connection announces the new
// keymap.

#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/KeymapWatch.h"

#include "../../../../../Platform/qt/tests/PrivateBus.h"
#include "XvfbSession.h"
#include "platform/x11/XkbKeyLabels.h"
#include "wendrix/views/controls/ShortcutField.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace fenro {
namespace {

using platform::testing::XvfbSession;

class KeymapOnX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        XvfbSession::Options options;
        options.windowManager = false;
        session = XvfbSession::start(options, &whyNot);
        if (!session) return;
        bus = platform::testing::ProcessBus::start(&whyNot);
        if (!bus) {
            session.reset();
            return;
        }
        setenv("DISPLAY", session->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "FenroOverlayX11Tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() {
        app.reset();
        bus.reset();
        session.reset();
    }
    void SetUp() override {
        if (!session) GTEST_SKIP() << "no private X server: " << whyNot;
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    static inline std::unique_ptr<XvfbSession> session;
    static inline std::unique_ptr<platform::testing::ProcessBus> bus;
    static inline std::unique_ptr<QApplication> app;
    static inline std::string whyNot;
};

TEST_F(KeymapOnX11, SetxkbmapDeRenamesTheKeyOnEveryChipAndRecorder) {
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    const auto labels = platform::x11::XkbKeyLabels::fromConnection(x11->connection());
    ASSERT_NE(labels, nullptr);
    labels->watchKeymap();
    wendrix::ShortcutField::Services services;
    services.labels = labels.get();
    wendrix::ShortcutField::Services::install(services);
    {
        KeymapWatch watch([&labels](const void* event) { return labels->announcesNewKeymap(event); },
                          [&labels] { return labels->reload(); });
        // The key beside T: Y on a US keyboard, Z on a German one.
        const wendrix::Shortcut keys{16, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
        KeyCaps caps(keys, 11, *labels);
        wendrix::ShortcutField field(QStringLiteral("Left Half"), keys, false, false, [](std::optional<wendrix::Shortcut>) {});
        caps.show();
        field.show();
        const QString capsBefore = caps.text();
        EXPECT_TRUE(capsBefore.endsWith(QStringLiteral("Y"), Qt::CaseInsensitive)) << capsBefore.toStdString();
        EXPECT_TRUE(field.accessibleValue().endsWith(QStringLiteral("Y"), Qt::CaseInsensitive)) << field.accessibleValue().toStdString();

        ASSERT_GT(session->spawn({"setxkbmap", "-display", session->display(), "de"}), 0);
        EXPECT_TRUE(waitFor([&] { return caps.text().endsWith(QStringLiteral("Z"), Qt::CaseInsensitive); }))
            << "the chip still reads " << caps.text().toStdString();
        EXPECT_EQ(caps.text().chopped(1), capsBefore.chopped(1)) << "the modifiers stay as they were";
        EXPECT_EQ(caps.accessibleName(), caps.text());
        EXPECT_TRUE(field.accessibleValue().endsWith(QStringLiteral("Z"), Qt::CaseInsensitive)) << field.accessibleValue().toStdString();
    }
    wendrix::ShortcutField::Services::install({});
}

} // namespace
} // namespace fenro
