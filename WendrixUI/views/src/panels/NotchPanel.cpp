/*
 * A frameless window kept on top that never takes the keyboard focus: the flags, the focus policy
 * and the show attribute each rule out one way of getting it. It holds the content inside a
 * NotchContainer and can ask to be on every desktop each time it is shown.
 */
#include "wendrix/views/panels/NotchPanel.h"

#include "platform/qt/X11WindowHints.h"

#include <QVBoxLayout>
#include <QWindow>
#include <QtGlobal>

namespace wendrix {

namespace {

int levelFor(int offset) {
    int level = 0;
    // Overflow of a signed int is undefined, so the sum is checked, and an offset too large ends
    // the program with a message.
    if (__builtin_add_overflow(NotchPanel::mainMenuLevel, offset, &level))
        qFatal("NotchPanel: the level offset %d overflows", offset);
    return level;
}

} // namespace

NotchPanel::NotchPanel(QWidget* content, int levelOffset, bool allDesktops)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint),
      container_(new NotchContainer(content)), level_(levelFor(levelOffset)), allDesktops_(allDesktops) {
    setObjectName(QStringLiteral("notchPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container_);
}

void NotchPanel::showEvent(QShowEvent* event) {
    // Before the window manager sees the window, and again for one it manages already.
    if (allDesktops_) {
        if (QWindow* w = windowHandle()) platform::qt::X11WindowHints::showOnAllDesktops(*w);
    }
    QWidget::showEvent(event);
}


} // namespace wendrix
