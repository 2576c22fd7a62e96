/*
 * Builds the initials of a text by widening a list of partial strings one character at a time. The
 * static calls share one instance, created on first use, which holds the lookup map and the
 * separator, so a changed token applies to every later call.
 */
#include "formula/pinyin/HZPY.h"

#include <vector>

#include "formula/pinyin/HZPYTable.h"

HZPY::HZPY() {
  // A code listed twice keeps its first letters, because emplace does not overwrite.
  for (size_t i = 0; i < kHZPYTableSize; ++i) m_initials.emplace(kHZPYTable[i].code, kHZPYTable[i].letters);
}

HZPY& HZPY::_GetInstance() {
  static HZPY instance;
  return instance;
}

CString HZPY::GetPinYin(const CString& text) { return _GetInstance().Initials(text); }

void HZPY::SetToken(const CString& token) { _GetInstance().m_token = token; }

CString HZPY::Initials(const CString& text) const {
  CString upper = text;
  upper.Remove(u' ');
  upper.MakeUpper();
  std::vector<CString> combinations;
  // Letters AB, then C, then DE grow the list as A, B; then AC, BC; then ACD, BCD, ACE, BCE.
  for (const char16_t ch : upper.View()) {
    const auto entry = m_initials.find(ch);
    if (entry == m_initials.end()) continue;
    const CString& letters = entry->second;
    if (combinations.empty()) {
      for (const char16_t letter : letters.View()) combinations.emplace_back(letter);
    } else if (letters.GetLength() == 1) {
      for (CString& combination : combinations) combination += letters[0];
    } else {
      // One copy of the list for each alternative, in order; only the first
      // kMaxCombinations are ever kept, so copies beyond them are not made.
      const std::vector<CString> before = std::move(combinations);
      // A moved-from vector has no guaranteed contents, so it is emptied before it is refilled.
      combinations.clear();
      for (const char16_t letter : letters.View()) {
        for (const CString& combination : before) {
          if (combinations.size() == static_cast<size_t>(kMaxCombinations)) break;
          combinations.push_back(combination + letter);
        }
      }
    }
  }
  CString result;
  for (const CString& combination : combinations) {
    result += combination;
    result += m_token;
  }
  return result.TrimRight(m_token.GetString());
}
