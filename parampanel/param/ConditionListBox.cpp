/*
 * Turns the condition columns of a sample table into owner-drawn rows and the user's clicks on
 * them into messages for the parent. ResetList clones the parameter sets into m_entries and stores
 * each entry's address as item data, which drawing and hit testing read back through EntryAt.
 * Mouse clicks and menu commands both end in NotifyEdit or NotifyDelete. The item data do not own
 * the entries, so the list box has to be emptied before m_entries.
 */
#include "parampanel/param/ConditionListBox.h"

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/table/IndSampleTable.h"
#include "formula/table/TColInfo.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamDates.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMenu.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr COLORREF kConditionNameColor = RGB(0, 0, 255);
constexpr COLORREF kConditionWordColor = RGB(255, 0, 0);
constexpr COLORREF kConditionTextColor = RGB(0, 0, 0);

// A set whose operator is still unset (negative) compares as its
// indicator's data type suggests: numbers above 0, dates before today,
// anything else unequal to nothing.
void GiveDefaultComparison(Ind_Param& set) {
  // A set without an indicator counts as kTypeNone and so takes the last branch, unequal to an
  // empty text.
  const int type = set.indicator ? set.indicator->GetDataType() : kTypeNone;
  if (type == kTypeInteger || type == kTypeReal) {
    set.SetCompOp(kCompGreater);
    set.limits = u"0";
  } else if (type == kTypeDate) {
    set.SetCompOp(kCompLess);
    set.limits.Format(u"%d", TodayYmd());
  } else {
    set.SetCompOp(kCompNotEqual);
    set.limits.Empty();
  }
}

// One piece of an entry's row: its text, its colour and the room before it.
struct ConditionSegment {
  CString text;
  COLORREF color;
  int gap;
};

// The caller must have checked set.indicator, which is read here whenever the alias is empty.
std::vector<ConditionSegment> ConditionSegments(const Ind_Param& set) {
  std::vector<ConditionSegment> row;
  row.push_back({set.alias.IsEmpty() ? set.indicator->GetName() : set.alias, kConditionNameColor, 0});
  row.push_back({u"(" + set.GetParamString(u",", true) + u")", kConditionTextColor, 2});
  // Operator 0 gets this far only for variables, which have nothing to compare, so their row ends
  // after the parameters.
  if (set.compOp == 0) return row;
  row.push_back({CompOp::GetChineseText(set.compOp), kConditionWordColor, 6});
  CString value;
  value.Format(u"%s %s", static_cast<LPCTSTR>(set.limits), static_cast<LPCTSTR>(set.GetCompUnit()));
  if (set.compOp != kCompBetween) {
    row.push_back({value, kConditionTextColor, 6});
    return row;
  }
  // Limits "5,10" with unit "%" arrive as "5,10 %" and are shown as "5 至 10 %", followed by 之间 in
  // the operator's colour.
  value.Replace(u",", u" 至 ");
  row.push_back({value, kConditionTextColor, 6});
  row.push_back({u"之间", kConditionWordColor, 6});
  return row;
}

}  // namespace

IMPLEMENT_DYNAMIC(ConditionListBox, HeaderListBox)

ConditionListBox::ConditionListBox() : HeaderListBox(20) {}

ConditionListBox::~ConditionListBox() { Clear(); }

void ConditionListBox::Clear() {
  // The list's item data point at the entries: empty it first.
  if (m_hWnd) ResetContent();
  m_entries.clear();
}

