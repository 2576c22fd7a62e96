// The information posts: the post file's reader, the texts of a post's row
// and page address, and the dialog over the stand-in's data layer with the
// null web engine recording what the view was asked to load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/posts/DlgF10Info.h"
#include "marketview/posts/InfoPostFile.h"
#include "marketview/shared/FundDataFiles.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/Utf16Bytes.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/DialogScript.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"
#include "webcontrol/QNWebBrowserULib.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace infoposts_test {

using namespace Qn::MarketView;

constexpr int32_t kFund = 2000001;
// The page the web control loads when it is made.
constexpr const char16_t* kBlankPage = u"about:blank";

struct Post {
  int32_t id;
  int32_t date;
  int32_t time;
  std::string title;  // GBK, written into its 200 bytes (zero-padded when shorter)
  std::string correspondent;  // GBK, 20 bytes likewise
};

// One 248-byte record as the information service lays it out; the value
// fields follow the texts directly, so that a text read past its field shows.
std::string PostRecord(const Post& post) {
  return RecordBytes()
      .I32(post.id).I32(post.date).I32(post.time)
      .Text(post.title, kInfoPostTitleSize)
      .I32(post.id * 10 + 1).I32(post.id * 10 + 2).I32(post.id * 10 + 3).I32(post.id * 10 + 4)
      .Text(post.correspondent, kInfoPostCorrespondentSize)
      .bytes;
}

std::string Gbk(std::u16string_view text) { return ToAnsi(text); }

