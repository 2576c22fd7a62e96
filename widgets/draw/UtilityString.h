#pragma once
// The toolkit's text routines: splitting and joining with CStringArray, and
// pinyin order and initials of Chinese texts (on Core's pinyin table). Its
// ComparePinYin answers 0 for a text and a longer text that begins with it,
// where Core's UtilityString puts the shorter first.
#include "platform/base/CStringArray.h"

class UtilityString {
 public:
  // Empties out; a separator at the end gives no trailing piece, an empty
  // text or separator no piece at all.
  static void Split(const CString& text, CStringArray& out, const CString& separator, bool skipEmpty);
  // Every kept part preceded by the separator, the first one too.
  static CString Unite(const CStringArray& parts, const CString& separator, bool skipEmpty);
  // -1, 0 or 1 at the first differing position (units below U+4E00 first,
  // then the block in pinyin order, then the units above it); 0 when the
  // shorter text runs out first.
  static int ComparePinYin(const CString& a, const CString& b);
  // Units below 256 stay, characters of U+4E00 to U+9FA5 give their
  // initial, zeros and everything else are dropped; upper-cased.
  static CString GetInitialPinYin(const CString& text);

 private:
  static WCHAR _InitialPinYin(unsigned short ch);
};
