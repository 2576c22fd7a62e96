/*
 * Tests the manifest document against real files in a temporary folder, mostly by comparing the
 * complete saved text. A document loads or creates its file when it is constructed, changes stay
 * in memory until Save, and a second document on the same path shows what really reached the disk.
 * Other tests check how damaged files, odd numbers and texts that XML cannot hold are treated. A
 * file that cannot be loaded makes the document refuse reads and writes until CreateNew starts it
 * afresh.
 */
#include "updater/core/ManifestDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"

namespace Qn::Updater {
namespace {

// Expected files are compared character by character, so this declaration, the empty time elements
// below and the final line break are all part of the format under test.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
const std::string kHead =
    "<manifest version=\"1.0.0.1\"><deployment><updateCheckTime/><installationTime/></deployment>";

// A manifest file as the updater writes it, with the file elements given.
std::string ManifestText(const std::string& files) { return kDeclaration + kHead + files + "</manifest>\n"; }

// Leaves digestValue empty; a test that needs a digest sets it afterwards. The four integers at
// the end are easily swapped: available, required and updated version, then the size of the
// update.
FileEntry Entry(int32_t id, const char16_t* name, int32_t version, int32_t size, int32_t available, int32_t required,
                int32_t updated, int32_t updateSize) {
  FileEntry entry;
  entry.id = id;
  entry.name = name;
  entry.version = version;
  entry.size = size;
  entry.availableVersion = available;
  entry.requiredVersion = required;
  entry.updatedVersion = updated;
  entry.updateSize = updateSize;
  return entry;
}

// Counts the XPath queries behind the manifest.
class QueryCountingManifest : public ManifestDocument {
 public:
  using ManifestDocument::ManifestDocument;
  // Tests compare differences of this counter, not its absolute value, because loading the file
  // may already have made queries.
  unsigned Queries() const { return Xml().QueryCount(); }
};

class ManifestDocumentTest : public testing::Test {
 protected:
  CString Path() const { return m_folder.Windows(u"Update\\DeploymentManifest.XML"); }
  void WriteManifest(const std::string& text) const { m_folder.WriteFile("Update/DeploymentManifest.XML", text); }
  std::string ReadManifest() const { return m_folder.ReadFile("Update/DeploymentManifest.XML"); }
  // The order of a directory iteration is unspecified, so a comparison with more than one expected
  // name would have to sort first.
  std::vector<std::string> UpdateFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Linux("Update")))
      names.push_back(entry.path().filename().string());
    return names;
  }

  TempFolder m_folder;
};

TEST_F(ManifestDocumentTest, OpeningAMissingManifestCreatesExactlyTheSkeleton) {
  ManifestDocument manifest(Path());

  EXPECT_TRUE(manifest.IsValid());
  // The constructor alone has written the file; Save was not called.
  EXPECT_EQ(ReadManifest(), ManifestText(""));
  // Written beside and renamed: nothing else is left in the folder.
  EXPECT_EQ(UpdateFolder(), std::vector<std::string>{"DeploymentManifest.XML"});
  std::vector<FileEntry> files;
  EXPECT_EQ(manifest.ReadFiles(files), S_OK);
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(manifest.GetUpdateCheckTime(), u"");
}

// Elements follow the order of the calls, not of the ids: 7 stays before 2. An empty digest is
// still written as an attribute, and the update size -1 is written as it is.
TEST_F(ManifestDocumentTest, WritingNewIdsAppendsElementsWithTheNineAttributesInOrder) {
  ManifestDocument manifest(Path());
  FileEntry first = Entry(7, u"bin\\Vantor.exe", 3, 1024, 5, 5, 0, 2048);
  first.digestValue = u"d1";
  ASSERT_EQ(manifest.WriteFile(first), S_OK);
  ASSERT_EQ(manifest.WriteFile(Entry(2, u"a.dll", 0, 0, 1, 1, 1, -1)), S_OK);
  // Nothing reaches the file before Save.
  EXPECT_EQ(ReadManifest(), ManifestText(""));

  ASSERT_EQ(manifest.Save(), S_OK);

  EXPECT_EQ(ReadManifest(),
            ManifestText("<file id=\"7\" name=\"bin\\Vantor.exe\" version=\"3\" size=\"1024\" digestValue=\"d1\" "
                         "availableVersion=\"5\" requiredVersion=\"5\" updatedVersion=\"0\" updateSize=\"2048\"/>"
                         "<file id=\"2\" name=\"a.dll\" version=\"0\" size=\"0\" digestValue=\"\" "
                         "availableVersion=\"1\" requiredVersion=\"1\" updatedVersion=\"1\" updateSize=\"-1\"/>"));
}

