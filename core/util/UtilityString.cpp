#include "core/util/UtilityString.h"

#include <algorithm>

#include "core/util/PinyinRank.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/controls/ControlSupport.h"

namespace Qn::Core {

namespace {

// The order key of a unit: ranked characters by rank, placed where the block
// starts; every other unit by itself.
uint32_t PinyinKey(char16_t unit) {
  return Pinyin::IsRanked(unit) ? Pinyin::kFirst + Pinyin::RankOf(unit) : unit;
}

void AppendToAll(std::map<int, CString>& readings, const CString& tail) {
  if (readings.empty())
    readings[0] = tail;
  else
    for (auto& [index, reading] : readings)
      reading += tail;
}

// The initials that the dictionary gives a character, in the order found.
std::vector<CString> DictionaryInitials(const CString& dictionary, char16_t ch) {
  std::vector<CString> initials;
  for (int at = dictionary.Find(ch); at >= 2; at = dictionary.Find(ch, at + 1)) {
    // The leftmost 7-bit character of the line before the occurrence.
    char16_t initial = 0;
    for (int i = at - 1; i >= 0 && dictionary[i] != u'\n'; --i) {
      if (dictionary[i] < 0x80)
        initial = dictionary[i];
    }
    if (initial == 0)
      continue;
    CString letter(initial);
    letter.MakeUpper();
    if (std::find(initials.begin(), initials.end(), letter) == initials.end())
      initials.push_back(letter);
  }
  return initials;
}

}  // namespace

void UtilityString::CString_wchar(const CString& text, unsigned short*& units, int& count) {
  count = text.GetLength();
  units = new unsigned short[static_cast<size_t>(count)];
  std::copy_n(text.GetString(), count, units);
}

void UtilityString::ClipboardToString(CString& text) {
  text.Empty();
  // Asked first so that a clipboard without text is not opened.
  if (IsClipboardFormatAvailable(CF_UNICODETEXT))
    ReadClipboardText(nullptr, text);
}

void UtilityString::StringToClipboard(const CString& text) {
  if (!text.IsEmpty())
    WriteClipboardText(nullptr, text);
}

CString UtilityString::GetInitialPinYin(const CString& text) {
  CString initials;
  for (const char16_t unit : text.View()) {
    if (unit < 256)
      initials += unit;
    else if (Pinyin::IsRanked(unit))
      initials += _InitialPinYin(unit);
  }
  initials.MakeUpper();
  return initials;
}

void UtilityString::GetInitialPinYin(CString text, std::map<int, CString>& readings, CString dictionary) {
  for (const char16_t ch : text.View()) {
    if (ch < 0x80) {
      AppendToAll(readings, CString(ch));
      continue;
    }
    const std::vector<CString> candidates = DictionaryInitials(dictionary, ch);
    if (candidates.size() == 1) {
      AppendToAll(readings, candidates.front());
    } else if (candidates.size() > 1) {
      // Each existing reading once per candidate: candidate i goes to the
      // s readings from s * i on.
      const int s = static_cast<int>(readings.size());
      const int c = static_cast<int>(candidates.size());
      if (s == 0) {
        for (int i = 0; i < c; ++i)
          readings[i] = candidates[static_cast<size_t>(i)];
        continue;
      }
      for (int k = s; k < c * s; ++k)
        readings[k] = readings[k % s];
      for (int k = 0; k < c * s; ++k)
        readings[k] += candidates[static_cast<size_t>(k / s)];
    }
  }
}

WCHAR UtilityString::_InitialPinYin(unsigned short unit) {
  return Pinyin::InitialOfRank(Pinyin::RankOf(static_cast<char16_t>(unit)));
}

int UtilityString::ComparePinYin(const CString& a, const CString& b) {
  if (a.IsEmpty())
    return b.IsEmpty() ? 0 : -1;
  if (b.IsEmpty())
    return 1;
  // Both strings carry their terminating zero unit, the smallest key.
  const int n = std::min(a.GetLength(), b.GetLength()) + 1;
  const char16_t* x = a.GetString();
  const char16_t* y = b.GetString();
  for (int i = 0; i < n; ++i) {
    if (x[i] == y[i])
      continue;
    const uint32_t kx = PinyinKey(x[i]);
    const uint32_t ky = PinyinKey(y[i]);
    // Equal keys of different units (U+9FA6 and the last-ranked character)
    // go by the unit, so the order stays strict.
    if (kx != ky)
      return kx < ky ? -1 : 1;
    return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

CString UtilityString::Unite(const std::vector<CString>& parts, const CString& separator, bool skipEmpty) {
  CString text;
  for (const CString& part : parts) {
    if (skipEmpty && part.IsEmpty())
      continue;
    text += separator;
    text += part;
  }
  return text;
}

void UtilityString::Split(const CString& text, std::vector<CString>& parts, const CString& separator,
                          bool skipEmpty) {
  parts.clear();
  if (separator.IsEmpty() || text.IsEmpty())
    return;
  const std::u16string_view view = text.View();
  size_t p = 0;
  while (p < view.size()) {
    const size_t f = view.find(separator.View(), p);
    const size_t end = f == std::u16string_view::npos ? view.size() : f;
    if (!(skipEmpty && end == p))
      parts.emplace_back(view.substr(p, end - p));
    p = f == std::u16string_view::npos ? view.size() : f + separator.View().size();
  }
}

}  // namespace Qn::Core
