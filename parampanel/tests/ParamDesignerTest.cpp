// The parameter-UI designer on the headless backend: the property panel
// that edits one control through editors built from its property script, and
// the designer dialog around it (adding, removing, the test page and script,
// the two views and the closing question).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parampanel/designer/DlgUIGenerate.h"
#include "parampanel/designer/ParamGenerateContainer.h"
#include "parampanel/param/ParamEditInteger.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/mfc/tests/DialogScript.h"
#include "widgets/tests/PumpSupport.h"

namespace {

std::string DesignerUtf8(const CString& text) { return ToUtf8(text.View()); }

// The key's value in a script line or key/value text.
std::string DesignerKey(const ParamControlBase& control, const char16_t* key) {
  // The line is written with its value, so VALUE can be looked up like any other key. A key that
  // is present but empty gives "", as TITLE does on a fresh control, while a missing key gives
  // "(absent)"; the two must stay distinguishable.
  CString line;
  control.ToScriptString(line, true);
  CString value;
  return ParamControlBase::ParseValue(line, key, value) ? DesignerUtf8(value) : "(absent)";
}

// Reads a container's editors and title; the member pointers are formed
// through the derived class, so any container can be read.
class DesignerPageReader : public ParamContainer {
 public:
  // Each entry has the form "|KEY=value", in the order of the editors, so position i here is the
  // editor that Editor(page, i) returns.
  static std::vector<std::string> Pairs(const ParamContainer& page) {
    std::vector<std::string> pairs;
    for (const auto& editor : page.*(&DesignerPageReader::m_controls))
      pairs.push_back(DesignerUtf8(editor->GetValueString(true)));
    return pairs;
  }
  static const ParamControlBase& Editor(const ParamContainer& page, size_t index) {
    return *(page.*(&DesignerPageReader::m_controls)).at(index);
  }
  static std::string Title(const ParamContainer& page) { return DesignerUtf8(page.*(&DesignerPageReader::m_title)); }
};

class PropertyPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both windows are visible and the host is larger than the panel, because ClickBox aims real
    // mouse input at screen positions and a hidden or clipped editor would not receive it.
    host.CreateEx(0, nullptr, u"设计器", WS_POPUP | WS_VISIBLE, 0, 0, 300, 760, nullptr, nullptr);
    panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 240, 740), &host, 4100);
    pumptest::Pump();
  }
  void TearDown() override {
    // The edited control is a local of the test body and is already destroyed when TearDown runs,
    // so the panel is made to let go of it before the windows are taken down.
    panel.InitUIByControl(nullptr);
    panel.DestroyWindow();
    host.DestroyWindow();
    pumptest::Pump();
  }

  // A left click on the check box `box` (0 left) of the panel's editor.
  void ClickBox(size_t editor, int box) {
    // The check boxes have consecutive child ids from 4097, so box 1 is child 4098. The editor is
    // looked up on each call because InitUIByControl replaces the editors.
    CRect r;
    ::GetWindowRect(::GetDlgItem(DesignerPageReader::Editor(panel, editor).m_hWnd, 4097 + box), &r);
    // The point is in screen coordinates, just inside the left end of the check box and at half
    // its height.
    const CPoint pt(r.left + 6, r.CenterPoint().y);
    ::InjectMouse(WM_LBUTTONDOWN, pt);
    ::InjectMouse(WM_LBUTTONUP, pt);
    pumptest::Pump();
  }

  // Parent of the panel; it records the change notices the panel sends. Being declared before the
  // panel, it is destroyed after it.
  ParamChangeRecorder host;
  ParamGenerateContainer panel;
};

