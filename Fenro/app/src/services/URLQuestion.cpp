#include "fenro/app/services/URLQuestion.h"

#include "fenro/words/RequestWords.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace fenro {

std::unique_ptr<QMessageBox> URLQuestion::make(const QString& title, const QString& message, const QString& informative) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    box->setObjectName(QStringLiteral("urlQuestion"));
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    box->setInformativeText(informative);
    // The informative label does not follow the message's text format everywhere.
    for (auto* label : box->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    auto* allow = box->addButton(QString::fromStdString(Words::urlAllow()), QMessageBox::AcceptRole);
    allow->setObjectName(QStringLiteral("allow"));
    auto* deny = box->addButton(QString::fromStdString(Words::urlDeny()), QMessageBox::RejectRole);
    deny->setObjectName(QStringLiteral("deny"));
    box->setDefaultButton(allow);
    box->setEscapeButton(deny);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

bool URLQuestion::ask(const QString& title, const QString& message, const QString& informative) {
    const auto box = make(title, message, informative);
    box->show();
    box->raise();
    box->activateWindow();
    box->exec();
    return box->clickedButton() && box->clickedButton()->objectName() == QLatin1String("allow");
}

} // namespace fenro