void ConditionListBox::ResetList(IndSampleTable* table) {
  if (!table || !m_hWnd) return;
  Clear();
  for (int col = 0; col < table->GetColCount(); ++col) {
    Ind_Param* set = table->GetColInd(col);
    if (!set || (set->compOp == 0 && !set->isVariable)) continue;
    // This has to happen before the clone is made, so that the table's set and the entry carry the
    // same comparison.
    if (set->compOp < 0) GiveDefaultComparison(*set);
    // The column index is kept as the entry's position because skipped columns make it differ from
    // the item index: conditions in columns 1 and 4 become items 0 and 1.
    m_entries.push_back(std::make_unique<IndEditItem>(col, 0, set->Clone()));
  }
  for (size_t i = 0; i < m_entries.size(); ++i) {
    CString text;
    text.Format(u"#%d", static_cast<int>(i + 1));
    const int item = AddString(text);
    // The address is that of the heap object, not of the vector's slot, so it stays valid for as
    // long as the entry is in m_entries.
    if (item >= 0) SetItemData(item, reinterpret_cast<DWORD_PTR>(m_entries[i].get()));
  }
}

IndEditItem* ConditionListBox::EntryAt(int index) const {
  // GetItemData answers LB_ERR for a bad index, which must not be cast to a pointer. GetCurSel's
  // -1 for no selection is caught here too.
  if (index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<IndEditItem*>(GetItemData(index));
}

int ConditionListBox::EntryItemAt(CPoint pt) const {
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(pt, outside));
  CRect item;
  // ItemFromPoint names the nearest item even for a point in the blank area below the last one, so
  // the item's rectangle has to confirm the hit.
  if (outside || GetItemRect(index, &item) == LB_ERR || !item.PtInRect(pt) || !EntryAt(index)) return -1;
  return index;
}

void ConditionListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // For an empty list Windows passes itemID -1; EntryAt then returns null and nothing is drawn.
  const int index = static_cast<int>(dis->itemID);
  _DrawItem(CDC::FromHandle(dis->hDC), CRect(dis->rcItem), index, (dis->itemState & ODS_SELECTED) != 0,
            index == GetCurSel());
}

void ConditionListBox::_DrawItem(CDC* dc, const CRect& rect, int index, bool, bool current) {
  const IndEditItem* entry = EntryAt(index);
  if (!entry || !entry->param || !entry->param->indicator) return;
  DcStateSaver saved(dc);
  dc->SelectObject(CalcGDI::Font());
  dc->SetBkMode(TRANSPARENT);
  // The separator takes the row's last pixel line, which matches the lines Paint draws at
  // multiples of the item height less one.
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, RGB(0, 0, 0));
  CRect box = rect;
  box.bottom -= 1;

  CRect number(box.left, box.top, box.left + m_stripWidth, box.bottom);
  dc->FillSolidRect(&number, kPanelColor);
  CString text;
  GetText(index, text);
  dc->SetTextColor(kConditionTextColor);
  dc->DrawText(text, &number, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

  CRect content(number.right, box.top, box.right, box.bottom);
  dc->FillSolidRect(&content, current ? GetSysColor(COLOR_INFOBK) : m_backColor);
  if (current) {
    DrawItemButton(dc, CRect(box.right - kButtonWidth, box.top, box.right, box.bottom), u"删除");
    DrawItemButton(dc, CRect(box.right - 2 * kButtonWidth, box.top, box.right - kButtonWidth, box.bottom), u"修改");
    // The two buttons take 2 * 32 = 64 pixels, and 4 more keep the text off them.
    content.right = box.right - 68;
  }

  content.DeflateRect(4, 0);
  const std::vector<ConditionSegment> row = ConditionSegments(*entry->param);
  int x = content.left;
  // x moves on by gap and text width: in a row starting at 0 with a 20 pixel strip the name starts
  // at 24, and if it is 50 wide the parameters start at 76. The last piece reaches to the
  // content's right edge, so an overlong value is cut there.
  for (size_t i = 0; i < row.size(); ++i) {
    x += row[i].gap;
    const int width = dc->GetTextExtent(row[i].text).cx;
    CRect piece(x, content.top, i + 1 == row.size() ? content.right : x + width, content.bottom);
    dc->SetTextColor(row[i].color);
    dc->DrawText(row[i].text, &piece, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    x += width;
  }
}

void ConditionListBox::_DrawHeader(CDC* dc, const CRect& rect) {
  DrawHeaderTitle(dc, rect, kPanelColor, u"选股条件列表", DT_END_ELLIPSIS);
}

void ConditionListBox::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  dc->FillSolidRect(&m_clientRect, m_backColor);
  dc->FillSolidRect(m_clientRect.left, m_clientRect.top, m_stripWidth, m_clientRect.Height(), kPanelColor);
  // The separators run on below the last entry down to the bottom.
  if (m_itemHeight > 0)
    for (int y = m_clientRect.top + m_itemHeight - 1; y < m_clientRect.bottom; y += m_itemHeight)
      dc->FillSolidRect(m_clientRect.left, y, m_clientRect.Width(), 1, RGB(0, 0, 0));
  PaintItems(dc);
  EndPaint(&ps);
}