TEST_F(ManifestDocumentTest, WritingAnExistingIdChangesItsValuesInPlace) {
  // Builds one element with the nine attributes in the order in which they are written, so input
  // and expected output differ only in the version of id 2.
  const auto file = [](int id, int version) {
    return "<file id=\"" + std::to_string(id) + "\" name=\"f" + std::to_string(id) + "\" version=\"" +
           std::to_string(version) +
           "\" size=\"1\" digestValue=\"x\" availableVersion=\"0\" requiredVersion=\"0\" updatedVersion=\"0\" "
           "updateSize=\"0\"/>";
  };
  WriteManifest(ManifestText(file(1, 1) + file(2, 1) + file(3, 1)));
  ManifestDocument manifest(Path());
  FileEntry entry;
  ASSERT_EQ(manifest.FindFile(2, entry), S_OK);
  entry.version = 6;

  ASSERT_EQ(manifest.WriteFile(entry), S_OK);
  ASSERT_EQ(manifest.Save(), S_OK);

  EXPECT_EQ(ReadManifest(), ManifestText(file(1, 1) + file(2, 6) + file(3, 1)));
}

// The name and size already present take their new values where they stand. The attributes that
// were missing follow at the end in their usual order, and "extra" is neither moved nor dropped.
TEST_F(ManifestDocumentTest, WritingKeepsUnknownAttributesAndAddsMissingOnesAtTheEnd) {
  WriteManifest(ManifestText("<file id=\"5\" extra=\"kept\" name=\"old\" size=\"9\"/>"));
  ManifestDocument manifest(Path());

  ASSERT_EQ(manifest.WriteFile(Entry(5, u"new", 2, 10, 3, 3, 0, 4)), S_OK);
  ASSERT_EQ(manifest.Save(), S_OK);

  EXPECT_EQ(ReadManifest(), ManifestText("<file id=\"5\" extra=\"kept\" name=\"new\" size=\"10\" version=\"2\" "
                                         "digestValue=\"\" availableVersion=\"3\" requiredVersion=\"3\" "
                                         "updatedVersion=\"0\" updateSize=\"4\"/>"));
}

TEST_F(ManifestDocumentTest, FindFileTakesKnownIdsFromTheMapWithoutAQuery) {
  WriteManifest(ManifestText("<file id=\"4\" name=\"loaded\"/>"));
  QueryCountingManifest manifest(Path());
  FileEntry entry;

  // Taken after construction, so that only the queries of FindFile count.
  unsigned queries = manifest.Queries();
  EXPECT_EQ(manifest.FindFile(4, entry), S_OK);
  EXPECT_EQ(entry.name, u"loaded");
  EXPECT_EQ(manifest.Queries(), queries);

  ASSERT_EQ(manifest.WriteFile(Entry(9, u"written", 1, 1, 1, 1, 1, 1)), S_OK);
  queries = manifest.Queries();
  // Emptied so that the comparison below can succeed only with values that FindFile has filled in.
  entry = FileEntry{};
  EXPECT_EQ(manifest.FindFile(9, entry), S_OK);
  EXPECT_EQ(entry, Entry(9, u"written", 1, 1, 1, 1, 1, 1));
  EXPECT_EQ(manifest.Queries(), queries);

  EXPECT_EQ(manifest.FindFile(11, entry), S_FALSE);
  // An id that is not in the map costs exactly one query before the answer is S_FALSE.
  EXPECT_EQ(manifest.Queries(), queries + 1);
}

