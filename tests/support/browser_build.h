// The browser build runs these tests under node, with the module's in-memory
// file system as in the page. A test of something that build lacks (other
// processes, glibc's wording of errors, the POSIX file system's locks, syncs,
// FIFOs, hard links and sparse files) is skipped there with its reason.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define KW_SKIP_IN_BROWSER_BUILD(reason) GTEST_SKIP() << "not in the browser build: " << (reason)
#else
#define KW_SKIP_IN_BROWSER_BUILD(reason) static_cast<void>(reason)
#endif
