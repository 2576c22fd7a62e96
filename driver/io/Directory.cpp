/*
 * Creates, lists, empties and deletes folders. Delete, Clear and GetFiles share one walk,
 * ForEachEntry, which classifies each entry with KindOf and hands it to a visitor; entries of kind
 * Other are passed to the visitors too, which leave them alone. Paths are first brought to the '\'
 * form, because prefixes are built by appending names to a folder that ends in a separator.
 */
#include "driver/io/Directory.h"

#include "driver/io/File.h"
#include "driver/threading/String.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::Drive::IO {

namespace {

enum class EntryKind { File, Folder, Other };

// By the entry's own attributes: a link is Other, whatever it points to.
EntryKind KindOf(CString path) {
  // Paths may arrive with a trailing separator; it is trimmed so that the query names the entry
  // itself.
  path.TrimRight(u"\\/");
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesEx(path, &data))
    return EntryKind::Other;
  // An equality and not a bit test: a read-only archive file has 0x20 | 0x01 = 0x21 and so becomes
  // Other.
  if (data.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE)
    return EntryKind::File;
  if (data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY)
    return EntryKind::Folder;
  return EntryKind::Other;
}

bool IsTooShort(const WCHAR* path) { return CString(path).GetLength() <= 3; }

// Calls visit(path, name, kind) for each entry of the folder that matches the
// pattern and does not begin with '.'; false when nothing matches (or the
// folder cannot be listed).
template <class Visit>
bool ForEachEntry(const WCHAR* folder, const WCHAR* pattern, Visit visit) {
  CString prefix(folder);
  Directory::FormatPath(prefix);
  CFileFind finder;
  BOOL more = finder.FindFile(prefix + pattern);
  if (!more)
    return false;
  while (more) {
    // FindNextFile loads the entry that the getters then describe, and its result only tells
    // whether another follows. The last entry is therefore still handled when more turns false.
    more = finder.FindNextFile();
    const CString name = finder.GetFileName();
    // This also drops "." and "..", which would lead Delete back into the same folder or up into
    // its parent.
    if (name.IsEmpty() || name[0] == u'.')
      continue;
    const CString path = prefix + name;
    // A visitor that stops the walk does not change the result, which only says that something
    // matched. Visitors report their own failure through a captured variable.
    if (!visit(path, name, KindOf(path)))
      break;
  }
  return true;
}

}  // namespace

void Directory::FormatPath(CString& path) {
  path.Replace(u'/', u'\\');
  if (!path.IsEmpty() && path[path.GetLength() - 1] != u'\\')
    path += u'\\';
}

int Directory::Exists(const WCHAR* path) {
  return !CString(path).IsEmpty() && GetFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY;
}

int Directory::Create(const WCHAR* path) {
  if (Exists(path))
    return TRUE;
  CString text(path);
  text.Replace(u'/', u'\\');
  CStringArray parts;
  Str::String::Split(text, u'\\', parts);
  if (parts.GetSize() < 2)
    return FALSE;
  CString prefix = parts[0] + u'\\';
  // A leading separator makes the first part empty; the prefix is then just '\' and there is
  // nothing to create for it.
  if (!parts[0].IsEmpty() && !Exists(prefix) && !CreateDirectory(prefix))
    return FALSE;
  for (int i = 1; i < parts.GetSize(); ++i) {
    if (parts[i].IsEmpty())
      continue;  // a doubled or trailing separator
    prefix += parts[i] + u'\\';
    if (!Exists(prefix) && !CreateDirectory(prefix))
      return FALSE;
  }
  return TRUE;
}

int Directory::Delete(const WCHAR* path) {
  if (IsTooShort(path) || KindOf(path) != EntryKind::Folder)
    return FALSE;
  bool walked = true;
  const bool listed = ForEachEntry(path, u"*.*", [&](const CString& entry, const CString&, EntryKind kind) {
    if (kind == EntryKind::Folder)
      walked = Delete(entry);
    else if (kind == EntryKind::File)
      walked = File::Delete(entry);
    // An entry of kind Other leaves walked true and the walk goes on; RemoveDirectory then fails
    // because the folder is not empty.
    return walked;
  });
  return listed && walked && RemoveDirectory(path);
}

void Directory::Clear(const WCHAR* path, const WCHAR* pattern) {
  if (IsTooShort(path))
    return;
  ForEachEntry(path, pattern, [](const CString& entry, const CString&, EntryKind kind) {
    if (kind == EntryKind::File)
      File::Delete(entry);
    return true;
  });
}

void Directory::GetFiles(CStringArray& names, const WCHAR* folder, const WCHAR* pattern) {
  names.RemoveAll();
  if (IsTooShort(folder))
    return;
  ForEachEntry(folder, pattern, [&](const CString&, const CString& name, EntryKind kind) {
    if (kind == EntryKind::File)
      names.Add(name);
    return true;
  });
}

void Directory::GetCurDir(CString& path, int full) { path = full ? GetProgramFilePath() : GetProgramFolder(); }

void Directory::GetDir(const WCHAR* path, CString& folder) {
  folder = path;
  folder.Replace(u'/', u'\\');
  folder = folder.Left(folder.ReverseFind(u'\\') + 1);
}

int Directory::CheckPath(const WCHAR* filePath) {
  CString folder;
  GetDir(filePath, folder);
  return !folder.IsEmpty() && Create(folder);
}

}  // namespace Qn::Drive::IO
