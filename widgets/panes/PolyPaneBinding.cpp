// Moving values between the pane's controls and row 0 of its table.
#include <optional>

#include "core/table/NoValue.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/NumberParse.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "widgets/panes/DecimalText.h"
#include "widgets/panes/PolyPane.h"

namespace Qn::UI {

namespace {

// Dates are held as year * 10000 + month * 100 + day, so comparing the numbers compares the dates.
// BindDate leaves the picker alone for a cell below this bound, such as 0.
constexpr int32_t kEarliestDate = 19900101;

// A table without rows gives nullopt, and the loading code then leaves the control as it stands.
template <class T>
std::optional<T> Cell(const Core::Table& table, UINT col) {
  if (table.GetRowCount() == 0) return std::nullopt;
  T value{};
  table.GetCell(col, 0, value);
  return value;
}

template <class T>
void Store(Core::Table& table, UINT col, const T& value) {
  if (table.GetRowCount() == 0) table.AddRow(1);
  table.SetCell(col, 0, value);
}

// An empty edit bound to a double column holds no value: it stores the
// no-value marker and stays empty rather than showing a made-up number.
double EditReal(const CString& text) { return text.IsEmpty() ? Core::NOVALUE_DOUBLE : ParseDouble(text.View()); }

// The low word of the style must equal one button kind exactly; an extra bit there, such as
// BS_PUSHLIKE, leads to the default case, which moves nothing.
void BindButton(Core::Table& table, UINT col, CWnd& wnd, const PolyPaneControl& control, bool store) {
  const int first = control.intValues.empty() ? 0 : control.intValues.front();
  switch (wnd.GetStyle() & 0xFFFF) {
    case BS_AUTOCHECKBOX:
      if (store)
        Store(table, col, wnd.SendMessage(BM_GETCHECK) > 0);
      else if (const auto checked = Cell<bool>(table, col))
        wnd.SendMessage(BM_SETCHECK, *checked ? BST_CHECKED : BST_UNCHECKED);
      break;
    case BS_AUTORADIOBUTTON:
      // The button of value 1 stands for a true cell, the button of value 0 for a false one.
      if (store)
        Store(table, col, first > 0);
      else if (const auto on = Cell<bool>(table, col); on && (first == 0 || first == 1))
        wnd.SendMessage(BM_SETCHECK, *on == (first == 1) ? BST_CHECKED : BST_UNCHECKED);
      break;
    default: break;
  }
}

void BindDate(Core::Table& table, UINT col, CWnd& wnd, bool store) {
  auto* picker = dynamic_cast<CDateTimeCtrl*>(&wnd);
  if (!picker) return;
  if (store) {
    SYSTEMTIME time{};
    // 9 March 2024 is stored as 20240309. A picker that reports no valid time leaves the cell as
    // it was.
    if (picker->GetTime(&time) == GDT_VALID) Store(table, col, time.wYear * 10000 + time.wMonth * 100 + time.wDay);
    return;
  }
  const auto value = Cell<int32_t>(table, col);
  if (!value || *value < kEarliestDate) return;
  // 20240309 splits into 2024, 202403 % 100 = 3 and 20240309 % 100 = 9. The parts may still form
  // no date, as with 20230231, hence the status test before the picker is touched.
  const COleDateTime date(*value / 10000, *value / 100 % 100, *value % 100, 0, 0, 0);
  if (date.GetStatus() != COleDateTime::valid) return;
  picker->SetFormat(u"yy年MM月dd日");
  picker->SetTime(date);
}

}  // namespace

// The low word of funcId is the column, so 0x80000002 means column 2. Kinds without a case here,
// such as 16, are not bound.
void PolyPane::UpDateTableData(PolyPaneControl* control, bool store) {
  if (!control || !dataTable || dataTable->GetColCount() == 0) return;
  UINT col = LOWORD(control->funcId);
  CWnd* wnd = Window(control);
  if (col >= colCount || !wnd) return;
  Core::Table& table = *dataTable;
  switch (control->type) {
    case 0:
      if (table.GetColType(col) != Core::dtype_bool) {
        if (col != 0) return;
        col = 1;
      }
      BindButton(table, col, *wnd, *control, store);
      break;
    case 1:
      // An edit stores its text whichever way it is asked.
      if (control->dataType == 0) Store(table, col, DecimalInt(wnd->GetWindowTextString()));
      if (control->dataType == 2) Store(table, col, wnd->GetWindowTextString());
      if (control->dataType == 3) Store(table, col, EditReal(wnd->GetWindowTextString()));
      break;
    case 3:
    case 10:
      if (store) {
        // The cell holds the item's index, not its text. With nothing selected CB_GETCURSEL gives
        // -1, which is stored too; loading a negative index leaves the selection unchanged.
        Store(table, col, static_cast<int32_t>(wnd->SendMessage(CB_GETCURSEL)));
      } else if (const auto item = Cell<int32_t>(table, col); item && *item >= 0) {
        wnd->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(*item));
      }
      break;
    case 6: BindDate(table, col, *wnd, store); break;
    case 12: Store(table, col, DecimalInt(wnd->GetWindowTextString())); break;
    // Id 1001 stores 0 and id 1003 stores 2, on loading as well, since `store` is not looked at.
    case 13: Store(table, col, static_cast<int32_t>(control->id - 1001)); break;
    default: break;
  }
}

}  // namespace Qn::UI
