#pragma once
// A property that a fuzz target asserts: when it does not hold, say which one and abort, so
// that libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__,    \
                         #condition);                                                          \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
