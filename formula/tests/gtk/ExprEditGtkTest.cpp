// End to end on an X display: the formula editor opens on a formula of three
// conditions, shows its palette and items on the screen, and a person places
// "OR" after the last item with clicks through the X server and confirms;
// the caller gets the edited formula. A narrowed dialog shows the caret
// beside its item on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "formula/editor/ExprEditDialog.h"
#include "formula/editor/ExpressionEditWnd.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/gtk/ModalDialogPerson.h"

namespace {

using namespace gtktest;
using dialogtest::WindowRect;

const bool g_exprEditGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr int kEntryOr = 26;

ExpressionEditWnd& EditorOf(HWND dialog) {
  return *dynamic_cast<ExpressionEditWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, ExprEditDialog::kEditorId)));
}

TEST(ExprEditGtkTest, APlacedItemReachesTheCallerOnOk) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  size_t colours = 0;
  CPoint gap;
  ModalDialogPerson person({
      // Once the items show on the screen, the palette's "OR".
      {[](HWND dialog) { return ScreenColours(WindowRect(EditorOf(dialog).m_hWnd)) >= 6; },
       [&](HWND dialog) {
         colours = ScreenColours(WindowRect(dialog));
         const CRect button =
             WindowRect(::GetDlgItem(EditorOf(dialog).m_hWnd, ExpressionEditWnd::kFirstPaletteId + kEntryOr));
         ClickOnServer(button.CenterPoint().x, button.CenterPoint().y);
       }},
      // Placing: the pointer goes to the gap after ")"...
      {[](HWND dialog) { return EditorOf(dialog).IsPlacing(); },
       [&](HWND dialog) {
         ExpressionEditWnd& editor = EditorOf(dialog);
         const CRect last = editor.GetItems().back()->rect;
         gap = CPoint(last.right + 3, last.CenterPoint().y);
         editor.ClientToScreen(&gap);
         PointerOnServer(gap.x, gap.y);
       }},
      // ... and clicks once the insertion point is there.
      {[](HWND dialog) {
         const ExpressionEditWnd& editor = EditorOf(dialog);
         return editor.GetCaret() == ExpressionEditWnd::CaretPlace{static_cast<int>(editor.GetItems().size()) - 1, 1};
       },
       [&](HWND) { ClickOnServer(gap.x, gap.y); }},
      // Placed: "确定".
      {[](HWND dialog) { return !EditorOf(dialog).IsPlacing() && EditorOf(dialog).GetItems().size() == 9; },
       [](HWND dialog) {
         const CRect ok = WindowRect(::GetDlgItem(dialog, IDOK));
         ClickOnServer(ok.CenterPoint().x, ok.CenterPoint().y);
       }},
  });
  CString formula = u"#1 AND (#2 OR NOT #3)";
  const bool confirmed = ExprEditDialog::Show(formula, 3);
  EXPECT_EQ(person.done, 4u);
  EXPECT_GE(colours, 6u) << "a screenshot of the dialog with content";
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(formula, CString(u"#1 AND ( #2 OR NOT #3 ) OR"));
}

// A narrower dialog wraps the items onto other lines; the caret used to stay
// where its item had been. Fifteen items fill more than one line of the
// narrower editor, and the caret sits after the twelfth, which moves.
TEST(ExprEditGtkTest, TheCaretIsDrawnAtItsItemAfterTheDialogNarrows) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  constexpr int kCaretAfter = 11;
  CRect before;
  const auto afterItem = [](HWND dialog) {
    const ExpressionEditWnd& editor = EditorOf(dialog);
    const CRect item = editor.GetItems()[kCaretAfter]->rect;
    CPoint corner(item.right, item.top);
    ::ClientToScreen(editor.m_hWnd, &corner);
    return std::make_pair(item, corner);
  };
  ModalDialogPerson person({
      {[](HWND dialog) { return ScreenColours(WindowRect(EditorOf(dialog).m_hWnd)) >= 6; },
       [&](HWND dialog) {
         EditorOf(dialog).SetCaret(1, kCaretAfter);
         before = afterItem(dialog).first;
         const CRect frame = WindowRect(dialog);
         ::SetWindowPos(dialog, nullptr, 0, 0, frame.Width() / 2, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
       }},
      // The item moved, and the caret's red top shows beside it on the screen.
      {[&](HWND dialog) {
         const auto [item, corner] = afterItem(dialog);
         return item != before && !item.IsRectEmpty() && ScreenPixel(corner.x, corner.y) == 0xFF0000;
       },
       [](HWND dialog) {
         const CRect cancel = WindowRect(::GetDlgItem(dialog, IDCANCEL));
         ClickOnServer(cancel.CenterPoint().x, cancel.CenterPoint().y);
       }},
  });
  CString formula = u"#1 AND #2 OR #3 AND #1 OR #2 AND #3 OR #1 AND #2";
  EXPECT_FALSE(ExprEditDialog::Show(formula, 3));
  EXPECT_EQ(person.done, 2u);
}

}  // namespace
