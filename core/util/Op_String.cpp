/*
 * Offers the text helpers as members without state of their own. Clipboard, pinyin, joining and
 * splitting calls go straight to UtilityString, while the byte conversion and the
 * trailing-character edits are done here on the caller's buffer or text.
 */
#include "core/util/Op_String.h"

#include <cstring>

#include "core/util/UtilityString.h"
#include "platform/base/TextConvert.h"

namespace Qn::Core {

namespace {

// Appends the character unless the text is empty or already ends with it.
void AddTrailing(CString& text, char16_t ch) {
  // The empty test must come first, since an empty text has no last character to read.
  if (!text.IsEmpty() && text[text.GetLength() - 1] != ch)
    text += ch;
}

}  // namespace

void Op_String::CString_wchar(const CString& text, unsigned short*& units, int& count) {
  UtilityString::CString_wchar(text, units, count);
}

void Op_String::ClipboardToString(CString& text) { UtilityString::ClipboardToString(text); }

void Op_String::StringToClipboard(const CString& text) { UtilityString::StringToClipboard(text); }

CString Op_String::GetInitialPinYin(const CString& text) { return UtilityString::GetInitialPinYin(text); }

int Op_String::ComparePinYin(const CString& a, const CString& b) { return UtilityString::ComparePinYin(a, b); }

CString Op_String::Unite(const std::vector<CString>& parts, const CString& separator, bool skipEmpty) {
  return UtilityString::Unite(parts, separator, skipEmpty);
}

void Op_String::Split(const CString& text, std::vector<CString>& parts, const CString& separator, bool skipEmpty) {
  UtilityString::Split(text, parts, separator, skipEmpty);
}

void Op_String::StringToByte(unsigned char* buffer, size_t size, CString text) {
  if (!buffer || text.IsEmpty())
    return;
  // Whole characters only: converted one by one until the next one does not fit.
  size_t used = 0;
  for (int i = 0; i < text.GetLength();) {
    // A high surrogate followed by a low one is a single character and has to be converted as a
    // unit; either half alone has no meaning to the code page.
    const bool pair = i + 1 < text.GetLength() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    const int width = pair ? 2 : 1;
    const std::string bytes = ToAnsi(text.View().substr(static_cast<size_t>(i), static_cast<size_t>(width)));
    // Checked before copying so that no character is cut in half: with a size of 3, two Chinese
    // characters of 2 bytes each leave only the first in the buffer.
    if (used + bytes.size() > size)
      break;
    std::memcpy(buffer + used, bytes.data(), bytes.size());
    used += bytes.size();
    i += width;
  }
}

void Op_String::AddReturn(CString& text) { AddTrailing(text, u'\n'); }

void Op_String::ErasePathSlash(CString& text) {
  if (!text.IsEmpty() && text[text.GetLength() - 1] == u'\\')
    text.Delete(text.GetLength() - 1);
}

// An empty path stays empty, because a lone backslash would name the root of the current drive.
void Op_String::AddPathSlash(CString& text) { AddTrailing(text, u'\\'); }

}  // namespace Qn::Core
