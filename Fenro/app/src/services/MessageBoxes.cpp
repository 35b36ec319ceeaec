#include "fenro/app/services/MessageBoxes.h"

#include "fenro/controller/model/Dialogs.h"
#include "fenro/words/GeneralWords.h"
#include "platform/qt/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace fenro {

using platform::qt::qstr;

namespace {

std::unique_ptr<QMessageBox> box(const std::string& title, const std::string& message, const std::optional<std::string>& informative) {
    auto out = std::make_unique<QMessageBox>();
    out->setObjectName(QStringLiteral("alert"));
    out->setWindowTitle(qstr(title));
    out->setTextFormat(Qt::PlainText);
    out->setText(qstr(message));
    if (informative) out->setInformativeText(qstr(*informative));
    // Informative text follows the message's format only in some styles: make sure it is plain.
    for (auto* label : out->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    out->setIcon(QMessageBox::Warning);
    return out;
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxes::confirmation(const std::string& title, const std::string& message,
                                                        const std::string& informative, const std::string& button) {
    auto out = box(title, message, informative);
    out->setObjectName(QStringLiteral("confirmation"));
    QPushButton* yes = out->addButton(qstr(button), QMessageBox::AcceptRole);
    yes->setObjectName(QStringLiteral("confirm"));
    QPushButton* no = out->addButton(qstr(Words::fileCancel()), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("cancel"));
    out->setDefaultButton(yes);
    out->setEscapeButton(no);
    return out;
}

std::unique_ptr<QMessageBox> MessageBoxes::alert(const std::string& title, const std::string& message,
                                                 const std::optional<std::string>& informative) {
    auto out = box(title, message, informative);
    out->addButton(QMessageBox::Ok)->setObjectName(QStringLiteral("ok"));
    return out;
}

bool MessageBoxes::confirmed(const QMessageBox& box) {
    const auto* clicked = box.clickedButton();
    return clicked && clicked->objectName() == QStringLiteral("confirm");
}

Dialogs MessageBoxes::dialogs(const std::string& title, wendrix::SystemCalls system) {
    return Dialogs{
        std::move(system),
        [title](const std::string& message, const std::string& informative, const std::string& button) {
            const auto box = confirmation(title, message, informative, button);
            box->exec();
            return confirmed(*box);
        },
        [title](const std::string& message, const std::optional<std::string>& informative) {
            alert(title, message, informative)->exec();
        }};
}

} // namespace fenro