TEST_F(PropertyPanelTest, AnIntegerEditShowsTenEditorsWithItsValues) {
  ParamEditInteger control;
  control.SetTitle(u"周期", true);
  control.SetPromptText(u"天数");
  control.SetBoxFlags(5);
  panel.InitUIByControl(&control);
  EXPECT_EQ(DesignerPageReader::Title(panel), "<整数编辑>配置");
  // The first seven pairs are properties common to the parameter controls, the last three belong
  // to the integer edit. BOXFLAGS is at index 4, which the clicking tests rely on. EDITWIDTH is
  // read from the control, so this test does not fix its default.
  EXPECT_EQ(DesignerPageReader::Pairs(panel),
            (std::vector<std::string>{
                "|TITLE=周期", "|SHOWTITLE=1", "|PROMPT=天数", "|PROMPTWIDTH=60", "|BOXFLAGS=5", "|BORDERFLAGS=15",
                "|ANCHORTOP=0", "|EDITWIDTH=" + DesignerKey(control, u"EDITWIDTH"), "|UNITTEXT=", "|UNITWIDTH=0"}));
  for (size_t i = 0; i < 10; ++i)
    EXPECT_TRUE(DesignerPageReader::Editor(panel, i).m_hWnd) << "editor " << i << " is shown";
}

TEST_F(PropertyPanelTest, TickingTopInTheFrameEditorSetsTheControlsFrameBits) {
  ParamEditInteger first;
  first.SetBoxFlags(5);
  panel.InitUIByControl(&first);
  // Drops whatever was recorded while the editors were built, so that the count below covers the
  // click alone.
  host.changes.clear();
  ClickBox(4, 1);  // BOXFLAGS: 左 上 右 下
  // The bits follow the order of the boxes: left 1, top 2, right 4, bottom 8. The control started
  // with 5, left and right; ticking top gives 5 + 2 = 7.
  EXPECT_EQ(DesignerKey(first, u"BOXFLAGS"), "7");
  EXPECT_EQ(DesignerKey(first, u"TITLE"), "") << "the other properties are set again as they were";
  ASSERT_EQ(host.changes.size(), 1u) << "the panel's parent hears of the change";
  // The second half of a recorded notice holds the window handle of the sender, here the panel
  // itself and not the editor that was clicked.
  EXPECT_EQ(host.changes[0].second, reinterpret_cast<LPARAM>(panel.m_hWnd));

  // Another control replaces the editors; the first keeps what it was given.
  ParamReport second;
  panel.InitUIByControl(&second);
  EXPECT_EQ(DesignerPageReader::Title(panel), "<报告期>配置");
  EXPECT_EQ(DesignerPageReader::Pairs(panel).at(4), "|BOXFLAGS=15");
  ClickBox(4, 0);
  // The new control starts with all four bits, 15; unticking left takes away 1 and leaves 14. The
  // first control still reading 7 shows that the click was written to the current control only.
  EXPECT_EQ(DesignerKey(second, u"BOXFLAGS"), "14");
  EXPECT_EQ(DesignerKey(first, u"BOXFLAGS"), "7");
}

TEST_F(PropertyPanelTest, WithoutAControlThePanelIsEmptyAndWritesNothing) {
  ParamEditInteger control;
  panel.InitUIByControl(&control);
  panel.InitUIByControl(nullptr);
  EXPECT_TRUE(DesignerPageReader::Pairs(panel).empty());
  // Both ways of writing back are tried with no control set: the direct call and the notice an
  // editor would send. Neither may reach the control that was edited before, which keeps its
  // default flags of 15.
  panel.ModifyControl();
  ::SendMessage(panel.m_hWnd, WM_PARAM_DATA_CHANGED, 2, 0);
  EXPECT_EQ(DesignerKey(control, u"BOXFLAGS"), "15");
}

// The designer, made modelessly so that a test can look at it between steps.
class DesignerProbe : public DlgUIGenerate {
 public:
  DesignerProbe() : DlgUIGenerate(nullptr) {}
  // Shown, as the modal run shows it.
  bool Open() {
    // Creates the window from the template already held by the dialog object. No message loop runs
    // here, so control returns to the test at once and messages are handled only when the test
    // sends or pumps them.
    if (!CreateIndirect(m_lpDialogTemplate, nullptr)) return false;
    // IsWindowVisible is true for a child only while its parents are visible too, so the checks on
    // the two views need the dialog itself shown.
    ShowWindow(SW_SHOW);
    return true;
  }

