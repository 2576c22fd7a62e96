#pragma once
// Small text utilities: splitting and joining, the clipboard, and the pinyin
// initials and pinyin order of Chinese texts. All operations are static.
#include <map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Core {

class UtilityString {
 public:
  // A new array (no terminator) of the text's UTF-16 units, freed with delete[].
  static void CString_wchar(const CString& text, unsigned short*& units, int& count);
  // The clipboard's Unicode text; empty when it has none or cannot be opened.
  static void ClipboardToString(CString& text);
  // Replaces the clipboard's content with the text as Unicode text; an empty
  // text leaves the clipboard as it is.
  static void StringToClipboard(const CString& text);

  // Units below 256 stay, characters of U+4E00 to U+9FA5 give their initial,
  // everything else is dropped; the result is upper-cased.
  static CString GetInitialPinYin(const CString& text);
  // Every combination of initials of a text whose characters may have several
  // readings, appended to the readings 0, 1, 2, ... The dictionary has one line
  // per reading: the pinyin, then the characters read so.
  static void GetInitialPinYin(CString text, std::map<int, CString>& readings, CString dictionary);
  // -1, 0 or 1: units below U+4E00 first, then the block in pinyin order,
  // then the units above it; a text before every longer text it begins.
  static int ComparePinYin(const CString& a, const CString& b);

  // The concatenation of separator + part for every part (empty parts
  // skipped when asked), so the result begins with the separator.
  static CString Unite(const std::vector<CString>& parts, const CString& separator, bool skipEmpty);
  // The pieces of the text between separators; a separator at the end gives
  // no trailing piece, an empty text or separator no piece at all.
  static void Split(const CString& text, std::vector<CString>& parts, const CString& separator, bool skipEmpty);

 private:
  static WCHAR _InitialPinYin(unsigned short unit);
};

}  // namespace Qn::Core
