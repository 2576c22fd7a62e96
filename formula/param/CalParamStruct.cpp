/*
 * Numbers business type ids from 1 in the order given: {5, 9} makes parameters 1 and 2, while
 * indexes 0 and 3 give -1.
 */
#include "formula/param/CalParamStruct.h"

#include <cstddef>

CalParamStruct::CalParamStruct(const std::vector<int>& businessTypes) {
  for (std::size_t i = 0; i < businessTypes.size(); ++i) m_params.emplace(static_cast<int>(i) + 1, businessTypes[i]);
}

int CalParamStruct::GetBusinessType(int index) const {
  const auto found = m_params.find(index);
  return found == m_params.end() ? -1 : found->second;
}

int CalParamStruct::GetDataType(int index) const { return GetBusinessType(index) == -1 ? -1 : 0; }
