#include "platform/base/ErrorText.h"

#include <string.h>

#include <climits>

#include "platform/base/TextConvert.h"

CString GetSystemErrorText(DWORD code) {
  // strerrordesc_np neither depends on the locale nor invents a text for an
  // unknown code.
  const char* text = code <= INT_MAX ? strerrordesc_np(static_cast<int>(code)) : nullptr;
  return text ? FromUtf8(text) : CString();
}
