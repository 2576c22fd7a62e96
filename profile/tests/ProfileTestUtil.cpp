/*
 * Gives the tests a temporary program folder through QN_HOME and builds archive bytes for them.
 * The global environment makes the folder before the first test, so ProgramFolder() may be called
 * only between its SetUp and TearDown. The ArchiveBytes methods append to one string and return
 * the object, so fields land in the order of the chained calls.
 */
#include "profile/tests/ProfileTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "profile/SystemPath.h"

namespace {

// Removed when the tests end, and only then: a death test's child that runs
// the exit code must not remove it under the parent.
TempFolder* g_programFolder = nullptr;

// Before any test can build the process-wide SystemPath.
class ProgramFolderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    g_programFolder = new TempFolder;
    setenv("QN_HOME", g_programFolder->Linux("").c_str(), 1);
  }
  void TearDown() override { delete std::exchange(g_programFolder, nullptr); }
};

// Registered during static initialisation, before main can run the tests; googletest owns the
// environment and deletes it.
const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

}  // namespace

const TempFolder& ProgramFolder() { return *g_programFolder; }

std::string UserFolder() {
  const CString users = Qn::Core::SystemPath::GetInstance()->GetUserPath();
  // Windows(u"") ends with a backslash, so the cut leaves no leading separator: "Users\bob"
  // becomes "Users/bob".
  std::string relative = ToUtf8(users.Mid(ProgramFolder().Windows(u"").GetLength()).View());
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return relative;
}

ScopedProgramFolder::ScopedProgramFolder() {
  if (const char* previous = std::getenv("QN_HOME"))
    m_previous = previous;
  setenv("QN_HOME", m_folder.Linux("").c_str(), 1);
}

ScopedProgramFolder::~ScopedProgramFolder() {
  // An optional tells a variable that was unset from one set to an empty text. This body runs
  // before m_folder is destroyed, so QN_HOME stops naming the folder first.
  if (m_previous)
    setenv("QN_HOME", m_previous->c_str(), 1);
  else
    unsetenv("QN_HOME");
}

ArchiveBytes& ArchiveBytes::Raw(const void* data, size_t size) {
  m_bytes.append(static_cast<const char*>(data), size);
  return *this;
}

ArchiveBytes& ArchiveBytes::Int(int32_t value) { return Raw(&value, 4); }

ArchiveBytes& ArchiveBytes::Text(std::u16string_view text) {
  m_bytes += "\xFF\xFE\xFF";
  // The length takes one byte and counts UTF-16 units, not bytes: two characters of the basic
  // plane give 2, then four bytes.
  m_bytes += static_cast<char>(text.size());
  return Raw(text.data(), text.size() * 2);
}

ArchiveBytes& ArchiveBytes::AnsiText(std::string_view bytes) {
  m_bytes += static_cast<char>(bytes.size());
  m_bytes += bytes;
  return *this;
}

ArchiveBytes& ArchiveBytes::CellTail(int32_t number) {
  // Going through uint32_t keeps the upper half zero: -1 is written as FF FF FF FF 00 00 00 00,
  // not as eight FF bytes.
  const int64_t wide = static_cast<uint32_t>(number);
  Raw(&wide, 8);
  m_bytes += std::string(1 + 8 + 4, '\0');
  return *this;
}

ArchiveBytes& ArchiveBytes::IntCell(int32_t value) { return Int(5).Text(u"").CellTail(value); }

ArchiveBytes& ArchiveBytes::TextCell(std::u16string_view text) { return Int(18).Text(text).CellTail(0); }
