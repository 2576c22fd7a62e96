#pragma once
// A per-security data kind by its number, as the tests spell the kinds.
#include "data/datafile/DataFileKinds.h"

constexpr Qn::Data::tag_DataFile_type K(int kind) { return Qn::Data::tag_DataFile_type{kind}; }
