#pragma once
// Splitting and trimming of wide texts.
#include "platform/base/CStringArray.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Str {

class String {
 public:
  // Every piece before each separator, empty pieces included, with a
  // separator taken as appended to the text: "a,,b" gives a, "", b; "" one
  // empty part. A null text gives no parts.
  static void Split(const WCHAR* text, WCHAR separator, CStringArray& parts);
  // The same with a text separator, except that splitting stops at the first
  // separator found at the start of what is left: ",a" and "" give no parts,
  // "a,,b" only a. A null text or separator gives no parts.
  static void Split(const WCHAR* text, const WCHAR* separator, CStringArray& parts);
  // Removes ch from both ends of the first length characters in place,
  // writes the terminating zero and updates length.
  static void Trim(WCHAR* buffer, unsigned& length, WCHAR ch);
};

}  // namespace Qn::Drive::Str
