#include "platform/base/CFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/CMemFile.h"
#include "platform/base/tests/TempFolder.h"

namespace {

std::string ReadAll(CFile& file) {
  std::string content(static_cast<size_t>(file.GetLength()), '\0');
  file.SeekToBegin();
  content.resize(file.Read(content.data(), static_cast<UINT>(content.size())));
  return content;
}

TEST(CFileTest, OpenCreatesTruncatesOrKeepsTheFileByItsFlags) {
  struct Case {
    bool exists;
    UINT flags;
    std::string after;  // the content after writing "N"; empty when Open fails
  };
  const Case cases[] = {
      {true, CFile::modeCreate | CFile::modeWrite, "N"},
      {true, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, "N"},
      {true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, "Nld"},
      {true, CFile::modeWrite | CFile::shareDenyWrite, "Nld"},
      {true, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary, "Nld"},
      {false, CFile::modeCreate | CFile::modeWrite, "N"},
      {false, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, "N"},
      {false, CFile::modeWrite, ""},
      {false, CFile::modeReadWrite, ""},
      {false, CFile::modeRead, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "exists " << c.exists << ", flags 0x" << std::hex << c.flags);
    const TempFolder temp;
    if (c.exists)
      temp.WriteFile("f.dat", "old");
    CFile file;
    CFileException error;
    const BOOL opened = file.Open(temp.Windows(u"f.dat"), c.flags, &error);
    EXPECT_EQ(opened, c.after.empty() ? FALSE : TRUE);
    if (opened) {
      file.Write("N", 1);
      file.Close();
      EXPECT_EQ(temp.ReadFile("f.dat"), c.after);
    } else {
      EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
      EXPECT_EQ(error.m_lOsError, ENOENT);
      EXPECT_EQ(error.m_strFileName, temp.Windows(u"f.dat"));
    }
  }
}

TEST(CFileTest, OpenFailuresGiveTheCauseOfTheSystemError) {
  const TempFolder temp;
  temp.WriteFile("folder/file.txt", "x");
  struct Case {
    std::u16string path;
    UINT flags;
    int cause;
    LONG osError;
  };
  const Case cases[] = {
      {u"missing.txt", CFile::modeRead, CFileException::fileNotFound, ENOENT},
      {u"folder\\file.txt\\x", CFile::modeRead, CFileException::badPath, ENOTDIR},
      {u"folder", CFile::modeRead, CFileException::accessDenied, EISDIR},
      {u"folder", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied, EISDIR},
  };
  for (const auto& c : cases) {
    const CString path = temp.Windows(c.path);
    try {
      CFile file(path, c.flags);
      ADD_FAILURE() << "opened " << ToUtf8(path.View());
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << ToUtf8(path.View());
      EXPECT_EQ(e.m_lOsError, c.osError) << ToUtf8(path.View());
      EXPECT_EQ(e.m_strFileName, path);
    }
  }
}

TEST(CFileTest, WindowsPathWithWrongCaseOpensTheExistingFile) {
  const TempFolder temp;
  temp.WriteFile("QnExFile/12/Fund.dat", "content");
  const CString path = temp.Windows(u"qnexfile\\12\\FUND.DAT");
  CFile file(path, CFile::modeRead | CFile::shareDenyNone);
  EXPECT_EQ(ReadAll(file), "content");
  EXPECT_EQ(file.GetFilePath(), path);
  EXPECT_EQ(file.GetFileName(), u"FUND.DAT");
}

TEST(CFileTest, CloseReleasesTheFileAndAbortNeverThrows) {
  const TempFolder temp;
  CFile file(temp.Windows(u"f.dat"), CFile::modeCreate | CFile::modeReadWrite);
  file.Write("abc", 3);
  file.Flush();
  file.Close();
  EXPECT_TRUE(file.GetFilePath().IsEmpty());
  EXPECT_EQ(temp.ReadFile("f.dat"), "abc");
  char c;
  try {
    file.Read(&c, 1);
    ADD_FAILURE() << "read a closed file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::invalidFile);
  }
  file.Close();
  file.Abort();
}

TEST(CFileTest, RemoveAndRenameThrowOnFailure) {
  const TempFolder temp;
  temp.WriteFile("a.txt", "a");
  temp.WriteFile("b.txt", "b");
  const auto causeOf = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const CFileException& e) {
      return e.m_cause;
    }
    return static_cast<int>(CFileException::none);
  };
  const CString a = temp.Windows(u"A.TXT"), b = temp.Windows(u"b.txt"), c = temp.Windows(u"c.txt");
  EXPECT_EQ(causeOf([&] { CFile::Rename(a, b); }), CFileException::accessDenied);
  EXPECT_EQ(temp.ReadFile("b.txt"), "b");
  EXPECT_EQ(causeOf([&] { CFile::Rename(a, c); }), CFileException::none);
  EXPECT_EQ(temp.ReadFile("c.txt"), "a");
  EXPECT_EQ(causeOf([&] { CFile::Rename(a, b); }), CFileException::fileNotFound);
  EXPECT_EQ(causeOf([&] { CFile::Remove(temp.Windows(u"C.TXT")); }), CFileException::none);
  EXPECT_FALSE(std::filesystem::exists(temp.Linux("c.txt")));
  EXPECT_EQ(causeOf([&] { CFile::Remove(c); }), CFileException::fileNotFound);
}

// The same contract for a file on disk and a file in memory.
class FileContractTest : public testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<CFile> MakeFile() {
    if (!GetParam())
      return std::make_unique<CMemFile>();
    return std::make_unique<CFile>(m_temp.Windows(u"f.dat"), CFile::modeCreate | CFile::modeReadWrite);
  }
  TempFolder m_temp;
};

TEST_P(FileContractTest, ReadsWritesSeeksAndSetsTheLength) {
  const auto file = MakeFile();
  file->Write("hello world", 11);
  EXPECT_EQ(file->GetLength(), 11u);
  EXPECT_EQ(file->GetPosition(), 11u);

  char buffer[16] = {};
  file->SeekToBegin();
  EXPECT_EQ(file->Read(buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(file->Seek(1, CFile::current), 6u);
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(file->Seek(-5, CFile::end), 6u);
  EXPECT_EQ(file->SeekToEnd(), 11u);

  try {
    file->Seek(-12, CFile::current);
    ADD_FAILURE() << "seeked before the start";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badSeek);
  }
  EXPECT_EQ(file->GetPosition(), 11u);

  // Writing past the end fills the gap with zeros.
  EXPECT_EQ(file->Seek(13, CFile::begin), 13u);
  file->Write("!", 1);
  EXPECT_EQ(ReadAll(*file), std::string("hello world\0\0!", 14));

  file->SetLength(5);
  EXPECT_EQ(file->GetPosition(), 5u);
  file->SetLength(7);
  EXPECT_EQ(file->GetPosition(), 7u);
  EXPECT_EQ(ReadAll(*file), std::string("hello\0\0", 7));
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileContractTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CFile" : "CMemFile"; });

}  // namespace
