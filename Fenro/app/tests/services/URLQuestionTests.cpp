// The question before a fenro:// request, and the texts the shell gives it.

#include "fenro/app/shell/AppDelegate.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/shell/ModelController.h"
#include "fenro/app/services/URLQuestion.h"
#include "fenro/words/RequestWords.h"

#include "ModelFixture.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace fenro {
namespace {

TEST(URLQuestion, PlainTextAllowThenDenyAndOnlyAllowSaysYes) {
    testing::testApp();
    const auto box = URLQuestion::make(QStringLiteral("Fenro"), QStringLiteral("<b>Let</b> other apps?"), QStringLiteral("<i>It asked</i>"));
    EXPECT_EQ(box->objectName(), QStringLiteral("urlQuestion"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Fenro")) << "titled with the display name, not the application's id";
    for (auto* label : box->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    const auto buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 2);
    auto* allow = box->findChild<QAbstractButton*>(QStringLiteral("allow"));
    auto* deny = box->findChild<QAbstractButton*>(QStringLiteral("deny"));
    ASSERT_TRUE(allow && deny);
    EXPECT_EQ(allow->text().toStdString(), Words::urlAllow());
    EXPECT_EQ(deny->text().toStdString(), Words::urlDeny());
    EXPECT_EQ(box->buttonRole(allow), QMessageBox::AcceptRole);
    EXPECT_EQ(box->escapeButton(), deny);

    for (const char* choice : {"allow", "deny"}) {
        QTimer::singleShot(0, [choice] {
            for (auto* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() != QLatin1String("urlQuestion") || !widget->isVisible()) continue;
                if (auto* button = widget->findChild<QAbstractButton*>(QString::fromLatin1(choice))) button->click();
            }
        });
        EXPECT_EQ(URLQuestion::ask(QStringLiteral("Fenro"), QStringLiteral("m"), QStringLiteral("i")), std::string(choice) == "allow") << choice;
    }
}

class ShellQuestion : public test::ModelFixture {};

TEST_F(ShellQuestion, TheDelegateAsksWithTheProductNameAndTheLayoutsName) {
    testing::testApp();
    auto& m = make();
    m.change([](FenroSettings& s) {
        ASSERT_TRUE(s.addCustomLayout(quarterLayout()));
    });
    AppDelegate delegate([&m] { return std::make_unique<ModelController>(m); });
    std::vector<std::pair<std::string, std::string>> asked;
    delegate.askURL = [&](const std::string& message, const std::string& informative) {
        asked.emplace_back(message, informative);
        return false;
    };
    delegate.didFinishLaunching();
    takeLines();
    delegate.openAddress("fenro://layout/0000abcd", 4242);
    delegate.openAddress("fenro://layout/0badc0de");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "Let other apps move windows with Fenro?");
    EXPECT_EQ(asked[0].second, Words::urlAskDetail("Quarter"));
    EXPECT_EQ(asked[1].second, Words::urlAskDetail("0badc0de"));
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url sender pid 4242, app none", "url not allowed by the user",
                                                     "url sender pid none, app none", "url not allowed by the user"}));
    delegate.willTerminate();
}

} // namespace
} // namespace fenro
