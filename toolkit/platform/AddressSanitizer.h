#pragma once

// TIRVEL_ADDRESS_SANITIZER is defined in a build under the address sanitizer: its leak check
// is then there to be run, and its shadow memory and quarantine leave figures of memory use and
// limits on address space meaningless. GCC says so with a macro of its own, Clang only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TIRVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRVEL_ADDRESS_SANITIZER 1
#endif
#endif