std::string Repeat(const std::string& piece, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

TEST(InfoPostFileTest, ReadsWholeRecordsWithinTheirFields) {
  const std::string head(kExFileHeadSize, '\x11');
  const std::string fullTitle = Repeat(Gbk(u"基金"), 50);   // 200 bytes, no zero
  const std::string fullName = Repeat(Gbk(u"张三"), 5);     // 20 bytes, no zero
  const std::string first = PostRecord({7, 20141027, 90500, Gbk(u"季报点评"), Gbk(u"李四")});
  const std::string filled = PostRecord({8, 20141028, 150000, fullTitle, fullName});
  const std::string cutTitle = "ab" + Repeat(Gbk(u"基金"), 49) + "c\xBB";  // a lead byte in the last byte
  const std::string cut = PostRecord({10, 20141030, 0, cutTitle, ""});
  std::string afterZero = PostRecord({9, 20141029, 0, "", ""});
  afterZero.replace(12 + 1, 3, "xyz");  // bytes after the title's terminating zero

  const struct {
    const char* name;
    std::string bytes;
    std::vector<int32_t> ids;
  } cases[] = {
      {"empty", "", {}},
      {"head only", head, {}},
      {"head and a partial record", head + first.substr(0, 247), {}},
      {"two records", head + first + filled, {7, 8}},
      {"an incomplete last record dropped", head + first + filled + first.substr(0, 100), {7, 8}},
      {"text after a terminating zero", head + afterZero, {9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<InfoPost> posts = ParseInfoPostFile(c.bytes);
    std::vector<int32_t> ids;
    for (const InfoPost& post : posts) ids.push_back(post.postId);
    EXPECT_EQ(ids, c.ids);
  }

  const std::vector<InfoPost> posts = ParseInfoPostFile(head + first + filled + afterZero + cut);
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(posts[0].date, 20141027);
  EXPECT_EQ(posts[0].time, 90500);
  EXPECT_EQ(posts[0].title, u"季报点评");
  EXPECT_EQ(posts[0].correspondent, u"李四");
  EXPECT_EQ(posts[0].infoValue, 71);
  EXPECT_EQ(posts[0].infoValueScore, 72);
  EXPECT_EQ(posts[0].marketingValue, 73);
  EXPECT_EQ(posts[0].marketingValueScore, 74);
  // A text that fills its field is the whole field and nothing of the next one.
  std::u16string fullTitleText;
  for (int i = 0; i < 50; ++i) fullTitleText += u"基金";
  EXPECT_EQ(posts[1].title, CString(fullTitleText));
  EXPECT_EQ(posts[1].correspondent, u"张三张三张三张三张三");
  EXPECT_EQ(posts[2].title, u"");
  // A character cut by the field's end is dropped, not joined to the next field's bytes.
  EXPECT_EQ(posts[3].title, CString(u"ab" + fullTitleText.substr(0, 98) + u"c"));
}

TEST(InfoPostFileTest, RowAndPageTexts) {
  EXPECT_EQ(InfoPostTimeText(20141027, 90500), u"2014-10-27 09:05:00");
  EXPECT_EQ(InfoPostTimeText(20000101, 0), u"2000-01-01 00:00:00");

  const struct {
    const char16_t* base;
    const char16_t* user;
    const char16_t* url;
  } cases[] = {
      {u"http://info", u"bob", u"http://info/FundInteractiveSystem/information.htm?postid=42&userid=bob"},
      // UTF-8 of 张 (E5 BC A0) and 三 (E4 B8 89); the separators of a query are escaped too.
      {u"http://info", u"张 三&x=1#+",
       u"http://info/FundInteractiveSystem/information.htm?postid=42&userid=%E5%BC%A0%20%E4%B8%89%26x%3D1%23%2B"},
      {u"http://info", u"", u"http://info/FundInteractiveSystem/information.htm?postid=42&userid="},
      {u"", u"bob", u""},  // no base address: no page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.user));
    EXPECT_EQ(InfoPostPageUrl(c.base, 42, c.user), c.url);
  }
}

// The dialog over the demo's data layer: the fund's post file served by the
// stand-in, the web service's base address in the server list and the user
// of the login hand-over.
class InfoPostsDialogTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    ASSERT_EQ(QNWebBrowserULib::DllRegisterServer(), S_OK);
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr,
                              0));
    app.m_pMainWnd = &main;
    Login("\xD5\xC5 \xC8\xFD");  // 张 三 in GBK
    UseWebBase(u"http://info.test");
    Serve(kInfoPostFileKind, kFund,
          PostRecord({11, 20141027, 90500, Gbk(u"季报"), Gbk(u"王五")}) +
              PostRecord({12, 20141029, 100000, Gbk(u"其他日"), ""}) +
              PostRecord({13, 20141028, 93000, Gbk(u"公告"), ""}) +
              PostRecord({14, 20141027, 143000, Gbk(u"午后"), ""}));
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (::IsWindow(main.m_hWnd)) main.DestroyWindow();
    NullWebEngine::ClearDocuments();
    Login("");
    UseWebBase(u"");
    StartedDataLayerTest::TearDown();
  }

  // The login's hand-over file, as the process-wide user record reads it.
  static void Login(const std::string& gbkName) {
    std::string bytes;
    const auto text = [&bytes](const std::string& t) {
      bytes += static_cast<char>(t.size());
      bytes += t;
    };
    const auto number = [&bytes](int32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    // User, password, three numbers, the proxy's host, port, domain, user and password, the bank, the transaction.
    text(gbkName);
    text("pw");
    for (const int32_t value : {0, 60, 0}) number(value);
    text("");
    number(0);
    for (int i = 0; i < 3; ++i) text("");
    number(0);
    text("");
    const std::string path = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetExePath() + u"Login.bin");
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(Qn::Core::UserInfo::PrivacyInfo()->Load());
  }
  void UseWebBase(const std::u16string& base) {
    EngineHome().WriteFile("ServerList0.ini", Utf16File(base.empty() ? u"" : u"[Info]\r\nWeb=" + base + u"\r\n"));
    Qn::Core::UserInfo::SysInfo()->Load();
  }

  static void Pump() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  static NullWebEngine* EngineOf(DlgF10Info& dialog) {
    const HWND control = ::GetDlgItem(dialog.GetWebView().m_hWnd, WebCtrlWithToolbar::kWebControlId);
    return NullWebEngine::Of(::GetDlgItem(control, 2));
  }
  // The dialog made modeless over the main window, for the dates.
  void Open(DlgF10Info& dialog, std::vector<int32_t> dates) {
    dialog.SetFundId(kFund);
    dialog.SetDates(std::move(dates));
    const std::vector<BYTE> block = DlgF10Info::Template();
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(block.data()), &main));
    Pump();
  }
  static std::vector<int32_t> ShownIds(const DlgF10Info& dialog) {
    std::vector<int32_t> ids;
    for (uint32_t row = 0; row < dialog.GetTable().GetRowCount(); ++row) {
      int32_t id = 0;
      dialog.GetTable().GetCell(DlgF10Info::kPostIdCol, row, id);
      ids.push_back(id);
    }
    return ids;
  }
  static CString PostUrl(int32_t id) {
    return FormatString(u"http://info.test/FundInteractiveSystem/information.htm?postid=%d&userid=%%E5%%BC%%A0%%20%%E4%%B8%%89",
                        id);
  }

  CWinApp app{u"Vantor"};
  CWnd main;
};

