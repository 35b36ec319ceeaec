#pragma once

// Where this build put the programs and files the tests start and read. They are compiled into
// one small generated source (see Fenro/app/CMakeLists.txt), not into the tests: a path in a test's
// own flags or text would differ in every checkout, and a fresh clone would compile those tests
// again where ccache holds them already.
namespace fenro::testing::built {

const char* program();        // the built `fenro`
const char* control();        // the built `fenroctl`
const char* leakChecks();     // LSAN_OPTIONS=… with the repository's suppressions, as an environment entry
const char* sanitizerSettings(); // scripts/sanitizer-options, the sanitizers' settings the scripts run the tests with
const char* sanitizerProbe(); // a sanitized program with a fault of each kind (empty outside the sanitized build)
const char* runScript();      // scripts/run
const char* desktopShots();   // build/shots/desktop, where the roads' PNGs of the root go
const char* testServices();   // the bus's service files for the test build's programs
const char* desktopEntry();   // the desktop entry in the sources
const char* installedFiles(); // the files the build installs (metainfo, icons)
const char* cmake();          // the cmake that configured this build
const char* buildFolder();    // this build's top folder
const char* manPages();       // the manual pages built
const char* completion();     // fenroctl's bash completion

} // namespace fenro::testing::built
