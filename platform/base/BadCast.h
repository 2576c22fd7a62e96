#pragma once
// The standard bad-cast exception with the text the system shows: "bad cast".
#include <typeinfo>

class BadCast : public std::bad_cast {
 public:
  const char* what() const noexcept override { return "bad cast"; }
};
