#pragma once
// What the tests of the update services ask for: the entry values of a
// status word and the ids of the files they serve.
#include <cstdint>

// A status word's entry value that asks for a download on the caller's
// thread, and one that asks for an answer at once.
inline constexpr int kSync = -3;
inline constexpr int kAsync = 0;

inline constexpr int32_t kKind = 30281;     // an ex-file kind
inline constexpr int32_t kStock = 1000001;  // the demo's first stock
inline constexpr int32_t kDay = 20240103;   // a day of its intraday history
inline constexpr int32_t kMenu = 101;       // an XML menu
