#pragma once
// The elements of an array, for comparing with an expected list.
#include <vector>

#include "platform/base/CStringArray.h"

inline std::vector<CString> Items(const CStringArray& array) {
  std::vector<CString> items;
  for (int i = 0; i < array.GetSize(); ++i)
    items.push_back(array[i]);
  return items;
}
