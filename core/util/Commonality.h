#pragma once
// The process-wide holder of the text and file utilities.
#include "core/util/Op_File.h"
#include "core/util/Op_String.h"

namespace Qn::Core {

class Commonality : public Op_String, public Op_File {
 public:
  // Created on first use (the first call must not race another first call)
  // and destroyed when the library unloads.
  static Commonality* GetInstance();
  static Op_String& String() { return *GetInstance(); }
  static Op_File& File() { return *GetInstance(); }
};

}  // namespace Qn::Core