TEST_F(InfoPostsDialogTest, ListsThePostsOfBothDatesInFileOrderAndShowsTheFirst) {
  DlgF10Info dialog(&main);
  Open(dialog, {20141028, 20141027});
  EXPECT_EQ(ShownIds(dialog), (std::vector<int32_t>{11, 13, 14}));
  CString text;
  dialog.GetTable().GetCellString(DlgF10Info::kTimeCol, 0, text);
  EXPECT_EQ(text, u"2014-10-27 09:05:00");
  dialog.GetTable().GetCellString(DlgF10Info::kTitleCol, 0, text);
  EXPECT_EQ(text, u"季报");
  dialog.GetTable().GetCellString(DlgF10Info::kCorrespondentCol, 0, text);
  EXPECT_EQ(text, u"王五");

  // The grid shows every column but the post id.
  EXPECT_EQ(dialog.GetGrid().GetColCount(), 7);
  GridAdapter* adapter = dialog.GetGrid().GetAdapter();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->GetCellText(0, 0), u"季报");

  NullWebEngine* engine = EngineOf(dialog);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Loaded(), (std::vector<CString>{kBlankPage, PostUrl(11)}))
      << "the first post at once, its user encoded";

  CRect client;
  dialog.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(DlgF10Info::kClientWidth, DlgF10Info::kClientHeight));
  CRect grid;
  dialog.GetGrid().GetWindowRect(&grid);
  dialog.ScreenToClient(&grid);
  EXPECT_EQ(grid, CRect(0, 0, 800, 120));
  CString caption;
  dialog.GetWindowText(caption);
  Qn::Data::Security* fund = GetSecurity(kFund);
  ASSERT_NE(fund, nullptr);
  EXPECT_EQ(caption, FormatString(u"%s [%s]", fund->GetName(), fund->GetCode(false)));
  dialog.DestroyWindow();
}

TEST_F(InfoPostsDialogTest, ClickingAnyCellSelectsTheRowAndShowsItsPost) {
  DlgF10Info dialog(&main);
  Open(dialog, {20141027, 20141028});
  NullWebEngine* engine = EngineOf(dialog);
  ASSERT_NE(engine, nullptr);
  F10GridWnd& grid = dialog.GetGrid();
  CRect cell;
  grid.GetCellRect(2, 3, cell);
  ASSERT_FALSE(cell.IsRectEmpty());
  CPoint at = cell.CenterPoint();
  grid.ClientToScreen(&at);
  InjectMouse(WM_LBUTTONDOWN, at);
  InjectMouse(WM_LBUTTONUP, at);
  Pump();
  for (int col = 0; col < grid.GetColCount(); ++col) EXPECT_TRUE(grid.IsCellSelected(2, col)) << col;
  EXPECT_FALSE(grid.IsCellSelected(1, 3));
  EXPECT_EQ(engine->Loaded(), (std::vector<CString>{kBlankPage, PostUrl(11), PostUrl(14)}));
  dialog.DestroyWindow();
}

TEST_F(InfoPostsDialogTest, WithoutABaseAddressTheViewStaysBlank) {
  UseWebBase(u"");
  DlgF10Info dialog(&main);
  Open(dialog, {20141027});
  EXPECT_EQ(ShownIds(dialog), (std::vector<int32_t>{11, 14}));
  NullWebEngine* engine = EngineOf(dialog);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Asked(), std::vector<CString>{kBlankPage}) << "no relative address is loaded";
  dialog.DestroyWindow();
}

TEST_F(InfoPostsDialogTest, ShowRunsModallyAndAnUnknownFundKeepsTheDefaultCaption) {
  Serve(kInfoPostFileKind, 2999999, PostRecord({21, 20141027, 90500, Gbk(u"标题"), ""}));
  CString caption;
  int rows = -1;
  dialogtest::DialogScript script({[&](HWND dialog) {
    caption = ::GetWindowTextString(dialog);
    auto* self = dynamic_cast<DlgF10Info*>(CWnd::FromHandlePermanent(dialog));
    if (self) rows = static_cast<int>(self->GetTable().GetRowCount());
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  ShowF10InfoDialog({20141027}, 2999999);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(caption, u"F10信息");
  EXPECT_EQ(rows, 1) << "posts are still read by the id";
}

}  // namespace infoposts_test
