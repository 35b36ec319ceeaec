#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/lists/CountedConfirm.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QDialog;

namespace wendrix {

class ConfirmSheet;

// A view's content with the confirmation of a counted action it may ask (see
// `CountedConfirm::ask`). While one is pending its sheet is shown: in place, over a dimming
// scrim that swallows clicks, clipped to a rounded panel with a shadow; otherwise in a
// window-modal frameless dialog centred on the window, in the same look. Dismissing the sheet
// clears the pending confirmation.
class ConfirmCount : public QWidget {
public:
    ConfirmCount(QWidget* content, bool inPlace, QWidget* parent = nullptr);
    ~ConfirmCount() override;

    const std::optional<CountedConfirm>& pending() const { return pending_; }
    void setPending(std::optional<CountedConfirm> confirm);
    Binding<std::optional<CountedConfirm>> binding();

    // The sheet on show, and the layer (in place) or dialog that holds it; none while nothing is
    // pending.
    ConfirmSheet* sheet() const { return sheet_; }
    QWidget* holder() const { return holder_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeDown();

    QWidget* content_;
    bool inPlace_;
    std::optional<CountedConfirm> pending_;
    QPointer<QWidget> holder_;
    ConfirmSheet* sheet_ = nullptr;
};

} // namespace wendrix
