// End to end on an X display: a host window opens the quick-find pop-up
// over its edit box as the user types pinyin initials through the X server;
// the pop-up lists the matching names of a dictionary, and Down and Enter
// post the chosen entry's value to the host.
//
// Each dictionary source is one row of QFindGtkSources (below): a name, a
// function that makes the dictionary, the initials to type and the names
// expected in the list. Another dictionary (the indicator dictionary over the
// demo catalogue) runs the same steps as another row.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/pinyin/HZPY.h"
#include "formula/quickfind/QFindWnd.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/backend/Backend.h"
#include "services/CalcIndicatorCatalogue.h"

namespace {

using namespace gtktest;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1),
     setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1), RegisterGtkBackend(), true);

// Names searched by their pinyin initials, as the indicator dictionary does;
// values are the names' positions from 1.
class PinyinNameDictionary : public QFindDictionary {
 public:
  explicit PinyinNameDictionary(std::vector<CString> names) : m_names(std::move(names)) {
    for (const CString& name : m_names) m_initials.push_back(HZPY::GetPinYin(name));
  }
  int GetCount(const CString&) const override { return static_cast<int>(m_names.size()); }
  bool GetItem(int index, CString& text, ULONG& value, const CString&) const override {
    text = m_initials[static_cast<size_t>(index)];
    value = static_cast<ULONG>(index + 1);
    return true;
  }
  CString GetDisplayText(ULONG value) override {
    return value >= 1 && value <= m_names.size() ? m_names[value - 1] : CString();
  }

 private:
  std::vector<CString> m_names;
  std::vector<CString> m_initials;
};

// The indicator dictionary over the stand-in's demo catalogue, read from
// the files it writes into a program's Fund folder.
class DemoCatalogueIndicators : public IndInfoManager {
 public:
  explicit DemoCatalogueIndicators(const TempFolder& folder)
      : IndInfoManager(folder.Windows(u"indicator.xml"), folder.Windows(u"type.xml")) {}
};

// The files and their dictionary, made before the quick-find dictionary
// that reads them (a base, so it is built first).
struct DemoCatalogueFiles {
  DemoCatalogueFiles() : indicators((Write(), folder)) {}
  void Write() const { Qn::Services::WriteIndicatorCatalogue(folder.Linux(""), Qn::Services::DemoIndicatorCatalogue()); }
  TempFolder folder;
  DemoCatalogueIndicators indicators;
};

class DemoCatalogueDict : private DemoCatalogueFiles, public IndDict {
 public:
  DemoCatalogueDict() : IndDict(indicators) {}
};

struct QFindGtkSource {
  const char* name;
  std::function<std::unique_ptr<QFindDictionary>()> make;
  std::vector<KeySym> typed;  // the first key goes to the host's edit, the rest to the pop-up
  std::vector<CString> expected;  // the list after the last key, in order
};

const std::vector<QFindGtkSource> QFindGtkSources = {
    {"ChineseNames",
     [] {
       return std::make_unique<PinyinNameDictionary>(std::vector<CString>{
           u"基金净值", u"单位净值", u"股票基金", u"收益率", u"债券基金", u"行业"});
     },
     {XK_j, XK_j},
     {u"基金净值", u"股票基金", u"债券基金"}},
    {"DemoCatalogue", [] { return std::make_unique<DemoCatalogueDict>(); }, {XK_j, XK_j, XK_j, XK_l},
     {u"基金经理", u"基金经理任职天数"}},
};

// A window with an edit box that opens the pop-up on each change of its
// text, as the indicator picker does, and records the pop-up's notices.
class QFindGtkHost : public CWnd {
 public:
  static constexpr UINT kEditId = 101;
  static constexpr UINT kNotice = 1549;
  CEdit edit;
  QFindWnd popup;
  std::vector<std::pair<WPARAM, LPARAM>> notices;

  void OnEditChange() {
    CString text;
    edit.GetWindowText(text);
    if (!text.IsEmpty()) popup.Show(text);
  }
  LRESULT OnNotice(WPARAM value, LPARAM prefixed) {
    notices.emplace_back(value, prefixed);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(QFindGtkHost, CWnd)
  ON_EN_CHANGE(QFindGtkHost::kEditId, &QFindGtkHost::OnEditChange)
  ON_MESSAGE(QFindGtkHost::kNotice, &QFindGtkHost::OnNotice)
END_MESSAGE_MAP()

// Pumps with the pop-up's key handling until the condition holds; false
// after ten seconds.
bool QFindPumpUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<CString> ListedNames(CListBox& list) {
  std::vector<CString> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString name;
    list.GetText(i, name);
    names.push_back(name);
  }
  return names;
}

void PrintTo(const QFindGtkSource& source, std::ostream* out) { *out << source.name; }

class QFindGtkTest : public ::testing::TestWithParam<QFindGtkSource> {};

TEST_P(QFindGtkTest, TypedInitialsListTheMatchingNamesAndEnterPostsTheChoice) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  const QFindGtkSource& source = GetParam();
  ASSERT_GE(source.typed.size(), 1u);
  ASSERT_GE(source.expected.size(), 2u) << "the choice moves to the second line";
  const std::unique_ptr<QFindDictionary> dict = source.make();
  QFindGtkHost host;
  host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 200, 150, 400, 300, nullptr, nullptr);
  host.edit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_UPPERCASE, CRect(20, 20, 220, 41),
                     &host, QFindGtkHost::kEditId);
  host.popup.SetDict(dict.get());
  host.popup.SetAlignWnd(&host.edit);
  host.popup.SetNotifyWnd(&host);
  host.popup.SetNotifyMsgId(QFindGtkHost::kNotice);
  ASSERT_TRUE(QFindPumpUntil([] { return ToolkitWindowAt(200, 150) != nullptr; }));

  CRect field;
  host.edit.GetWindowRect(&field);
  ClickOnServer(field.CenterPoint().x, field.CenterPoint().y);
  ASSERT_TRUE(QFindPumpUntil([&] { return GetFocus() == host.edit.m_hWnd; }));
  TypeOnServer({source.typed.front()});
  // The pop-up opens over the edit box with the typed letter and takes the keys.
  ASSERT_TRUE(QFindPumpUntil([&] { return host.popup.IsDoing() && GetFocus() == host.popup.Edit().m_hWnd; }));
  EXPECT_TRUE(QFindPumpUntil([&] { return ToolkitWindowAt(field.left, field.top) != nullptr; }));
  TypeOnServer(std::vector<KeySym>(source.typed.begin() + 1, source.typed.end()));
  EXPECT_TRUE(QFindPumpUntil([&] { return ListedNames(host.popup.List()) == source.expected; }))
      << host.popup.List().GetCount() << " lines";

  TypeOnServer({XK_Down, XK_Return});
  ASSERT_TRUE(QFindPumpUntil([&] { return !host.notices.empty(); }));
  EXPECT_FALSE(host.popup.IsDoing());
  ASSERT_EQ(host.notices.size(), 1u);
  EXPECT_EQ(dict->GetDisplayText(static_cast<ULONG>(host.notices[0].first)), source.expected[1]);
  EXPECT_EQ(host.notices[0].second, 0);
  host.DestroyWindow();
  EXPECT_TRUE(QFindPumpUntil([] { return ToolkitWindowAt(200, 150) == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Sources, QFindGtkTest, ::testing::ValuesIn(QFindGtkSources),
                         [](const ::testing::TestParamInfo<QFindGtkSource>& info) { return info.param.name; });

}  // namespace
