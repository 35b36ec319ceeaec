// A sanitized program with one fault of each kind the sanitized test build must catch, chosen by
// its argument, for the tests of the sanitizers' settings the scripts run every test with. With
// "clean" it makes the same churn of memory and has no fault.

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

volatile int sink;
void* volatile kept;

// Allocates and frees this many bytes of other blocks, each written once.
void churn(std::size_t bytes) {
    for (std::size_t freed = 0; freed < bytes; freed += 4096) {
        char* other = new char[4096];
        std::memset(other, 1, 4096);
        sink = other[4095];
        delete[] other;
    }
}

// Reads a block after it was freed and `freedAfter` bytes of other blocks were freed after it.
void useAfterFree(std::size_t freedAfter) {
    int* volatile block = new int[16]{};
    delete[] block;
    churn(freedAfter);
    sink = block[3];
}

void overflow() {
    char* volatile block = new char[16]{};
    sink = block[16];
    delete[] block;
}

// Blocks nothing points at any longer when the program ends.
void leak() {
    for (int i = 0; i < 8; ++i) kept = std::malloc(64 + i);
    kept = nullptr;
}

void undefined() {
    volatile int big = INT_MAX;
    volatile int one = 1;
    sink = big + one;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view fault = argc > 1 ? argv[1] : "";
    constexpr std::size_t MB = 1024 * 1024;
    if (fault == "use-after-free") useAfterFree(0);
    else if (fault == "use-after-free-4mb") useAfterFree(4 * MB);
    else if (fault == "overflow") overflow();
    else if (fault == "leak") leak();
    else if (fault == "undefined") undefined();
    else if (fault == "clean") churn(8 * MB);
    else {
        std::fprintf(stderr, "sanitizer-probe: no fault named \"%s\"\n", argv[argc > 1 ? 1 : 0]);
        return 2;
    }
    return 0;
}
