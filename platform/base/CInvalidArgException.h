#pragma once
// The exception of an invalid argument, such as an element index outside an
// array.
#include "platform/base/CException.h"

class CInvalidArgException : public CException {
 public:
  const char* what() const noexcept override { return "CInvalidArgException"; }
};
