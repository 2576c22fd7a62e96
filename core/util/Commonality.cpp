/*
 * Hands out one function-local static object, built by the first call.
 */
#include "core/util/Commonality.h"

namespace Qn::Core {

Commonality* Commonality::GetInstance() {
  static Commonality instance;
  return &instance;
}

}  // namespace Qn::Core
