#pragma once

#include <QApplication>

// The one application object of the Qt test program: a QApplication, so that tests of widgets
// and of the clipboard can run beside those that only need an event loop. Made on first use and
// deleted when the last test has run, before the program's static objects go (Qt's own caches
// must outlive it). Tests run with the offscreen platform.
QApplication& qtTestApp();
