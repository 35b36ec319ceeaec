#pragma once

#include <QApplication>

namespace fenro::testing {

// The one application object of the shell's test program: the one its entry point made.
inline QApplication& testApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "FenroShellTests";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}

} // namespace fenro::testing
