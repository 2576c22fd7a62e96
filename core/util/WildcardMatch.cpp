/*
 * Matches in one left-to-right pass: the typed text is first normalised into a pattern, then each
 * wildcard run moves a position in the word and the literal run after it is searched from there.
 */
#include "core/util/WildcardMatch.h"

#include <string>

namespace Qn::Core {

namespace {

bool IsWildcard(char16_t ch) { return ch == u'*' || ch == u'?'; }

}  // namespace

bool MatchesWildcards(std::u16string_view word, std::u16string_view typed, bool wildcardAtStart,
                      bool wildcardAtEnd) {
  if (word.empty()) return false;
  std::u16string pattern;
  for (const char16_t ch : typed) {
    if (ch != u'*' || pattern.empty() || pattern.back() != u'*') pattern += ch;
  }
  // Tested before stars are added, since a lone added '*' would match every word.
  if (pattern.empty()) return false;
  if (wildcardAtStart && !IsWildcard(pattern.front())) pattern.insert(pattern.begin(), u'*');
  if (wildcardAtEnd && !IsWildcard(pattern.back())) pattern += u'*';
  const std::u16string_view p(pattern);
  // Each segment is a run of wildcards, then a run of ordinary characters.
  size_t t = 0;
  size_t i = 0;
  while (i < p.size()) {
    bool star = false;
    for (; i < p.size() && IsWildcard(p[i]); ++i) {
      if (p[i] == u'?') ++t;
      else star = true;
    }
    if (t > word.size()) return false;
    if (i == p.size()) return true;
    size_t j = i;
    while (j < p.size() && !IsWildcard(p[j])) ++j;
    const size_t found = word.find(p.substr(i, j - i), t);
    // For "ABCD" and "*B?D": B is found at 1, so t is 2; '?' makes it 3; D has no star before it
    // and must stand exactly at 3, which it does.
    if (found == std::u16string_view::npos || (found > t && !star)) return false;
    t = found + (j - i);
    i = j;
  }
  return true;
}

}  // namespace Qn::Core
