#pragma once

// FENRO_TEST_SANITIZED: defined when this test program is built with the address sanitizer (clang
// tells it by __has_feature, GCC by __SANITIZE_ADDRESS__); tests of what the sanitizers report
// skip themselves in other builds.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FENRO_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(FENRO_TEST_SANITIZED)
#define FENRO_TEST_SANITIZED 1
#endif
