#pragma once
// The typed-text matching of the search pop-ups: '?' stands for exactly one
// character, '*' for any run; the word may go on after the pattern's end.
#include <string_view>

namespace Qn::Core {

// Whether word matches pattern, compared exactly as UTF-16 units. Runs of
// '*' count as one; a pattern that begins (ends) with neither '*' nor '?'
// gets a '*' in front (behind) when wildcardAtStart (wildcardAtEnd) is set.
// Each literal run takes its first possible place, without backtracking:
// "*A?C" does not match "AXAYC". An empty word or pattern never matches.
bool MatchesWildcards(std::u16string_view word, std::u16string_view pattern, bool wildcardAtStart,
                      bool wildcardAtEnd);

}  // namespace Qn::Core
