#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

// Runs Qt's event loop until `done` holds or `seconds` passed; whether it held. `done` is checked
// again after each event the loop hands on (a call from KWin's script among them) and at least
// every 20 ms, for what KWin shows without a word to this process (its frames, its output): the
// loop sleeps in between, it does not spin.
inline bool spinUntil(const std::function<bool()>& done, double seconds) {
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.setSingleShot(true);
    while (!done()) {
        const qint64 left = static_cast<qint64>(seconds * 1000) - timer.elapsed();
        if (left < 0) return false;
        tick.start(static_cast<int>(std::min<qint64>(left + 1, 20)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
