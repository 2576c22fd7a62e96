#include "data/securities/DumpFileName.h"

namespace Qn::Data {

CString DumpFileName(const CString& folder, const CString& code, const char16_t* suffix) {
  CString path = folder;
  path += u'\\';
  for (int i = 0; i < code.GetLength(); ++i) {
    const char16_t c = code[i];
    const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                      c == u'.' || c == u'_';
    if (kept)
      path += c;
  }
  path += suffix;
  return path;
}

}  // namespace Qn::Data
