#include "portfolio/ledger/model/LedgerTextChecks.h"

#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM {

namespace {

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
bool IsUpper(char16_t ch) { return ch >= u'A' && ch <= u'Z'; }
bool IsLower(char16_t ch) { return ch >= u'a' && ch <= u'z'; }

// Not empty, every character passes `allowed` or is a point, at most one point.
template <class Allowed>
bool IsPlainText(const CString& text, Allowed allowed, bool pointAllowed) {
  if (text.IsEmpty())
    return false;
  int points = 0;
  for (const char16_t ch : text.View()) {
    if (ch == u'.' && pointAllowed)
      ++points;
    else if (!allowed(ch))
      return false;
  }
  return points <= 1;
}

}  // namespace

bool IsValidNameOrPassword(const CString& text) {
  if (text.GetLength() < 3 || text.GetLength() > 16)
    return false;
  for (const char16_t ch : text.View()) {
    if (!IsDigit(ch) && !IsUpper(ch) && !IsLower(ch) && ch != u'-' && ch != u'_')
      return false;
  }
  CString core = text;
  core.Trim(u'-');
  core.Trim(u'_');
  return !core.IsEmpty();
}

bool IsValidRemark(const CString& text) { return text.GetLength() <= 250; }

bool IsDecimalText(const CString& text) { return IsPlainText(text, IsDigit, true); }

bool IsSecurityCodeText(const CString& text) {
  return IsPlainText(text, [](char16_t ch) { return IsDigit(ch) || IsUpper(ch); }, true);
}

bool IsDigitText(const CString& text) { return IsPlainText(text, IsDigit, false); }

bool IsValidTimeValue(const int64_t* time) {
  if (!time)
    return false;
  const CQnAMDateTime value(*time);
  // A failed conversion leaves the date 0; a converted one has valid parts.
  return value.GetDate() != 0 && value.GetDate() / 10000 <= 2038;
}

}  // namespace Qn::AM
