#pragma once
// The System files that the tests of a security's classes copy from the
// served ones: the load switches and the ex-file numbers.
#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"

inline constexpr const char* kServedIniFiles[] = {Qn::Services::kDataLoadIniFile, Qn::Services::kExFileIniFile};
