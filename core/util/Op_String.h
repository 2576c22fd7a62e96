#pragma once
// The text utilities as members, reached through Commonality::String(): the
// shared ones of UtilityString, and byte and trailing-character helpers.
#include <cstddef>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Core {

class Op_String {
 public:
  void CString_wchar(const CString& text, unsigned short*& units, int& count);
  void ClipboardToString(CString& text);
  void StringToClipboard(const CString& text);
  CString GetInitialPinYin(const CString& text);
  int ComparePinYin(const CString& a, const CString& b);
  CString Unite(const std::vector<CString>& parts, const CString& separator, bool skipEmpty);
  void Split(const CString& text, std::vector<CString>& parts, const CString& separator, bool skipEmpty);

  // Copies the text in the 8-bit code page (CP936) into the buffer of size
  // bytes, as many whole characters as fit, without a terminator: a caller
  // that needs one passes a zeroed buffer larger than the text. Nothing is
  // written for a null buffer or an empty text.
  void StringToByte(unsigned char* buffer, size_t size, CString text);
  // A line feed at the end unless the text is empty or ends with one.
  void AddReturn(CString& text);
  // Removes one trailing backslash.
  void ErasePathSlash(CString& text);
  // A backslash at the end unless the text is empty or ends with one.
  void AddPathSlash(CString& text);
};

}  // namespace Qn::Core
