#pragma once
// The platform version that code written for the original system asks for.
// GetVersion answers one fixed version, 5.1 build 2600: major version in the
// low byte, minor in the next, build in the high word (top bit clear, as on
// the NT family). Callers that pick sizes by version take the newer path.
#include "platform/base/Types.h"

constexpr DWORD kPlatformMajorVersion = 5;
constexpr DWORD kPlatformMinorVersion = 1;
constexpr DWORD kPlatformBuild = 2600;

DWORD GetVersion();
