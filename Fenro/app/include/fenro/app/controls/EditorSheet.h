#pragma once

#include "wendrix/tokens/Accent.h"

#include <QDialog>

#include <functional>

namespace fenro {

// A sheet over a window for an editor: a window-modal dialog without a frame of its own, centred
// on the window it belongs to, its content on a rounded panel with the panel shadow, drawn in the
// given accent. Return and Escape call the caller's actions rather than closing the sheet; a close
// by any other means (the window going away) calls `closed` once. The caller closes it with
// `dismiss`, which calls nothing.
class EditorSheet : public QDialog {
public:
    struct Keys {
        std::function<void()> onReturn;
        std::function<void()> onEscape;
        std::function<void()> closed;
    };

    EditorSheet(QWidget* over, QWidget* content, const wendrix::Accent& accent, Keys keys);

    static constexpr double radius = 18;

    QWidget* content() const { return content_; }
    // Closes the sheet without telling anyone.
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QWidget* content_;
    Keys keys_;
    bool dismissed_ = false;
};

} // namespace fenro
