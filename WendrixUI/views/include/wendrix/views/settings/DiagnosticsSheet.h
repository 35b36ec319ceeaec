#pragma once

#include "wendrix/system/AppContext.h"
#include "wendrix/system/SystemCalls.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace wendrix {

// The sheet in which the user reads the support report before it leaves the machine: a title, a
// line saying nothing is sent until they send it, the whole report in a 300-point scrolling,
// selectable box, and Copy, Cancel (Escape) and Open in Email Program (Return), which hands the
// mail to the desktop's email program (its mailto handler, as xdg-email finds it). That closes the
// sheet once the desktop took the mail; when no email program did, the sheet stays open and says
// where to send a copy instead. Without a support address configured, Save… (Return) takes the
// place of Open in Email Program. Window-modal over its parent, 520 wide.
class DiagnosticsSheet : public QDialog {
public:
    DiagnosticsSheet(std::shared_ptr<const AppContext> context, QString text, SystemCalls calls, QWidget* parent = nullptr);
    ~DiagnosticsSheet() override;

    static constexpr int sheetWidth = 520;
    static constexpr int boxHeight = 300;
    // How long the Copy button shows its check mark.
    static constexpr double copiedSeconds = 1.5;

    const QString& text() const { return text_; }
    bool copied() const { return copied_; }
    // The Copy button's symbol now: "checkmark" just after a copy, else "doc.on.doc".
    std::string copySymbol() const { return copied_ ? "checkmark" : "doc.on.doc"; }

    void copy();
    void openInMail();
    // Without a support address: the save panel, then the report written to the file chosen and a
    // line saying where it went (or that it could not be written there).
    void save();
    // The line under the report: where to send it when no mail application took it, or where it
    // was saved.
    QLabel* noteLine() const { return noMail_; }

private:
    // The sheet's parts, top down; `mails` says whether the report leaves as a mail or is saved.
    void addHeading(QVBoxLayout* column, bool mails);
    void addReport(QVBoxLayout* column);
    void addNoMailLine(QVBoxLayout* column);
    // The buttons' row; gives the default button.
    QPushButton* addButtons(QVBoxLayout* column, bool mails);
    void refreshCopyButton();

    std::shared_ptr<const AppContext> context_;
    QString text_;
    SystemCalls calls_;
    bool copied_ = false;
    std::shared_ptr<bool> alive_;
    QPlainTextEdit* box_;
    QPushButton* copyButton_;
    QLabel* noMail_;
};

} // namespace wendrix
