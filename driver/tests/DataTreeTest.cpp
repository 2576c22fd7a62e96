/*
 * Checks the path builders of the data tree by comparing whole strings, so a changed separator,
 * extension or folder level shows up as a mismatch. Each root is passed with its trailing
 * backslash, and the expected paths show the builders appending to it. Kind, id and date are plain
 * integers that become folder and file names. ZipPathOf is tested apart from them, on paths it
 * only has to rename.
 */
#include "driver/engine/DataTree.h"

#include <gtest/gtest.h>

namespace {

using namespace Qn::Drive::Engine;

TEST(DataTreeTest, PathsFollowTheTreeUnderEachRoot) {
  const CString ex = u"D:\\Qn\\Data\\QnExFile\\";
  const CString hq = u"D:\\Qn\\HisHq\\";
  const CString xml = u"D:\\Qn\\Xml\\";
  const CString stock = u"D:\\Qn\\Data\\stock\\";
  struct Case {
    CString path;
    const char16_t* expected;
  } cases[] = {
      {ExIndexPath(ex), u"D:\\Qn\\Data\\QnExFile\\exindex.dat"},
      {KindIndexPath(ex, 30007), u"D:\\Qn\\Data\\QnExFile\\30007\\30007.tat"},
      {ExFilePath(ex, 30007, 1000001), u"D:\\Qn\\Data\\QnExFile\\30007\\1000001.dat"},
      {KLineIndexPath(hq), u"D:\\Qn\\HisHq\\Kindex.dat"},
      {KLineFilePath(hq, 2000005), u"D:\\Qn\\HisHq\\2000005.day"},
      {IntradayIndexPath(hq, 2000005), u"D:\\Qn\\HisHq\\index\\2000005.dat"},
      // Month and day without leading zeros; the root's backslash is doubled.
      {IntradayFilePath(hq, IntradayDeal, 2000005, 20120507), u"D:\\Qn\\HisHq\\\\2012\\5\\7\\2000005\\2000005.deal"},
      {IntradayFilePath(hq, IntradayHr5, 2000005, 20121231), u"D:\\Qn\\HisHq\\\\2012\\12\\31\\2000005\\2000005.hr5"},
      {IntradayFilePath(hq, IntradayMik, 2000005, 20120507), u"D:\\Qn\\HisHq\\\\2012\\5\\7\\2000005\\2000005.mik"},
      {IntradayFilePath(hq, IntradayIndex, 2000005, 20120507), u"D:\\Qn\\HisHq\\index\\2000005.dat"},
      {IntradayFilePath(hq, 4, 2000005, 20120507), u""},
      {IntradayFilePath(hq, -1, 2000005, 20120507), u""},
      {XmlIndexPath(xml), u"D:\\Qn\\Xml\\xml.dat"},
      {MenuIndexPath(xml, 12), u"D:\\Qn\\Xml\\12\\12.dat"},
      {XmlFilePath(xml, 12, 345), u"D:\\Qn\\Xml\\12\\345.xml"},
      {PFIndexPath(stock), u"D:\\Qn\\Data\\stock\\PFIndex.dat"},
      {TabUpdateIndexPath(stock), u"D:\\Qn\\Data\\stock\\TabUpdateIndex.dat"},
      {TableIndexPath(stock, 8), u"D:\\Qn\\Data\\stock\\8\\8.tat"},
      {PieceFilePath(stock, 8, 30001), u"D:\\Qn\\Data\\stock\\8\\30001.dat"},
  };
  // An intraday type without a file form, such as 4 or -1, is expected to give an empty path, so a
  // caller has to test for that before opening anything.
  for (const Case& c : cases)
    EXPECT_EQ(c.path, CString(c.expected));
}

// Only what follows the last dot of the file name is replaced, so a.b.xml becomes a.b.zip, and a
// name without an extension has .zip added.
TEST(DataTreeTest, AZippedDownloadPassesThroughTheSamePathWithZip) {
  struct Case {
    const char16_t* target;
    const char16_t* zip;
  } cases[] = {
      {u"D:\\Ex\\exindex.dat", u"D:\\Ex\\exindex.zip"},
      {u"D:\\Ex\\30007\\30007.tat", u"D:\\Ex\\30007\\30007.zip"},
      {u"D:\\Ex.d\\Kindex", u"D:\\Ex.d\\Kindex.zip"},  // the folder's dot is not the extension
      {u"D:\\Ex\\a.b.xml", u"D:\\Ex\\a.b.zip"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZipPathOf(c.target), CString(c.zip));
}

}  // namespace
