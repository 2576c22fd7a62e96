#pragma once
// A parameter structure: the ordered parameters an indicator takes, each of
// one business type (CalBusinessType), numbered from 1.
#include <map>
#include <vector>

class CalParamStruct {
 public:
  CalParamStruct() = default;
  // Parameter i + 1 of the business type businessTypes[i].
  explicit CalParamStruct(const std::vector<int>& businessTypes);
  virtual ~CalParamStruct() = default;

  int GetParamCount() const { return static_cast<int>(m_params.size()); }
  // The business-type id of parameter `index` (from 1); -1 when there is no
  // such parameter.
  int GetBusinessType(int index) const;
  // 0 when parameter `index` exists with a business type other than -1, else -1.
  int GetDataType(int index) const;

 private:
  std::map<int, int> m_params;  // parameter number -> business-type id
};
