#pragma once
// An ordered list of sort keys: (column, ascending); the first key decides
// first.
#include <cstdint>
#include <utility>
#include <vector>

namespace Qn::Core {

class MultiSortRule {
 public:
  void AddRule(uint32_t column, bool ascending) { m_rules.emplace_back(column, ascending); }
  const std::pair<uint32_t, bool>& GetRule(uint32_t index) const { return m_rules[index]; }
  uint32_t GetRuleCount() const { return static_cast<uint32_t>(m_rules.size()); }
  void Clear() { m_rules.clear(); }

 private:
  std::vector<std::pair<uint32_t, bool>> m_rules;
};

}  // namespace Qn::Core
