#include "fenro/app/services/MessageBoxes.h"

#include "fenro/controller/model/Dialogs.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/windows/Backdrop.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

namespace fenro {
namespace {

// The texts the box draws, each as given (the kit's texts are always plain).
QStringList inkTexts(const QWidget& box) {
    QStringList out;
    for (const auto* text : box.findChildren<wendrix::InkText*>()) out << text->text();
    return out;
}

void press(QWidget& box, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &down);
}

TEST(MessageBoxes, TheConfirmationShowsPlainTextAndIsTrueOnlyForItsConfirmingButton) {
    const auto box = MessageBoxes::confirmation("Fenro", "Add the workspace <b>Desk</b>?", "It places <i>3</i> windows.", "Add");
    EXPECT_EQ(inkTexts(*box), (QStringList{QStringLiteral("Add the workspace <b>Desk</b>?"), QStringLiteral("It places <i>3</i> windows.")}));
    auto* confirm = box->findChild<wendrix::PillButton*>(QStringLiteral("confirm"));
    auto* cancel = box->findChild<wendrix::PillButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(confirm && cancel);
    EXPECT_EQ(confirm->text(), QStringLiteral("Add"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(confirm->prominent()) << "the confirming button is the default";
    EXPECT_FALSE(cancel->prominent());
    EXPECT_FALSE(MessageBoxes::confirmed(*box)) << "not ended yet";

    box->show();
    cancel->click();
    EXPECT_FALSE(MessageBoxes::confirmed(*box));
    box->show();
    confirm->click();
    EXPECT_TRUE(MessageBoxes::confirmed(*box));
    box->show();
    EXPECT_FALSE(MessageBoxes::confirmed(*box)) << "shown again, it asks again";
    press(*box, Qt::Key_Escape);
    EXPECT_FALSE(MessageBoxes::confirmed(*box));
    EXPECT_FALSE(box->isVisible());
    box->show();
    press(*box, Qt::Key_Return);
    EXPECT_TRUE(MessageBoxes::confirmed(*box)) << "Return takes the default";
    EXPECT_FALSE(box->isVisible());
}

TEST(MessageBoxes, AnAlertWithoutInformativeTextShowsOnlyItsMessageAndOneButton) {
    const auto box = MessageBoxes::alert("Fenro", "This file can't be read. Nothing was changed.", std::nullopt);
    EXPECT_EQ(inkTexts(*box), QStringList{QStringLiteral("This file can't be read. Nothing was changed.")});
    EXPECT_EQ(box->informativeText(), nullptr);
    const auto buttons = box->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->objectName(), QStringLiteral("ok"));
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("OK"));
    const auto detailed = MessageBoxes::alert("Fenro", "Message", std::string("Detail"));
    ASSERT_NE(detailed->informativeText(), nullptr);
    EXPECT_EQ(detailed->informativeText()->text(), QStringLiteral("Detail"));
}

// The boxes are the kit's: its backdrop under the texts and its buttons, no stock message box and
// no icon, and as tall as their texts need at the kit's width.
TEST(MessageBoxes, TheBoxesAreDrawnInTheKitsLook) {
    const auto alert = MessageBoxes::alert("Fenro", std::string(300, 'x') + " long", std::string("Detail"));
    const auto confirmation = MessageBoxes::confirmation("Fenro", "Replace your settings?", "Changes shortcuts: 2.", "Replace");
    for (wendrix::AlertWindow* box : {alert.get(), confirmation.get()}) {
        EXPECT_EQ(qobject_cast<QMessageBox*>(box), nullptr);
        EXPECT_NE(box->findChild<wendrix::Backdrop*>(), nullptr);
        EXPECT_TRUE(box->findChildren<QLabel*>().isEmpty()) << "no stock label or icon";
        box->show();
        EXPECT_EQ(box->width(), wendrix::AlertWindow::windowWidth);
        const QRect message = box->messageText()->geometry();
        EXPECT_GE(box->messageText()->height(), box->messageText()->heightForWidth(box->messageText()->width()))
            << "the message is not cut";
        EXPECT_GT(box->confirmButton()->mapTo(box, QPoint(0, 0)).y(), message.bottom()) << "the buttons under the texts";
        EXPECT_LE(box->confirmButton()->mapTo(box, QPoint(0, box->confirmButton()->height())).y(), box->height());
        box->hide();
    }
}

// The window manager shows a box's window title in its title bar and task list: the program's
// name. Left empty, Qt's X11 window would take the application's identifier in its place.
TEST(MessageBoxes, EveryBoxIsTitledWithTheProgramsName) {
    const auto confirmation = MessageBoxes::confirmation("Fenro", "Add the workspace?", "It places 3 windows.", "Add");
    const auto alert = MessageBoxes::alert("Fenro", "This file can't be read.", std::nullopt);
    for (wendrix::AlertWindow* box : {confirmation.get(), alert.get()}) {
        box->show();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Fenro")) << box->objectName().toStdString();
        EXPECT_EQ(box->windowHandle() ? box->windowHandle()->title() : QString(), QStringLiteral("Fenro"))
            << box->objectName().toStdString();
        box->hide();
    }
}

TEST(MessageBoxes, TheirDialogsReplaceTheControllersStandIns) {
    // The stand-ins confirm nothing. The boxes are modal, so only that they are there is looked
    // at here; the system calls are the ones handed in, untouched.
    const Dialogs none = Dialogs::none();
    EXPECT_FALSE(none.confirm("m", "i", "b"));
    const auto before = none.confirm.target_type().hash_code();
    const Dialogs boxes = MessageBoxes::dialogs("Fenro", none.system);
    EXPECT_NE(boxes.confirm.target_type().hash_code(), before);
    EXPECT_TRUE(boxes.alert);
    EXPECT_EQ(boxes.system.isLive, none.system.isLive);
}

} // namespace
} // namespace fenro
