#pragma once
// Text helpers of the fuzz targets.
#include "platform/base/CString.h"

// The text with its ASCII letters capitalised and every other unit kept, for
// targets whose language ignores the case of its keywords.
inline CString AsciiCapitals(CString text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] >= u'a' && text[i] <= u'z') text.SetAt(i, static_cast<char16_t>(text[i] - u'a' + u'A'));
  return text;
}
