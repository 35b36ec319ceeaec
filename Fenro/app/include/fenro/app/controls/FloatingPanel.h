#pragma once

#include <QString>
#include <QWidget>

namespace fenro {

// A window that floats over the desktop for a moment, as the shortcut sheet and the shelf's map
// do: frameless, a tool window kept above the others and shown on every desktop, centred on the
// screen under the pointer. A plain Escape that reaches it closes it, and so does losing the
// activation once it has had it.
class FloatingPanel : public QWidget {
public:
    explicit FloatingPanel(const QString& objectName);

    // Centres the window in the visible area of the screen under the pointer.
    void centre();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool wasActive_ = false;
};

} // namespace fenro
