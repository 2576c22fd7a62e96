#pragma once
// CArray: the growable array with bounds-tested element access; an index
// outside the array throws CInvalidArgException.
#include <cstddef>
#include <vector>

#include "platform/base/CInvalidArgException.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  int GetSize() const { return static_cast<int>(m_data.size()); }

  // New elements are value-initialised (0 for numbers); existing elements
  // keep their positions.
  void SetSize(int newSize) {
    if (newSize < 0) throw CInvalidArgException();
    m_data.resize(static_cast<size_t>(newSize));
  }

  const TYPE& GetAt(int index) const { return m_data[Checked(index)]; }
  void SetAt(int index, ARG_TYPE element) { m_data[Checked(index)] = element; }
  TYPE& ElementAt(int index) { return m_data[Checked(index)]; }
  const TYPE& operator[](int index) const { return GetAt(index); }
  TYPE& operator[](int index) { return ElementAt(index); }

  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

 private:
  size_t Checked(int index) const {
    if (index < 0 || index >= GetSize()) throw CInvalidArgException();
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> m_data;
};
