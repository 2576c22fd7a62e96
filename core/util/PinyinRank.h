#pragma once
// Pinyin order of the CJK Unified Ideographs U+4E00 to U+9FA5: each character's
// rank (1 to kCount) in a Mandarin pinyin order of the whole block, and the
// initial letter that a rank falls under.
#include <cstdint>

namespace Qn::Core::Pinyin {

constexpr char16_t kFirst = 0x4E00;
constexpr char16_t kLast = 0x9FA5;
constexpr int kCount = kLast - kFirst + 1;

// The characters of each initial occupy exactly the ranks up to its bound;
// there is no I, U or V initial.
struct InitialBound {
  char16_t letter;
  uint16_t lastRank;
};
inline constexpr InitialBound kInitialBounds[] = {
    {u'A', 196},    {u'B', 1078},   {u'C', 2411},   {u'D', 3393},   {u'E', 3569},   {u'F', 4181},
    {u'G', 5017},   {u'H', 6068},   {u'J', 7681},   {u'K', 8241},   {u'L', 9801},   {u'M', 10614},
    {u'N', 11092},  {u'O', 11129},  {u'P', 11747},  {u'Q', 12781},  {u'R', 13106},  {u'S', 14417},
    {u'T', 15313},  {u'W', 15940},  {u'X', 17258},  {u'Y', 19206},  {u'Z', kCount},
};

// Generated from a pinyin collation (tools/pinyin); indexed by code point - kFirst.
extern const uint16_t kRanks[kCount];

constexpr bool IsRanked(char16_t unit) { return unit >= kFirst && unit <= kLast; }

// Only for ranked units.
inline uint16_t RankOf(char16_t unit) { return kRanks[unit - kFirst]; }

// The initial letter of a rank from 1 to kCount.
constexpr char16_t InitialOfRank(int rank) {
  for (const InitialBound& bound : kInitialBounds) {
    if (rank <= bound.lastRank)
      return bound.letter;
  }
  return u'Z';
}

}  // namespace Qn::Core::Pinyin
