#pragma once
// Paths keep their Windows form inside the program; this is where they
// become Linux paths, for every file function of the platform layer.
#include <string>
#include <string_view>

// The UTF-8 Linux path of a Windows-form path: '\' becomes '/', and a
// component missing under its exact name takes the name of the entry of its
// folder that matches it ignoring case (the smallest such name when several
// do). Components after one that matches nothing keep their spelling, so a
// file to be created keeps the name the program gives it.
std::string ToLinuxPath(std::u16string_view windowsPath);
// The same for a zero-terminated path; null is the empty path.
std::string ToLinuxPath(const char16_t* windowsPath);
