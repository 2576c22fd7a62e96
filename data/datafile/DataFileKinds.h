#pragma once
// The per-security data kinds (0 to 68) by which the securities layer creates
// and asks its data-file objects; the record types name theirs.
#include <cstdint>

namespace Qn::Data {

enum tag_DataFile_type : int32_t {};

}  // namespace Qn::Data
