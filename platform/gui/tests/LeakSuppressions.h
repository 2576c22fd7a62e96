#pragma once
// Included by one source of each test program that draws text: fontconfig
// leaves parts of its configuration unreachable, which is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
