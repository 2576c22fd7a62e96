#pragma once
// The request of the stand-in's calculation service: UTF-16LE XML (a
// byte-order mark allowed, whatever encoding its declaration names) with the
// root `data`, one `indicator` element per column (attributes `value`, the
// indicator id, and `return`, the result type) and inside it one `parameter`
// element per parameter position (attributes `type` and `value`).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

struct CalcColumnRequest {
  int32_t indicator = 0;
  int32_t returnType = 0;  // 0 when the element gives none
  std::vector<std::string> parameters;  // the values, in position order (UTF-8)
};

// The columns in request order; none when the body is no such document, or
// an `indicator` has no integer id.
std::optional<std::vector<CalcColumnRequest>> ReadCalcRequest(std::string_view body);

}  // namespace Qn::Services
