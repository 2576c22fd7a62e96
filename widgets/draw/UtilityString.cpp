/*
 * Bridges Core's splitting and joining, which work on std::vector, to CStringArray, and orders or
 * abbreviates Chinese text by the ranks of the pinyin table. The routines are static and share no
 * state. Split and Unite copy their pieces between the two containers, while ComparePinYin goes
 * through KeyOf and GetInitialPinYin through _InitialPinYin.
 */
#include "widgets/draw/UtilityString.h"

#include <algorithm>
#include <vector>

#include "core/util/PinyinRank.h"
#include "core/util/UtilityString.h"

namespace {

// The sort key of a unit: ranked characters by pinyin just above U+4E00.
int KeyOf(char16_t unit) {
  namespace Pinyin = Qn::Core::Pinyin;
  return Pinyin::IsRanked(unit) ? Pinyin::kFirst + Pinyin::RankOf(unit) : unit;
}

}  // namespace

void UtilityString::Split(const CString& text, CStringArray& out, const CString& separator, bool skipEmpty) {
  std::vector<CString> parts;
  Qn::Core::UtilityString::Split(text, parts, separator, skipEmpty);
  // Emptied after the split is done, so text or separator may themselves be elements of out.
  out.RemoveAll();
  for (const CString& part : parts) out.Add(part);
}

CString UtilityString::Unite(const CStringArray& parts, const CString& separator, bool skipEmpty) {
  std::vector<CString> list;
  for (int i = 0; i < parts.GetSize(); ++i) list.push_back(parts[i]);
  return Qn::Core::UtilityString::Unite(list, separator, skipEmpty);
}

int UtilityString::ComparePinYin(const CString& a, const CString& b) {
  // Settled here because the loop below would not run for an empty text and the answer would be 0.
  if (a.IsEmpty()) return b.IsEmpty() ? 0 : -1;
  if (b.IsEmpty()) return 1;
  const int shorter = std::min(a.GetLength(), b.GetLength());
  for (int i = 0; i < shorter; ++i)
    if (a[i] != b[i]) return KeyOf(a[i]) > KeyOf(b[i]) ? 1 : -1;
  return 0;
}

CString UtilityString::GetInitialPinYin(const CString& text) {
  CString initials;
  for (const char16_t unit : text.View()) {
    if (unit == 0) continue;
    // "a股1" becomes "AG1" after the upper-casing below.
    if (unit < 0x100) initials += unit;
    else if (Qn::Core::Pinyin::IsRanked(unit)) initials += _InitialPinYin(unit);
  }
  initials.MakeUpper();
  return initials;
}

WCHAR UtilityString::_InitialPinYin(unsigned short ch) {
  return Qn::Core::Pinyin::InitialOfRank(Qn::Core::Pinyin::RankOf(static_cast<char16_t>(ch)));
}
