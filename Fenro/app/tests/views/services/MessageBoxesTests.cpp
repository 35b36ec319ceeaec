#include "fenro/app/services/MessageBoxes.h"

#include "fenro/controller/model/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace fenro {
namespace {

QStringList labelTexts(const QMessageBox& box) {
    QStringList out;
    for (const auto* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) out << label->text();
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    return out;
}

TEST(MessageBoxes, TheConfirmationShowsPlainTextAndIsTrueOnlyForItsFirstButton) {
    const auto box = MessageBoxes::confirmation("Fenro", "Add the workspace <b>Desk</b>?", "It places <i>3</i> windows.", "Add");
    EXPECT_TRUE(labelTexts(*box).contains(QStringLiteral("Add the workspace <b>Desk</b>?")));
    EXPECT_TRUE(labelTexts(*box).contains(QStringLiteral("It places <i>3</i> windows.")));
    auto* confirm = box->findChild<QPushButton*>(QStringLiteral("confirm"));
    auto* cancel = box->findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(confirm && cancel);
    EXPECT_EQ(confirm->text(), QStringLiteral("Add"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(box->defaultButton(), confirm);
    EXPECT_FALSE(MessageBoxes::confirmed(*box)) << "not ended yet";

    box->show();
    cancel->click();
    EXPECT_FALSE(MessageBoxes::confirmed(*box));
    box->show();
    confirm->click();
    EXPECT_TRUE(MessageBoxes::confirmed(*box));
}

TEST(MessageBoxes, AnAlertWithoutInformativeTextShowsOnlyItsMessage) {
    const auto box = MessageBoxes::alert("Fenro", "This file can't be read. Nothing was changed.", std::nullopt);
    EXPECT_EQ(labelTexts(*box), QStringList{QStringLiteral("This file can't be read. Nothing was changed.")});
    EXPECT_TRUE(box->informativeText().isEmpty());
    EXPECT_EQ(box->buttons().size(), 1);
    const auto detailed = MessageBoxes::alert("Fenro", "Message", std::string("Detail"));
    EXPECT_EQ(detailed->informativeText(), QStringLiteral("Detail"));
}

// The window manager shows a box's window title in its title bar and task list: the program's
// name. Left empty, Qt's X11 window would take the application's identifier in its place.
TEST(MessageBoxes, EveryBoxIsTitledWithTheProgramsName) {
    const auto confirmation = MessageBoxes::confirmation("Fenro", "Add the workspace?", "It places 3 windows.", "Add");
    const auto alert = MessageBoxes::alert("Fenro", "This file can't be read.", std::nullopt);
    for (QMessageBox* box : {confirmation.get(), alert.get()}) {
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
