#pragma once
// MFC's CStringArray: an array of CString that can also append and empty.
#include "platform/base/CArray.h"
#include "platform/base/CString.h"

class CStringArray : public CArray<CString> {
 public:
  // Returns the index of the new element.
  int Add(const CString& element) {
    const int index = GetSize();
    SetSize(index + 1);
    ElementAt(index) = element;
    return index;
  }
  void RemoveAll() { SetSize(0); }
};
