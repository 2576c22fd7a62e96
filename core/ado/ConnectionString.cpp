/*
 * Splits a connection string into pairs once and answers two questions from the result. Each pair
 * carries both the unwrapped value and its span in the original text: DatabaseFileOf returns the
 * first, while MaskPasswords cuts by the second so that the rest of the string stays as written.
 */
#include "core/ado/ConnectionString.h"

#include <vector>

namespace {

// The span is half open. In "PWD={a;b};" the value is "a;b", rawStart is 4 and rawEnd is 9.
struct Pair {
  CString key;
  CString value;
  int rawStart;  // the value as written, with its braces or quotes
  int rawEnd;
};

std::vector<Pair> Pairs(const CString& text) {
  std::vector<Pair> pairs;
  const int n = text.GetLength();
  int i = 0;
  while (i < n) {
    const int equals = text.Find(u'=', i);
    const int semicolon = text.Find(u';', i);
    // A segment with no '=' before its ';' is skipped: in "abc;DBQ=x" reading resumes at position
    // 4.
    if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
      if (semicolon < 0) break;
      i = semicolon + 1;
      continue;
    }
    Pair pair{text.Mid(i, equals - i).Trim(), CString(), equals + 1, 0};
    while (pair.rawStart < n && text[pair.rawStart] == u' ') ++pair.rawStart;
    const char16_t open = pair.rawStart < n ? text[pair.rawStart] : u'\0';
    const char16_t close = open == u'{' ? u'}' : (open == u'"' || open == u'\'') ? open : u'\0';
    int end;
    if (close) {
      end = text.Find(close, pair.rawStart + 1);
      if (end < 0) end = n - 1;
      pair.value = text.Mid(pair.rawStart + 1, end - pair.rawStart - 1);
      pair.rawEnd = end + 1;
      // The search starts after the closing mark, so a ';' inside braces or quotes does not end
      // the pair.
      end = text.Find(u';', pair.rawEnd);
    } else {
      end = text.Find(u';', pair.rawStart);
      pair.rawEnd = end < 0 ? n : end;
      pair.value = text.Mid(pair.rawStart, pair.rawEnd - pair.rawStart).TrimRight();
    }
    pairs.push_back(pair);
    i = end < 0 ? n : end + 1;
  }
  return pairs;
}

bool IsPasswordKey(const CString& key) {
  return key.CompareNoCase(u"PWD") == 0 || key.Right(8).CompareNoCase(u"Password") == 0;
}

}  // namespace

CString DatabaseFileOf(const CString& connectionString) {
  for (const Pair& pair : Pairs(connectionString))
    if (pair.key.CompareNoCase(u"DBQ") == 0 || pair.key.CompareNoCase(u"Data Source") == 0) return pair.value;
  return CString();
}

CString MaskPasswords(const CString& connectionString) {
  CString masked = connectionString;
  const std::vector<Pair> pairs = Pairs(connectionString);
  // From the end, so that earlier positions stay right.
  for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
    // An empty value has nothing to hide, so "PWD=;" stays unchanged.
    if (!IsPasswordKey(pair->key) || pair->rawEnd <= pair->rawStart) continue;
    masked.Delete(pair->rawStart, pair->rawEnd - pair->rawStart);
    masked.Insert(pair->rawStart, u"******");
  }
  return masked;
}
