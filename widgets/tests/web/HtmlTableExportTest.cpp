// The export's reading of a page: which tables it keeps, in either case of
// tags, and the rows and cells it reads from them.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "widgets/web/HtmlTableExport.h"

namespace {

CString T(int n) { return CString(u"<table><tr><td>") + CString(static_cast<char16_t>(u'0' + n)) + u"</td></tr></table>"; }

// The first cells of the tables the export keeps.
std::string Kept(const CString& body) {
  std::string kept;
  for (const auto& table : ReadHtmlTables(CutExportHtml(body))) kept += ToUtf8(table.at(0).at(0).View());
  return kept;
}

TEST(HtmlTableExportTest, TheSecondTableIsCutOnlyFromPagesWithTwoOrMore) {
  const struct {
    const char* name;
    CString body;
    std::string kept;
  } rows[] = {
      {"no table", u"<body><p>x</p></body>", ""},
      // Pages with one table lost it when only upper-case tags were looked for.
      {"one table", u"<body>" + T(1) + u"</body>", "1"},
      {"two tables", u"<body>" + T(1) + T(2) + u"</body>", "1"},
      {"three tables", u"<body>" + T(1) + T(2) + T(3) + u"</body>", "13"},
      {"upper case", u"<BODY><TABLE><TR><TD>1</TD></TR></TABLE><TABLE><TR><TD>2</TD></TR></TABLE>" + T(3) +
                         u"</BODY>",
       "13"},
      {"unclosed second table", u"<body>" + T(1) + u"<table><tr><td>2</td></tr>" + T(3) + u"</body>", "1"},
      {"input ends the page", u"<body>" + T(1) + T(2) + T(3) + u"<INPUT name=a>" + T(4) + u"</body>", "13"},
      {"input inside the first table", u"<body><table><tr><td>1</td><td><input></td></tr></table>" + T(2) + T(3) +
                                           u"</body>",
       "1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Kept(row.body), row.kept);
  }
}

TEST(HtmlTableExportTest, RowsAndCells) {
  const CString html =
      u"<table><thead><tr><th>代码</th><th colspan=2>净值 </th></tr></thead>"
      u"<tbody><tr><td> 000001\n&nbsp;A </td><td>1.25</td><td><table><tr><td>in</td></tr></table>x</td></tr>"
      u"<tr></tr><tr><td colspan=999999999999>w</td></tr></tbody></table>";
  const auto tables = ReadHtmlTables(html);
  ASSERT_EQ(tables.size(), 1u);
  const HtmlTableRows& rows = tables[0];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<CString>{u"代码", u"净值", u""}));
  EXPECT_EQ(rows[1], (std::vector<CString>{u"000001 A", u"1.25", u"inx"}));
  EXPECT_EQ(rows[2].size(), 256u);
  EXPECT_EQ(TablesAsPasteText({{{u"a", u"b"}}, {{u"c"}}}), CString(u"a\tb\r\n\r\nc\r\n"));
}

}  // namespace
