#pragma once
// The settings files of the demo's custom indices, as the index designer
// saves them below a user's folder ("ExtIndex\<n>.ini", n the id less
// 4000000): section "parameter_set" with the index type. The stand-in keeps
// them in its data folder under "ExtIndex".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Qn::Services {

inline constexpr char kCustomIndexIniFolder[] = "ExtIndex";

// The INI text (CRLF lines) of an index type.
std::string EncodeCustomIndexIni(int32_t indexType);
// {custom index id, index type}: one type with bars and one without.
std::vector<std::pair<int32_t, int32_t>> DemoCustomIndexTypes();

bool WriteDemoCustomIndexInis(const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
