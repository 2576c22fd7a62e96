/*
 * Takes a snapshot of one folder: FindFile reads all its entries, keeps the matching names sorted
 * in memory, and FindNextFile then only moves an index over them. Changes made to the folder
 * afterwards do not show until the next FindFile.
 */
#include "platform/base/CFileFind.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/base/CaseMap.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace {

// Windows wildcards: '*' any run of characters, '?' any one character.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  // star remembers the last '*' and starName the end of the run it covers; a mismatch lengthens
  // that run by one unit and retries. With "a*c" and "abcc" the star covers nothing, then "b",
  // then "bc", which matches.
  size_t p = 0;
  size_t n = 0;
  size_t star = std::u16string_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || ToLowerUnit(pattern[p]) == ToLowerUnit(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which may cover nothing, can remain.
  while (p < pattern.size() && pattern[p] == u'*')
    ++p;
  return p == pattern.size();
}

bool NameMatches(std::u16string_view pattern, std::u16string_view name) {
  return WildcardMatch(pattern, name) ||
         (pattern.ends_with(u".*") && WildcardMatch(pattern.substr(0, pattern.size() - 2), name));
}

}  // namespace

BOOL CFileFind::FindFile(LPCTSTR pattern) {
  Close();
  const CString text(pattern);
  const std::u16string_view full = text.View();
  const size_t separator = full.find_last_of(u"\\/");
  const std::u16string_view namePattern = separator == std::u16string_view::npos ? full : full.substr(separator + 1);
  // The folder keeps its separator, so a pattern in the root folder does not end up with an empty
  // path.
  const std::string folder =
      separator == std::u16string_view::npos ? std::string(".") : ToLinuxPath(full.substr(0, separator + 1));

  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir)
    return FALSE;
  while (const dirent* entry = readdir(dir.get())) {
    CString name = FromUtf8(entry->d_name);
    if (NameMatches(namePattern, name.View()))
      m_names.push_back(std::move(name));
  }
  std::sort(m_names.begin(), m_names.end());
  return m_names.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  // The index stops at the size, so GetFileName stays within the vector. With two matches the
  // second call returns FALSE while the second name is still to be read, so a loop must handle the
  // current name before it ends.
  if (m_current < m_names.size())
    ++m_current;
  return m_current < m_names.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_names.clear();
  m_current = 0;
}

CString CFileFind::GetFileName() const { return m_current == 0 ? CString() : m_names[m_current - 1]; }

BOOL CFileFind::IsDots() const {
  const CString name = GetFileName();
  return name == u"." || name == u".." ? TRUE : FALSE;
}
