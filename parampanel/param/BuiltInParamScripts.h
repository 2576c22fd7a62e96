#pragma once
// The parameter-UI scripts of the indicators' parameter structures: line i
// of a structure's script edits parameter i of that structure.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

// Whether the pages know the parameter structure: 0 (no parameters) to 58.
bool IsKnownParamStructType(int32_t structType);
// The script of a parameter structure, its lines joined by "\n"; empty for
// a structure without one (13, 25, 36, 39, 45, 53 to 56, below 1, above 58).
CString BuiltInParamScript(int32_t structType);
// The lines of a script split at each "\n"; a non-empty rest after the last
// line feed is the last line.
void SplitParamScript(const CString& script, CStringArray& lines);
