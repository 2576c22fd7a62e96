/*
 * Packs the version constants into one DWORD, 0x0A280105.
 */
#include "platform/base/SystemVersion.h"

DWORD GetVersion() { return kPlatformMajorVersion | (kPlatformMinorVersion << 8) | (kPlatformBuild << 16); }
