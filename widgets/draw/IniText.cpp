/*
 * Wraps the private-profile calls: numbers are written as decimal text through the text writer,
 * and a read that finds no key answers empty text or the caller's default.
 */
#include "widgets/draw/IniText.h"

#include <vector>

#include "platform/base/PrivateProfile.h"

CString ReadIniText(const CString& file, const CString& section, const CString& key, int bufferSize) {
  // The size includes the closing null, so 200 leaves room for 199 characters; longer text is cut.
  std::vector<char16_t> buffer(static_cast<size_t>(bufferSize), u'\0');
  GetPrivateProfileString(section, key, u"", buffer.data(), static_cast<DWORD>(buffer.size()), file);
  return CString(buffer.data());
}

int ReadIniInt(const CString& file, const CString& section, const CString& key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, file));
}

bool HasIniKey(const CString& file, const CString& section, const CString& key) {
  // A value no store writes stands for the missing key.
  char16_t buffer[4] = {};
  // Four units are enough to tell the marker from a longer value, which arrives cut to three
  // characters. A key with an empty value counts as present.
  GetPrivateProfileString(section, key, u"\x01", buffer, 4, file);
  return CString(buffer) != u"\x01";
}

bool WriteIniText(const CString& file, const CString& section, const CString& key, const CString& value) {
  return WritePrivateProfileString(section, key, value, file) != FALSE;
}

bool WriteIniInt(const CString& file, const CString& section, const CString& key, int value) {
  CString text;
  text.Format(u"%d", value);
  return WriteIniText(file, section, key, text);
}

CString NumberedKey(const char16_t* format, int number) {
  CString key;
  key.Format(format, number);
  return key;
}
