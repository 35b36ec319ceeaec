// The question before a fenro:// request, and the texts the shell gives it.

#include "fenro/app/shell/AppDelegate.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/shell/ModelController.h"
#include "fenro/app/services/URLQuestion.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/InkText.h"

#include "ModelFixture.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace fenro {
namespace {

// Fenro's own window: titled "Fenro", its icon, the question and what the address asks for as
// plain text, then Don't Allow and Allow; only Allow says yes.
TEST(URLQuestion, FenrosOwnWindowAsksInPlainWordsAndOnlyAllowSaysYes) {
    // Qt allows a widget to be built only once a QApplication exists, so this comes before the
    // first question is made.
    testing::testApp();
    // The texts come from the same word functions the product has, while the literals further down
    // pin the finished sentences, so a change of wording there shows up in this test.
    const QString message = QString::fromStdString(Words::urlAskTitle(std::nullopt, "Fenro"));
    const QString detail = QString::fromStdString(Words::urlAskDetail(Words::cmd2(Command::leftHalf)));
    const auto question = URLQuestion::make(QStringLiteral("Fenro"), message, detail);
    EXPECT_EQ(question->objectName(), QStringLiteral("urlQuestion"));
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Fenro")) << "titled with the display name, not the application's id";
    // The search goes through children at every depth, so a message box nested anywhere inside the
    // window would fail this as well.
    EXPECT_TRUE(question->findChildren<QMessageBox*>().isEmpty());
    EXPECT_NE(question->findChild<QWidget*>(QStringLiteral("urlQuestion.icon")), nullptr);
    auto* shownMessage = question->findChild<wendrix::InkText*>(QStringLiteral("urlQuestion.message"));
    auto* shownDetail = question->findChild<wendrix::InkText*>(QStringLiteral("urlQuestion.detail"));
    // findChild gives null when either the name or the type does not match, and both pointers are
    // read right after, so the test has to stop here.
    ASSERT_TRUE(shownMessage && shownDetail);
    EXPECT_EQ(shownMessage->text(), QStringLiteral("Let other apps move windows with Fenro?"));
    EXPECT_EQ(shownDetail->text(), QStringLiteral("An app sent a fenro:// address that asks for \u201cLeft half\u201d. Fenro can't tell "
                                                  "which app sent it, so it asks each time. You can turn addresses off in "
                                                  "Settings > General."));
    // The object names of the two buttons are also the first two answers in the table below, which
    // finds the button to click by that name.
    auto* allow = question->findChild<wendrix::PillButton*>(QStringLiteral("allow"));
    auto* deny = question->findChild<wendrix::PillButton*>(QStringLiteral("deny"));
    ASSERT_TRUE(allow && deny);
    EXPECT_EQ(allow->text(), QStringLiteral("Allow"));
    EXPECT_EQ(deny->text(), QStringLiteral("Don't Allow"));
    EXPECT_TRUE(allow->prominent());
    EXPECT_FALSE(deny->prominent());

    // Markup is shown as it stands.
    const auto marked = URLQuestion::make(QStringLiteral("Fenro"), QStringLiteral("<b>Let</b> other apps?"), QStringLiteral("<i>It</i>"));
    EXPECT_EQ(marked->message()->text(), QStringLiteral("<b>Let</b> other apps?"));
    EXPECT_EQ(marked->detail()->text(), QStringLiteral("<i>It</i>"));

    // Laid out: the texts in full above the buttons, Don't Allow before Allow, inside the window.
    question->show();
    // Sizes and positions count only after the window is shown and its pending layout events have
    // run, so every geometry check stands below this line.
    QCoreApplication::processEvents();
    EXPECT_EQ(question->width(), URLQuestion::questionWidth);
    // A widget's geometry is relative to its parent, so this comparison relies on both buttons
    // having the same parent.
    EXPECT_LT(deny->geometry().right(), allow->geometry().left());
    const QRect inside = question->rect();
    for (QWidget* part : std::initializer_list<QWidget*>{shownMessage, shownDetail, allow, deny}) {
        // Mapped into the window's own coordinates, so that a part nested inside another widget
        // can be compared with the window's rectangle too.
        const QRect at(part->mapTo(question.get(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(inside.contains(at)) << part->objectName().toStdString();
    }
    // A shortened line would carry an ellipsis; joining the lines lets one search cover them all
    // at the width the text was really given.
    EXPECT_FALSE(shownDetail->linesAt(shownDetail->width()).join(QString()).contains(QStringLiteral("\u2026")))
        << "the detail is cut";
    EXPECT_LT(shownDetail->geometry().bottom(), allow->geometry().top());
    question->hide();

    // Each way of answering: the buttons, Return, Escape and closing the window.
    const struct {
        // Return goes by the focus: pressed with the focus left alone it allows, pressed with
        // Don't Allow focused it refuses. Escape and closing count as a refusal.
        const char* how;
        bool allowed;
    } answers[] = {{"allow", true}, {"deny", false}, {"return", true}, {"return on deny", false}, {"escape", false}, {"close", false}};
    for (const auto& a : answers) {
        // `ask` returns only once it has an answer, so the answer is queued before the call and
        // runs from the event loop inside it.
        QTimer::singleShot(0, [how = std::string(a.how)] {
            for (auto* widget : QApplication::topLevelWidgets()) {
                auto* open = qobject_cast<QDialog*>(widget);
                // The two questions built above are still alive but hidden, so without the
                // visibility test this could answer one of them and leave the open one waiting.
                if (!open || widget->objectName() != QLatin1String("urlQuestion") || !widget->isVisible()) continue;
                if (how == "allow" || how == "deny") {
                    if (auto* button = widget->findChild<QAbstractButton*>(QString::fromStdString(how))) button->click();
                } else if (how == "close") {
                    open->close();
                } else {
                    if (how == "return on deny") widget->findChild<QWidget*>(QStringLiteral("deny"))->setFocus();
                    // Both answers that start with "return" press Return and what is left presses
                    // Escape. The key goes to the dialog itself and not to the focused button, so
                    // the dialog has to take the focus into account.
                    QKeyEvent press(QEvent::KeyPress, how.starts_with("return") ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(open, &press);
                }
            }
        });
        EXPECT_EQ(URLQuestion::ask(QStringLiteral("Fenro"), QStringLiteral("m"), QStringLiteral("i")), a.allowed) << a.how;
    }
}

class ShellQuestion : public test::ModelFixture {};

// Two addresses go through the delegate and both are refused. The first names the layout added
// here and is asked about as "Quarter"; the second names an id no layout has, so the question
// shows the id itself.
TEST_F(ShellQuestion, TheDelegateAsksWithTheProductNameAndTheLayoutsName) {
    testing::testApp();
    auto& m = make();
    m.change([](FenroSettings& s) {
        // An ASSERT returns from the function it stands in, which works here because the lambda
        // returns nothing.
        ASSERT_TRUE(s.addCustomLayout(quarterLayout()));
    });
    AppDelegate delegate([&m] { return std::make_unique<ModelController>(m); });
    std::vector<std::pair<std::string, std::string>> asked;
    // Stands in for the real question, so that no window opens and waits; the no it gives also
    // keeps either request from being carried out.
    delegate.askURL = [&](const std::string& message, const std::string& informative) {
        asked.emplace_back(message, informative);
        return false;
    };
    delegate.didFinishLaunching();
    // Takes away the lines of the launch, so that the exact comparison below sees only those of
    // the two addresses.
    takeLines();
    delegate.openAddress("fenro://layout/0000abcd", 4242);
    // Sent without a process id, which the log line gives as "pid none".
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
