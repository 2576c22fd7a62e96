#pragma once
// The per-security data kinds (0 to 68) by which the securities layer creates
// and asks its data-file objects; the record types name theirs.
#include <cstdint>

namespace Qn::Data {

enum tag_DataFile_type : int32_t {};

// The info items that the mission service adds to a security's own.
inline constexpr tag_DataFile_type kAddedItems{17};

}  // namespace Qn::Data
