#pragma once

#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/lists/CountedConfirm.h"

#include <functional>

namespace wendrix {

class DangerButton;
class PillButton;

// The confirmation of a counted action: its title and sentence over Cancel and the confirming
// danger button, on the backdrop, exactly 380 points wide. Escape and Cancel dismiss it; the
// confirming button (and Return when the confirmation says so) dismisses it, then runs the action.
class ConfirmSheet : public Backdrop {
public:
    ConfirmSheet(CountedConfirm confirm, std::function<void()> dismiss, QWidget* parent = nullptr);

    static constexpr int sheetWidth = 380;

    const CountedConfirm& confirm() const { return confirm_; }
    PillButton* cancelButton() const { return cancel_; }
    DangerButton* confirmButton() const { return confirmButton_; }

    void confirmNow();
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CountedConfirm confirm_;
    std::function<void()> dismiss_;
    PillButton* cancel_;
    DangerButton* confirmButton_;
};

} // namespace wendrix
