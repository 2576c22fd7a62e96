#pragma once
// CString: the program's UTF-16 string with the MFC interface the system uses.
#include <compare>
#include <string>
#include <string_view>

#include "platform/base/FormatArg.h"
#include "platform/base/Types.h"

// A view of a zero-terminated text; null is the empty text.
inline std::u16string_view ViewOf(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char16_t* s);
  CString(const char16_t* s, int length);
  CString(char16_t ch, int repeat = 1);
  CString(std::u16string s) : m_str(std::move(s)) {}
  CString(std::u16string_view s) : m_str(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char16_t* s);
  CString& operator=(char16_t ch);

  // Size and access.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char16_t GetAt(int index) const { return m_str[static_cast<size_t>(index)]; }
  void SetAt(int index, char16_t ch) { m_str[static_cast<size_t>(index)] = ch; }
  char16_t operator[](int index) const { return GetAt(index); }
  const char16_t* GetString() const { return m_str.c_str(); }
  operator const char16_t*() const { return m_str.c_str(); }
  const std::u16string& Str() const { return m_str; }
  std::u16string_view View() const { return m_str; }

  // Buffer access: GetBuffer gives at least minLength writable units; the
  // length is fixed again by ReleaseBuffer (-1: up to the first 0 unit).
  char16_t* GetBuffer(int minLength = 0);
  char16_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  // Room for length units without a reallocation; the text stays as it is.
  void Preallocate(int length) { m_str.reserve(static_cast<size_t>(length > 0 ? length : 0)); }

  // Concatenation.
  CString& operator+=(const CString& s);
  CString& operator+=(const char16_t* s);
  CString& operator+=(char16_t ch);
  void Append(const char16_t* s, int length);
  void AppendChar(char16_t ch) { m_str.push_back(ch); }

  // Ordinal comparison of UTF-16 code units; NoCase folds letters first.
  int Compare(const char16_t* s) const;
  int CompareNoCase(const char16_t* s) const;

  // Searching; -1 when not found.
  int Find(char16_t ch, int start = 0) const;
  int Find(const char16_t* sub, int start = 0) const;
  int ReverseFind(char16_t ch) const;
  int FindOneOf(const char16_t* set) const;

  // Sub-strings; counts and positions are clipped to the string.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const char16_t* set) const;
  CString SpanExcluding(const char16_t* set) const;
  CString Tokenize(const char16_t* delimiters, int& start) const;

  // Trimming: white space, one character, or any character of a set.
  CString& Trim();
  CString& Trim(char16_t ch);
  CString& Trim(const char16_t* set);
  CString& TrimLeft();
  CString& TrimLeft(char16_t ch);
  CString& TrimLeft(const char16_t* set);
  CString& TrimRight();
  CString& TrimRight(char16_t ch);
  CString& TrimRight(const char16_t* set);

  // Case and editing.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(char16_t oldCh, char16_t newCh);
  int Replace(const char16_t* oldText, const char16_t* newText);
  int Remove(char16_t ch);
  int Insert(int index, char16_t ch);
  int Insert(int index, const char16_t* s);
  int Delete(int index, int count = 1);

  // printf-style formatting with the Windows meaning of the conversions.
  template <class... Args>
  void Format(const char16_t* format, const Args&... args) {
    // Formatted apart: the format or an argument may be this string itself.
    CString result;
    result.AppendFormat(format, args...);
    *this = std::move(result);
  }
  template <class... Args>
  void AppendFormat(const char16_t* format, const Args&... args) {
    const FormatArg list[] = {FormatArg(ToFormatArg(args))..., FormatArg(0)};
    AppendFormatArgs(format, list, sizeof...(Args));
  }
  void AppendFormatArgs(const char16_t* format, const FormatArg* args, size_t count);

 private:
  template <class T>
  static decltype(auto) ToFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, CString>)
      return v.View();
    else if constexpr (std::is_same_v<T, std::u16string>)
      return std::u16string_view(v);
    else if constexpr (std::is_array_v<T>)
      return static_cast<const std::remove_extent_t<T>*>(v);
    else
      return (v);
  }

  std::u16string m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char16_t* b);
CString operator+(const char16_t* a, const CString& b);
CString operator+(const CString& a, char16_t b);
CString operator+(char16_t a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char16_t* b);
std::strong_ordering operator<=>(const CString& a, const CString& b);
std::strong_ordering operator<=>(const CString& a, const char16_t* b);

// A formatted string in one call.
template <class... Args>
CString FormatString(const char16_t* format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  return s;
}
