// The browser build runs these tests under node, with the module's in-memory
// file system as in the page. A test of something that build lacks (other
// processes, owners and groups, the POSIX file system's locks, FIFOs, hard
// links and sparse files) is skipped there with its reason, and an error's
// wording is the C library's own: glibc's on the terminal, musl's there.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define KW_SKIP_IN_BROWSER_BUILD(reason) GTEST_SKIP() << "not in the browser build: " << (reason)
#define KW_LIBC_WORDS(glibc, musl) (musl)
#else
#define KW_SKIP_IN_BROWSER_BUILD(reason) static_cast<void>(reason)
#define KW_LIBC_WORDS(glibc, musl) (glibc)
#endif

#ifdef __EMSCRIPTEN__
inline constexpr bool IN_BROWSER_BUILD = true;
#else
inline constexpr bool IN_BROWSER_BUILD = false;
#endif