  // Reads the texts back from the list box window, so the tests compare what the user would see.
  std::vector<std::string> Chosen() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_chosen.GetCount(); ++i) {
      CString text;
      m_chosen.GetText(i, text);
      names.push_back(DesignerUtf8(text));
    }
    return names;
  }
  int ChosenSelection() const { return m_chosen.GetCurSel(); }
  std::string LineEdit() const { return DesignerUtf8(m_lineEdit.GetWindowTextString()); }
  std::string ScriptEdit() const { return DesignerUtf8(m_scriptEdit.GetWindowTextString()); }
  std::vector<std::string> PanelPairs() const { return DesignerPageReader::Pairs(m_propertyPanel); }
  std::string PanelTitle() const { return DesignerPageReader::Title(m_propertyPanel); }
  // Packs the message as a control does when it notifies its parent: id in the low word,
  // notification code in the high word, window handle in lParam.
  void Command(UINT id, WORD code) {
    SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
    pumptest::Pump();
  }
  // The user double-clicks entry `index` of the available list.
  void AddByDoubleClick(int index) {
    // SetCurSel sends no notification, so the selection is set first and the double-click notice
    // is then sent by hand.
    m_available.SetCurSel(index);
    Command(kAvailableListId, LBN_DBLCLK);
  }
  void Click(UINT id) {
    ::SendMessage(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0);
    pumptest::Pump();
  }

  using DlgUIGenerate::m_available;
  using DlgUIGenerate::m_chosen;
  using DlgUIGenerate::m_propertyPanel;
  using DlgUIGenerate::m_scriptEdit;
  using DlgUIGenerate::m_testArea;
};

class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the dialog opens, so that a question is recorded and answered with the
    // current `answer` instead of waiting for a user.
    previousBox = SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
      questions.push_back(DesignerUtf8(text));
      questionTypes.push_back(type);
      return answer;
    });
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(designer.Open());
    pumptest::Pump();
  }
  void TearDown() override {
    designer.DestroyWindow();
    pumptest::Pump();
    // Restored last: the hook captures this fixture, must still answer while the dialog is being
    // destroyed, and must not outlive the test.
    SetMessageBoxHook(previousBox);
  }

  MessageBoxHook previousBox;
  std::vector<std::string> questions;
  std::vector<UINT> questionTypes;
  // Declining is the default, so a test that wants the dialog to close has to set IDOK first.
  int answer = IDCANCEL;
  DesignerProbe designer;
};

TEST_F(DesignerTest, AddingTheIntegerEditTwiceGivesTwoEntriesAndTwoScriptLines) {
  designer.AddByDoubleClick(1);  // 整数编辑框
  designer.AddByDoubleClick(1);
  EXPECT_EQ(designer.Chosen(), (std::vector<std::string>{"整数编辑", "整数编辑"}));
  EXPECT_EQ(designer.ChosenSelection(), 1);
  // rfind with position 0 can match only at the start, so this is a prefix test: the line opens
  // with type id 102 and the common keys.
  EXPECT_EQ(designer.LineEdit().rfind("102|TITLE=|PROMPT=|SHOWTITLE=1|", 0), 0u) << designer.LineEdit();
  EXPECT_EQ(designer.LineEdit().find("VALUE="), std::string::npos) << "the line edit shows no value";
  EXPECT_EQ(designer.PanelPairs().size(), 10u);

  designer.Click(DlgUIGenerate::kTestButtonId);
  const std::string script = designer.ScriptEdit();
  // The first line break separates the two controls' lines; the search after it must find no
  // second one.
  const size_t split = script.find("\r\n");
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(script.substr(0, 4), "102|");
  EXPECT_EQ(script.substr(split + 2, 4), "102|");
  EXPECT_EQ(script.find("\r\n", split + 2), std::string::npos) << "no line end after the last line";
  EXPECT_NE(script.find("|VALUE="), std::string::npos) << "the test script carries the values";
}

