#pragma once
// Paths keep their Windows form inside the program; this is where they
// become Linux paths, for every file function of the platform layer.
#include <string>
#include <string_view>
#include <unordered_map>

// The UTF-8 Linux path of a Windows-form path: '\' becomes '/', and a
// component missing under its exact name takes the name of the entry of its
// folder that matches it ignoring case (the smallest such name when several
// do). Components after one that matches nothing keep their spelling, so a
// file to be created keeps the name the program gives it.
std::string ToLinuxPath(std::u16string_view windowsPath);
// The same for a zero-terminated path; null is the empty path.
std::string ToLinuxPath(const char16_t* windowsPath);

// Opens an existing file named by a Windows path (flags without O_CREAT): the
// path as written first, and its case-insensitive match, as ToLinuxPath
// resolves it, only when no file has that exact name; so a file named as it
// is costs no extra look-up. The descriptor, or -1 with errno set.
int OpenWindowsPath(std::u16string_view windowsPath, int flags);

// Resolves many paths below one folder as ToLinuxPath does, for a batch that
// creates files there (an archive's extraction): each folder is read at most
// once, the first time a name missing from it is looked up, and the files and
// folders the batch makes are told to it with Created. Changes others make to
// a folder after it was read are not seen.
class PathResolver {
 public:
  // ToLinuxPath of `relative` (Windows form) below `folder`, a Linux path
  // resolved already, whose own components are taken as they are.
  std::string Below(const std::string& folder, std::u16string_view relative);
  // The file or folder at the Linux path, and the folders above it, now exist
  // under their spelling.
  void Created(const std::string& linuxPath);
  // Makes the folder at the Linux path and those missing above it, and tells
  // Created; false when one cannot be made or is no folder.
  bool MakeFolders(const std::string& linuxPath);

 private:
  // A folder's names by their lower-case form, the smallest name of each.
  using Names = std::unordered_map<std::u16string, std::string>;
  Names& Read(const std::string& folder);
  static void AddName(Names& names, std::string_view name);

  std::unordered_map<std::string, Names> m_folders;
};