void ConditionListBox::RepaintNow() {
  Invalidate();
  UpdateWindow();
}

// The message names only the control and no entry, so the entry to edit must already be the
// current selection.
void ConditionListBox::NotifyEdit() {
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_DBLCLK), 0);
}

void ConditionListBox::NotifyDelete(const IndEditItem& entry) {
  ::SendMessage(::GetParent(m_hWnd), WM_CONDITION_DELETE_COLUMN, static_cast<WPARAM>(entry.position), 0);
}

LRESULT ConditionListBox::OnLeftButtonDown(WPARAM wParam, LPARAM lParam) {
  // The handle is copied because m_hWnd cannot be relied on once the parent has closed the list.
  const HWND self = m_hWnd;
  const LRESULT result = HeaderListBox::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
  // The selection change went to the parent, which may have closed the list.
  if (!::IsWindow(self)) return result;
  RepaintNow();
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const int index = EntryItemAt(pt);
  if (index < 0) return result;
  CRect item;
  GetItemRect(index, &item);
  // With the item's right edge at 300, x from 268 deletes and 236 to 267 edits. Nothing of the
  // list is touched after the notification, as the parent may rebuild or close it meanwhile.
  if (pt.x >= item.right - kButtonWidth) NotifyDelete(*EntryAt(index));
  else if (pt.x >= item.right - 2 * kButtonWidth) NotifyEdit();
  return result;
}

LRESULT ConditionListBox::OnRightButtonDown(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = HeaderListBox::WindowProc(WM_RBUTTONDOWN, wParam, lParam);
  CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const int index = EntryItemAt(pt);
  if (index < 0) return result;
  // Both menu commands act on the current selection, so the clicked entry has to become it before
  // the menu opens.
  SetCurSel(index);
  RepaintNow();
  CString item;
  GetText(index, item);
  CString edit;
  edit.Format(u"修改条件<%s>", static_cast<LPCTSTR>(item));
  CString remove;
  remove.Format(u"删除条件<%s>", static_cast<LPCTSTR>(item));
  CMenu menu;
  if (!menu.CreatePopupMenu()) return result;
  menu.AppendMenu(MF_STRING, kEditCommand, edit);
  menu.AppendMenu(MF_STRING, kDeleteCommand, remove);
  ClientToScreen(&pt);
  // The list itself owns the menu, so the chosen command comes back to its own WindowProc as
  // WM_COMMAND.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
  return result;
}

LRESULT ConditionListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: EraseBelowItems(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), m_backColor); return 1;
    case WM_LBUTTONDOWN: return OnLeftButtonDown(wParam, lParam);
    case WM_RBUTTONDOWN: return OnRightButtonDown(wParam, lParam);
    case WM_COMMAND:
      // Menu commands carry lParam 0, while a notification from a control carries its window
      // handle and is left to the base class.
      if (lParam != 0) break;
      if (LOWORD(wParam) == kEditCommand) {
        NotifyEdit();
        return 0;
      }
      if (LOWORD(wParam) == kDeleteCommand) {
        if (const IndEditItem* entry = EntryAt(GetCurSel())) NotifyDelete(*entry);
        return 0;
      }
      break;
  }
  return HeaderListBox::WindowProc(message, wParam, lParam);
}