TEST_F(DesignerTest, OnlyTheKindsAnyScriptMakesCanBeAdded) {
  // All cases run on the same designer, so the list grows by one for each accepted id and stays as
  // it was for a refused one. The names checked at the end are therefore the five accepted ids in
  // table order.
  const struct {
    int typeId;
    bool added;
  } cases[] = {{101, true}, {105, true},  {202, true},  {302, true},  {403, true},
               {0, false},  {106, false}, {303, false}, {501, false}, {999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    const size_t before = designer.Chosen().size();
    EXPECT_EQ(designer.AddItem(c.typeId), c.added);
    EXPECT_EQ(designer.Chosen().size(), before + (c.added ? 1 : 0));
  }
  EXPECT_EQ(designer.Chosen(),
            (std::vector<std::string>{"文本编辑", "浮点数编辑(变比率)", "扩展日期", "多选组", "报告期"}));
}

TEST_F(DesignerTest, ADropAddsOnlyOverTheChosenList) {
  // The available list reports the dragged entry and the release point in
  // its own client coordinates.
  const auto dropAt = [&](int index, HWND target) {
    CRect rect;
    ::GetWindowRect(target, &rect);
    // The target's centre goes from screen coordinates to those of the available list. As the
    // target lies outside that list, the point may fall beyond its client area.
    CPoint point = rect.CenterPoint();
    ::ScreenToClient(designer.m_available.m_hWnd, &point);
    // The entry index travels in the high word of wParam, beside the list id in the low word.
    designer.SendMessage(WM_LIST_MOVE_ITEM, MAKEWPARAM(DlgUIGenerate::kAvailableListId, index),
                         MAKELPARAM(point.x, point.y));
  };
  dropAt(9, designer.m_chosen.m_hWnd);  // 报告期
  dropAt(0, designer.m_propertyPanel.m_hWnd);
  dropAt(10, designer.m_chosen.m_hWnd);  // no such entry
  EXPECT_EQ(designer.Chosen(), std::vector<std::string>{"报告期"});
  EXPECT_EQ(designer.PanelTitle(), "<报告期>配置");
}

TEST_F(DesignerTest, RemovingTheOnlyEntryEmptiesTheLineAndThePanel) {
  designer.AddItem(102);
  // AddItem leaves the new entry selected, and a double-click in the chosen list removes the
  // selected entry. The repeat further down finds no selection and must do nothing.
  designer.Command(DlgUIGenerate::kChosenListId, LBN_DBLCLK);
  EXPECT_TRUE(designer.Chosen().empty());
  EXPECT_EQ(designer.ChosenSelection(), LB_ERR);
  EXPECT_EQ(designer.LineEdit(), "");
  EXPECT_TRUE(designer.PanelPairs().empty());
  designer.Command(DlgUIGenerate::kChosenListId,
                   LBN_DBLCLK);  // nothing left to remove
  EXPECT_TRUE(designer.Chosen().empty());
}

TEST_F(DesignerTest, RemovingTheLastEntrySelectsTheNewLast) {
  for (int typeId : {101, 102, 103}) designer.AddItem(typeId);
  // Index 2 is selected after three additions. Removing it moves the selection to index 1, and the
  // line edit follows to the 102 entry.
  designer.Command(DlgUIGenerate::kChosenListId, LBN_DBLCLK);
  EXPECT_EQ(designer.Chosen(), (std::vector<std::string>{"文本编辑", "整数编辑"}));
  EXPECT_EQ(designer.ChosenSelection(), 1);
  EXPECT_EQ(designer.LineEdit().substr(0, 4), "102|");
}

TEST_F(DesignerTest, AnEmptyTestGivesAnEmptyPageAndScript) {
  designer.Click(DlgUIGenerate::kTestButtonId);
  EXPECT_EQ(designer.ScriptEdit(), "");
  EXPECT_EQ(::GetDlgItem(designer.m_testArea.m_hWnd, ParamContainer::kFirstControlId), nullptr);
}

TEST_F(DesignerTest, TheScriptViewShowsCrLfAndTheControlViewItsSizes) {
  designer.AddItem(101);
  designer.AddItem(302);
  designer.Click(DlgUIGenerate::kTestButtonId);
  // The test page numbers its controls upwards from kFirstControlId, so the second control has
  // that id plus 1.
  EXPECT_NE(::GetDlgItem(designer.m_testArea.m_hWnd, ParamContainer::kFirstControlId + 1), nullptr)
      << "the test page holds both controls";

  designer.Click(DlgUIGenerate::kScriptViewId);
  EXPECT_TRUE(designer.m_scriptEdit.IsWindowVisible());
  EXPECT_FALSE(designer.m_testArea.IsWindowVisible());
  const std::string script = designer.ScriptEdit();
  EXPECT_EQ(script.substr(0, 4), "101|");
  // A multi-line edit box breaks lines at CR LF, so the second control's line must follow that
  // pair and not a bare line feed.
  EXPECT_NE(script.find("\r\n302|"), std::string::npos) << script;

  designer.Click(DlgUIGenerate::kControlViewId);
  EXPECT_FALSE(designer.m_scriptEdit.IsWindowVisible());
  EXPECT_TRUE(designer.m_testArea.IsWindowVisible());
  CRect client;
  designer.GetClientRect(&client);
  CRect outer;
  designer.m_testArea.GetWindowRect(&outer);
  designer.ScreenToClient(&outer);
  // The test area starts at (464, 8) and follows the dialog's size, ending 8 short of the right
  // client edge and 37 short of the bottom one.
  EXPECT_EQ(outer, CRect(464, 8, client.Width() - 8, client.Height() - 37));
  CRect inner;
  designer.m_testArea.GetClientRect(&inner);
  CString expected;
  // The outer size is that of the whole window, the inner one that of its client area, so both are
  // measured here rather than written as fixed numbers.
  expected.Format(u"测试区(外: %d x %d) - (内: %d x %d)", outer.Width(), outer.Height(), inner.Width(), inner.Height());
  EXPECT_EQ(DesignerPageReader::Title(designer.m_testArea), DesignerUtf8(expected));
}

TEST_F(DesignerTest, ClosingAsksAndOnlyOkDropsTheWork) {
  designer.AddItem(102);
  designer.AddItem(401);
  answer = IDCANCEL;
  // IDOK must raise the same question as IDCANCEL, so the two commands leave two identical entries
  // in `questions`.
  designer.SendMessage(WM_COMMAND, IDOK);  // OK takes the cancel path
  designer.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_EQ(questions, (std::vector<std::string>{"退出前请保存结果", "退出前请保存结果"}));
  EXPECT_EQ(questionTypes.at(0), static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_TRUE(designer.IsWindowVisible()) << "declining keeps the dialog";
  EXPECT_EQ(designer.Chosen().size(), 2u);

  answer = IDOK;
  designer.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(designer.Chosen().empty());
  EXPECT_TRUE(designer.PanelPairs().empty());
  // Accepting hides the dialog and clears its content; the window itself is destroyed in TearDown.
  EXPECT_FALSE(designer.IsWindowVisible());
}

TEST(DesignerGenerateTest, GenerateRunsModallyUntilTheClosingQuestionIsAnswered) {
  std::vector<std::string> asked;
  const MessageBoxHook previous = SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT) {
    asked.push_back(DesignerUtf8(text));
    // The text is stored before the size is tested, so the first question sees size 1 and is
    // declined, and the second is accepted.
    return asked.size() == 1 ? IDCANCEL : IDOK;
  });
  std::string caption;
  // The steps are set up beforehand because Generate blocks in its modal loop. The first step's
  // cancel is declined and the dialog stays; the second one's is accepted and lets Generate
  // return.
  dialogtest::DialogScript script({[&](HWND dialog) {
                                     caption = DesignerUtf8(::GetWindowTextString(dialog));
                                     ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
                                   },
                                   [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); }});
  DlgUIGenerate::Generate();
  // The hook refers to locals of this test, so it is taken out before they go.
  SetMessageBoxHook(previous);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(caption, "UI Generate");
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
