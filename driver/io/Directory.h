#pragma once
// Folder creation, clean-up and listing on Windows-form paths ('/' is read
// as '\'). A folder walk skips names beginning with '.', touches a file only
// when its attributes are exactly "archive" and enters a folder only when
// they are exactly "directory"; read-only files, links and special files are
// left alone, so a walk never follows a link out of the tree.
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/Types.h"

namespace Qn::Drive::IO {

class Directory {
 public:
  // '/' becomes '\' and a '\' is appended unless the path is empty or has one.
  static void FormatPath(CString& path);
  // True for an existing folder; false for a file or an empty path.
  static int Exists(const WCHAR* path);
  // Creates every missing level of the path; false for a path of one part
  // that is no existing folder, or when a level cannot be created.
  static int Create(const WCHAR* path);
  // Deletes the folder with its files and sub-folders. False for paths of 3
  // characters or fewer (drive roots), for a link, at the first entry that
  // cannot be removed, and when entries left alone keep the folder.
  static int Delete(const WCHAR* path);
  // Removes the folder's files that match the pattern; errors are ignored.
  static void Clear(const WCHAR* path, const WCHAR* pattern);
  // The bare names of the folder's files that match the pattern.
  static void GetFiles(CStringArray& names, const WCHAR* folder, const WCHAR* pattern);
  // The path of the running program, or with full 0 its folder ending in '\'.
  static void GetCurDir(CString& path, int full);
  // The path cut after its last '\' (kept); empty when it has none.
  static void GetDir(const WCHAR* path, CString& folder);
  // Makes sure the folder of a file path exists.
  static int CheckPath(const WCHAR* filePath);
};

}  // namespace Qn::Drive::IO