TEST_F(ManifestDocumentTest, TimesAreWrittenAsDateAndTimeWithLeadingZeros) {
  ManifestDocument manifest(Path());
  // SYSTEMTIME puts the weekday before the day, so 2014, 3, 3, 5 means month 3, weekday 3, day 5.
  // Weekday and milliseconds do not appear in the text.
  const SYSTEMTIME check{2014, 3, 3, 5, 9, 7, 3, 250};  // Wednesday 5 March 2014, 09:07:03.250
  // A year of three digits is filled up to four: 987 becomes 0987.
  const SYSTEMTIME installation{987, 12, 0, 31, 23, 59, 0, 0};

  ASSERT_EQ(manifest.SetUpdateCheckTime(check), S_OK);
  ASSERT_EQ(manifest.SetInstallationTime(installation), S_OK);
  ASSERT_EQ(manifest.Save(), S_OK);

  EXPECT_EQ(ReadManifest(), kDeclaration +
                                "<manifest version=\"1.0.0.1\"><deployment>"
                                "<updateCheckTime>2014-03-05 09:07:03</updateCheckTime>"
                                "<installationTime>0987-12-31 23:59:00</installationTime>"
                                "</deployment></manifest>\n");
  const ManifestDocument reopened(Path());
  EXPECT_EQ(reopened.GetUpdateCheckTime(), u"2014-03-05 09:07:03");
  EXPECT_EQ(reopened.GetInstallationTime(), u"0987-12-31 23:59:00");
}

// Setting a time fills an existing element and does not create a missing one. The document remains
// valid all the same, and file entries can be written to it.
TEST_F(ManifestDocumentTest, AManifestWithoutTimeElementsRefusesToSetThem) {
  WriteManifest(kDeclaration + "<manifest version=\"1.0.0.1\"/>");
  ManifestDocument manifest(Path());

  EXPECT_TRUE(manifest.IsValid());
  EXPECT_EQ(manifest.SetUpdateCheckTime(SYSTEMTIME{2014, 3, 3, 5, 9, 7, 3, 0}), kManifestTimeMissing);
  EXPECT_EQ(manifest.GetUpdateCheckTime(), u"");
  EXPECT_EQ(manifest.WriteFile(Entry(1, u"a", 1, 1, 1, 1, 1, 1)), S_OK);
}

TEST_F(ManifestDocumentTest, AFileThatIsNoManifestLeavesAnEmptyDocumentThatRefusesEverything) {
  // The first three texts are not well-formed. The others are refused for their document type
  // declaration, for a different root element although a manifest lies inside it, and for a root
  // in a foreign namespace.
  const std::string cases[] = {
      "",
      "not xml at all",
      kDeclaration + kHead + "<file id=\"1\">",
      "<!DOCTYPE manifest [<!ENTITY e \"x\">]><manifest><file id=\"1\" name=\"&e;\"/></manifest>",
      "<other><manifest/></other>",
      "<manifest xmlns=\"urn:other\"><file id=\"1\"/></manifest>",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    WriteManifest(text);
    ManifestDocument manifest(Path());

    EXPECT_FALSE(manifest.IsValid());
    EXPECT_FALSE(manifest.LoadError().reason.IsEmpty());
    // Line and position count from 1, even for the empty file.
    EXPECT_GE(manifest.LoadError().line, 1);
    EXPECT_GE(manifest.LoadError().position, 1);
    std::vector<FileEntry> files;
    FileEntry entry;
    EXPECT_EQ(manifest.ReadFiles(files), kManifestNotLoaded);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(manifest.FindFile(1, entry), kManifestNotLoaded);
    EXPECT_EQ(manifest.WriteFile(Entry(1, u"a", 1, 1, 1, 1, 1, 1)), kManifestNotLoaded);
    EXPECT_EQ(manifest.SetUpdateCheckTime(SYSTEMTIME{2014, 3, 3, 5, 9, 7, 3, 0}), kManifestNotLoaded);
    EXPECT_EQ(manifest.SetInstallationTime(SYSTEMTIME{2014, 3, 3, 5, 9, 7, 3, 0}), kManifestNotLoaded);
    EXPECT_EQ(manifest.GetInstallationTime(), u"");
    // The refused Save must leave the unreadable file exactly as it was, so that its content is
    // not lost before a caller decides to start again.
    EXPECT_EQ(manifest.Save(), kManifestNotLoaded);
    EXPECT_EQ(ReadManifest(), text);

    // What the manifest refresh does with such a file: start again.
    EXPECT_EQ(manifest.CreateNew(Path()), S_OK);
    // The same object is usable again: CreateNew has cleared the load error and replaced the file
    // with the skeleton.
    EXPECT_TRUE(manifest.IsValid());
    EXPECT_TRUE(manifest.LoadError().reason.IsEmpty());
    EXPECT_EQ(ReadManifest(), ManifestText(""));
  }
}

