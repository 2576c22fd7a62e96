#pragma once
// A delegate: an object and one of its member functions, called with four
// arguments. It is a small value; it never owns the object. Two delegates are
// equal when they name the same object and the same member function.
#include <cstring>
#include <type_traits>

namespace Delegate {

template <class P1, class P2, class P3, class P4, class R = void>
class FastDelegate4 {
 public:
  // Empty: bound to nothing.
  FastDelegate4() = default;

  template <class T>
  FastDelegate4(T* object, R (T::*function)(P1, P2, P3, P4)) : m_object(object), m_call(&Call<T>) {
    static_assert(sizeof function <= sizeof m_function, "member function pointer too large");
    std::memcpy(m_function, &function, sizeof function);
  }

  bool empty() const { return m_call == nullptr; }
  explicit operator bool() const { return !empty(); }

  R operator()(P1 a1, P2 a2, P3 a3, P4 a4) const { return m_call(*this, a1, a2, a3, a4); }

  friend bool operator==(const FastDelegate4& a, const FastDelegate4& b) {
    return a.m_object == b.m_object && a.m_call == b.m_call &&
           std::memcmp(a.m_function, b.m_function, sizeof a.m_function) == 0;
  }

 private:
  using Caller = R (*)(const FastDelegate4&, P1, P2, P3, P4);

  template <class T>
  static R Call(const FastDelegate4& d, P1 a1, P2 a2, P3 a3, P4 a4) {
    R (T::*function)(P1, P2, P3, P4);
    std::memcpy(&function, d.m_function, sizeof function);
    return (static_cast<T*>(d.m_object)->*function)(a1, a2, a3, a4);
  }

  void* m_object = nullptr;
  Caller m_call = nullptr;  // one per object type, so it also tells types apart
  alignas(void*) unsigned char m_function[2 * sizeof(void*)] = {};
};

template <class T, class P1, class P2, class P3, class P4, class R>
FastDelegate4<P1, P2, P3, P4, R> MakeDelegate(T* object, R (T::*function)(P1, P2, P3, P4)) {
  return FastDelegate4<P1, P2, P3, P4, R>(object, function);
}

}  // namespace Delegate
