#pragma once
// The editing surface of the formula editor: a palette of 35 push-like radio
// buttons (the conditions "#1" to "#20", arithmetic, parentheses, AND, OR,
// NOT and comparisons) above an expression area where the formula's items
// are laid out as boxes, left to right in lines. A palette click starts
// placing: a floating label follows the mouse over the area and shows where
// the item goes; a click in the area inserts it there (or replaces the
// selected item), a click elsewhere ends placing, and a second click on the
// same palette button within 400 ms appends the item at the end. Items are
// selected with the mouse and removed with Delete.
#include <memory>
#include <vector>

#include "formula/parser/ExprEditItem.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

class ExpressionEditWnd : public CWnd {
  DECLARE_DYNAMIC(ExpressionEditWnd)

 public:
  static constexpr int kPaletteCount = 35;
  static constexpr UINT kFirstPaletteId = 4097;  // the n-th entry's button is 4096 + n
  static constexpr UINT kLastCommandId = 8191;   // palette clicks come from 4097 to here
  static constexpr UINT kFloatingLabelId = 8738;
  static constexpr int kButtonSize = 32;
  static constexpr int kPaletteHeight = 72;  // the expression area starts this far below the top
  static constexpr int kTrackTop = 74;       // placing follows the mouse only below this
  static constexpr DWORD kQuickClickMs = 400;

  // Where a caret or a hit lies: the item and its side (-1 the gap before
  // it, 0 the item itself, 1 the gap after it).
  struct CaretPlace {
    int index = -1;
    int side = 0;
    bool operator==(const CaretPlace&) const = default;
  };

  ExpressionEditWnd();
  ~ExpressionEditWnd() override;

  // Conditions "#1" up to this number may be used; set before the window is made.
  void SetConditionCount(int count) { m_conditionCount = count; }
  int GetConditionCount() const { return m_conditionCount; }
  // Replaces the items with copies of these (kind and text; no place yet).
  void SetItems(const std::vector<ExprEditItem>& items);
  const std::vector<std::unique_ptr<ExprEditItem>>& GetItems() const { return m_items; }
  // The items' texts joined by single spaces. A line remark runs to the end
  // of its line, so one that is not the last item ends with a line break.
  CString GetFormulaText() const;

  // Inserts before the item at position (below 0: at the front; past the
  // end: at the end) and selects it; a null item does nothing.
  void InsertItem(int position, std::unique_ptr<ExprEditItem> item);
  // Puts item in place of the one at index; nothing outside the list or without an item.
  void ReplaceItem(int index, std::unique_ptr<ExprEditItem> item);
  // Removes the item at index; the caret moves to the item before the one it was on.
  void DeleteItem(int index);

  // Puts the caret on an item or a gap (see the .cpp for how out-of-range
  // indexes settle) and redraws the area when it moved.
  void SetCaret(int side, int index);
  CaretPlace GetCaret() const { return {m_caretIndex, m_caretSide}; }
  // The insertion point; empty while an item is selected.
  const CRect& GetCaretRect() const { return m_caretRect; }
  // The item or gap under a client point.
  CaretPlace HitTest(CPoint point) const;

  const CRect& GetExpressionRect() const { return m_exprRect; }
  bool IsPlacing() const { return m_placing; }
  // The palette's entries in button order.
  const std::vector<ExprEditItem>& GetPaletteEntries() const { return m_paletteEntries; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);

 private:
  // The flow layout of the items in the expression area.
  void LayoutItems();
  // Puts the caret back on its item and side, within the items, after they changed or moved.
  void PlaceCaretAgain();
  // Starts placing the item of the palette button with this id.
  void BeginPlacing(UINT id);
  // Hides the label, releases the mouse and, when asked, unchecks the palette.
  enum class Uncheck { No, Yes };
  void EndPlacing(Uncheck uncheck);
  // The palette entry whose button is checked; -1 when none is.
  int CheckedEntry() const;
  void MoveFloatingLabel();
  // A new item of the checked entry's kind with the label's text; null without a checked entry.
  std::unique_ptr<ExprEditItem> ItemToPlace() const;
  void DrawCaret(CDC& dc) const;

  std::vector<std::unique_ptr<CButton>> m_buttons;
  CFont m_font;
  int m_conditionCount = 0;
  CRect m_exprRect;
  int m_itemHeight = 24;
  int m_hGap = 6;
  int m_vGap = 6;
  std::vector<ExprEditItem> m_paletteEntries;
  std::vector<std::unique_ptr<ExprEditItem>> m_items;
  int m_caretIndex = -1;
  int m_caretSide = 0;
  CRect m_caretRect;
  DWORD m_lastClick = 0;  // tick count of the last palette click
  CButton m_floatLabel;
  bool m_placing = false;

  DECLARE_MESSAGE_MAP()
};