TEST_F(ManifestDocumentTest, TheLoadErrorNamesTheLineOfTheFault) {
  WriteManifest("<manifest>\n<file id=\"1\">\n</manifest>\n");
  const ManifestDocument manifest(Path());

  EXPECT_FALSE(manifest.IsValid());
  EXPECT_NE(manifest.LoadError().reason.Find(u"mismatch"), -1);
  EXPECT_EQ(manifest.LoadError().line, 3);
}

TEST_F(ManifestDocumentTest, FileElementsWithoutANumericIdAreSkipped) {
  WriteManifest(ManifestText("<file name=\"no id\"/><file id=\"x\" name=\"no number\"/><file id=\"3\" name=\"c\"/>"));
  ManifestDocument manifest(Path());
  std::vector<FileEntry> files;

  ASSERT_EQ(manifest.ReadFiles(files), S_OK);

  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].id, 3);
  FileEntry entry;
  // The two skipped elements must not end up under id 0, which a failed number conversion could
  // easily yield.
  EXPECT_EQ(manifest.FindFile(0, entry), S_FALSE);
}

TEST_F(ManifestDocumentTest, IntegersAreScannedAndSizesConverted) {
  // version is scanned like "%d" (no number keeps the field), size converted
  // as a decimal number (no number gives 0); missing attributes keep both.
  struct Case {
    const char* attributes;
    int32_t version, size;
  };
  // In "5x" both readings stop at the x and give 5. For "abc" the version keeps the 99 set
  // beforehand while the size becomes 0. Numbers beyond 32 bits end at the nearest limit instead
  // of wrapping.
  const Case cases[] = {
      {"version=\"12\" size=\"12\"", 12, 12},
      {"version=\" -7\" size=\" -7\"", -7, -7},
      {"version=\"5x\" size=\"5x\"", 5, 5},
      {"version=\"abc\" size=\"abc\"", 99, 0},
      {"version=\"\" size=\"\"", 99, 0},
      {"version=\"99999999999\" size=\"-99999999999\"", INT32_MAX, INT32_MIN},
      {"", 99, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    WriteManifest(ManifestText(std::string("<file id=\"1\" ") + c.attributes + "/>"));
    ManifestDocument manifest(Path());
    FileEntry entry;
    // The value 99 occurs in none of the attributes, so finding it afterwards proves that the
    // field was left alone.
    entry.version = 99;
    entry.size = 99;

    ASSERT_EQ(manifest.FindFile(1, entry), S_OK);

    EXPECT_EQ(entry.version, c.version);
    EXPECT_EQ(entry.size, c.size);
  }
}

TEST_F(ManifestDocumentTest, EntriesReadBackAsWrittenWhateverTheirTexts) {
  FileEntry entry = Entry(-3, u"程序\\青禾 <1> & \"2\".exe", INT32_MAX, INT32_MIN, 1, 2, 3, 4);
  // A parser turns a literal tab or line break in an attribute into a space. These characters come
  // back unchanged only if they are written as character references.
  entry.digestValue = u"a'b\tc\r\nd";
  {
    ManifestDocument manifest(Path());
    ASSERT_EQ(manifest.WriteFile(entry), S_OK);
    ASSERT_EQ(manifest.Save(), S_OK);
  }
  ManifestDocument manifest(Path());
  std::vector<FileEntry> files;

  ASSERT_EQ(manifest.ReadFiles(files), S_OK);

  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], entry);
}

TEST_F(ManifestDocumentTest, ATextXmlCannotHoldWritesNothing) {
  ManifestDocument manifest(Path());

  // XML 1.0 has no way to hold the character U+0001, not even as a reference. The entry is refused
  // before any element is added, as the empty list below shows.
  EXPECT_EQ(manifest.WriteFile(Entry(1, u"bad\x01name", 1, 1, 1, 1, 1, 1)), E_INVALIDARG);

  std::vector<FileEntry> files;
  ASSERT_EQ(manifest.ReadFiles(files), S_OK);
  EXPECT_TRUE(files.empty());
}

TEST_F(ManifestDocumentTest, AManifestWithoutPathLivesInMemoryAndCannotBeSaved) {
  ManifestDocument manifest(u"");

  EXPECT_TRUE(manifest.IsValid());
  EXPECT_EQ(manifest.WriteFile(Entry(1, u"a", 1, 1, 1, 1, 1, 1)), S_OK);
  EXPECT_EQ(manifest.Save(), E_INVALIDARG);
}

}  // namespace
}  // namespace Qn::Updater
