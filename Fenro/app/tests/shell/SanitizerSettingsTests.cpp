// The sanitizers' settings every test of the sanitized build runs with (scripts/sanitizer-options,
// which the scripts read) still let the sanitizers catch each kind of fault: a small sanitized
// program with one fault of each kind, started with those settings, must fail with the
// sanitizer's report; the same program without a fault must end quietly.

#include "BuiltPaths.h"
#include "Sanitized.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>
#include <string>
#include <vector>


namespace {

// The "NAME=value" lines of the settings file; lines starting with # and empty lines left out.
std::vector<std::pair<std::string, std::string>> settings() {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(fenro::testing::built::sanitizerSettings());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        if (eq != std::string::npos) out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return out;
}

struct Ended {
    bool normally = false;
    int code = -1;
    std::string err;
};

// Runs the probe with one fault, its environment the settings file's (with `extra` added to each
// setting) and the tests' leak checks.
Ended probe(const char* fault, const std::string& extra = "") {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : settings()) environment.insert(QString::fromStdString(name), QString::fromStdString(value + extra));
    const std::string leakChecks = fenro::testing::built::leakChecks();
    const auto eq = leakChecks.find('=');
    environment.insert(QString::fromStdString(leakChecks.substr(0, eq)), QString::fromStdString(leakChecks.substr(eq + 1)));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(fenro::testing::built::sanitizerProbe()), {QString::fromLatin1(fault)});
    if (!process.waitForFinished(60000)) return {false, -1, "did not finish"};
    return {process.exitStatus() == QProcess::NormalExit, process.exitCode(), process.readAllStandardError().toStdString()};
}

TEST(SanitizerSettings, TheFileSetsTheAddressAndUndefinedBehaviourSanitizers) {
    std::vector<std::string> names;
    for (const auto& [name, value] : settings()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ASAN_OPTIONS", "UBSAN_OPTIONS"}));
}

// The sanitizers pass over an option they do not know without a word: a misspelt name would leave
// its setting at the default unseen. Told to say more (verbosity=1) they name each one they did not
// know; a name made up here is the proof that they do.
TEST(SanitizerSettings, EveryOptionIsOneTheSanitizersKnow) {
#ifndef FENRO_TEST_SANITIZED
    GTEST_SKIP() << "not a sanitized build";
#endif
    const std::string unknown = "unrecognized flag";
    const Ended made = probe("clean", ":verbosity=1:fenro_no_such_option=1");
    ASSERT_NE(made.err.find(unknown), std::string::npos) << made.err;
    ASSERT_NE(made.err.find("fenro_no_such_option"), std::string::npos) << made.err;
    const Ended ended = probe("clean", ":verbosity=1");
    EXPECT_EQ(ended.err.find(unknown), std::string::npos) << ended.err;
    EXPECT_TRUE(ended.normally && ended.code == 0) << ended.err;
}

struct Fault {
    const char* name;
    const char* report; // what the sanitizer's report says
};

class SanitizerSettingsCatch : public ::testing::TestWithParam<Fault> {};

TEST_P(SanitizerSettingsCatch, TheFaultFailsTheProgramWithItsReport) {
#ifndef FENRO_TEST_SANITIZED
    GTEST_SKIP() << "not a sanitized build";
#endif
    // The report without function names: naming them starts llvm-symbolizer, half a second a fault.
    const Ended ended = probe(GetParam().name, ":symbolize=0");
    EXPECT_FALSE(ended.normally && ended.code == 0) << ended.err;
    EXPECT_NE(ended.err.find(GetParam().report), std::string::npos) << ended.err;
}

// A block freed a moment before it is read, and one freed before 4 MB of other blocks were: both
// within what the quarantine holds back from reuse (quarantine_size_mb), so a read of either is
// caught. A block freed before more than that may have been handed out again, and is not.
INSTANTIATE_TEST_SUITE_P(Faults, SanitizerSettingsCatch,
                         ::testing::Values(Fault{"use-after-free", "ERROR: AddressSanitizer: heap-use-after-free"},
                                           Fault{"use-after-free-4mb", "ERROR: AddressSanitizer: heap-use-after-free"},
                                           Fault{"overflow", "ERROR: AddressSanitizer: heap-buffer-overflow"},
                                           Fault{"leak", "ERROR: LeakSanitizer: detected memory leaks"},
                                           Fault{"undefined", "runtime error: signed integer overflow"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The settings add nothing to the error output of a program without a fault (statistics, lists of
// suppressions): some tests compare what a program they start writes there.
TEST(SanitizerSettings, AProgramWithoutAFaultEndsQuietly) {
#ifndef FENRO_TEST_SANITIZED
    GTEST_SKIP() << "not a sanitized build";
#endif
    const Ended ended = probe("clean");
    EXPECT_TRUE(ended.normally);
    EXPECT_EQ(ended.code, 0);
    EXPECT_EQ(ended.err, "");
}

} // namespace
