/*
 * Shows, for a chosen day, the warning records loaded from that day's result file. Show makes the
 * window when there is none and calls FillDays, which scans the folder through ResultDays,
 * restores the choice and calls ShowChosenDay; a new selection in the day list reaches that last
 * step directly from WindowProc. The day travels as one yyyymmdd number: read from a file name,
 * kept as item data, and turned back into a file name to load the records.
 */
#include "toolbox/WarnHistoryDlg.h"

#include <algorithm>
#include <functional>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "core/table/Table.h"
#include "platform/base/CFileFind.h"
#include "profile/SystemPath.h"

IMPLEMENT_DYNAMIC(WarnHistoryDlg, DialogWithoutResource)

namespace {

constexpr int kHistoryClientWidth = 640;
constexpr int kHistoryClientHeight = 360;
constexpr int kHistoryMargin = 8;
constexpr int kDayListWidth = 100;
constexpr int kLabelHeight = 16;
constexpr int kHistoryButtonWidth = 72;
constexpr int kHistoryButtonHeight = 24;
constexpr DWORD kHistoryChild = WS_CHILD | WS_VISIBLE;

struct RecordColumn {
  const char16_t* heading;
  int width;
};
// In the order of LoadRes's columns.
constexpr RecordColumn kRecordColumns[] = {
    {u"组合名称", 96}, {u"说明", 200}, {u"预警线", 56}, {u"基金", 96}, {u"日期", 56}};

// yyyymmdd of a result file's name, or 0 for any other name.
int DayOfName(const CString& name) {
  // Twelve characters are eight digits and ".xml". The search pattern's question marks match other
  // characters too, so the digits are checked below.
  if (name.GetLength() != 12 || name.Right(4).CompareNoCase(u".xml") != 0)
    return 0;
  int day = 0;
  for (int i = 0; i < 8; ++i) {
    if (name[i] < u'0' || name[i] > u'9')
      return 0;
    // Eight digits stay below 100000000 and fit an int; "20200102.xml" gives 20200102. A name of
    // eight zeros gives 0 and so counts as no day.
    day = day * 10 + (name[i] - u'0');
  }
  return day;
}


}  // namespace

WarnHistoryDlg::WarnHistoryDlg() : WarnHistoryDlg(*Qn::Business::CFundWarn_Cfg::GetInstance()) {}

WarnHistoryDlg::WarnHistoryDlg(Qn::Business::CFundWarn_Cfg& cfg) : m_cfg(cfg) {}

WarnHistoryDlg::~WarnHistoryDlg() {
  // The controls go with the dialog's window, before their objects.
  if (m_hWnd)
    DestroyWindow();
}

std::vector<int> WarnHistoryDlg::ResultDays() {
  std::vector<int> days;
  CFileFind finder;
  BOOL more = finder.FindFile(Qn::Core::SystemPath::GetInstance()->GetWarningPath() + u"\\????????.xml");
  while (more) {
    // FindNextFile must come before GetFileName, and it returns zero on the last match while that
    // file is still to be read; hence the name is used before the loop tests `more` again.
    more = finder.FindNextFile();
    if (const int day = DayOfName(finder.GetFileName()))
      days.push_back(day);
  }
  // As yyyymmdd, a later date is a larger number, so descending order is newest first. The sort
  // must come before unique, which removes neighbouring duplicates alone.
  std::sort(days.begin(), days.end(), std::greater<>());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

void WarnHistoryDlg::Show(CWnd* owner) {
  if (!m_hWnd) {
    CRect size(0, 0, kHistoryClientWidth, kHistoryClientHeight);
    ShowModaless(owner, u"预警历史", size, true, true);
    // Without a window there are no lists to fill, so a failed creation ends here.
    if (!m_hWnd)
      return;
  }
  FillDays();
  ShowWindow(SW_SHOWNORMAL);
  BringWindowToTop();
  SetActiveWindow();
}

void WarnHistoryDlg::_CreateControls() {
  const int listTop = kHistoryMargin + kLabelHeight;
  // 360 - 16 - 24 = 320: the lists end there, the button runs from 328 to 352, and a margin of 8
  // remains below it.
  const int listBottom = kHistoryClientHeight - 2 * kHistoryMargin - kHistoryButtonHeight;
  const int recordsLeft = 2 * kHistoryMargin + kDayListWidth;
  m_labels[0].Create(u"日期", kHistoryChild | SS_LEFT, CRect(kHistoryMargin, kHistoryMargin, kHistoryMargin + kDayListWidth, listTop), this);
  m_labels[1].Create(u"预警记录", kHistoryChild | SS_LEFT, CRect(recordsLeft, kHistoryMargin, kHistoryClientWidth - kHistoryMargin, listTop),
                     this);
  m_days.Create(kHistoryChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                CRect(kHistoryMargin, listTop, kHistoryMargin + kDayListWidth, listBottom), this, kDayListId);
  m_records.Create(kHistoryChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                   CRect(recordsLeft, listTop, kHistoryClientWidth - kHistoryMargin, listBottom), this, kRecordListId);
  m_records.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  int column = 0;
  // The headings are inserted at 0, 1, 2 and so on, the same indexes ShowChosenDay uses for the
  // table's columns.
  for (const RecordColumn& record : kRecordColumns)
    m_records.InsertColumn(column++, record.heading, LVCFMT_LEFT, record.width);
  const CRect close(kHistoryClientWidth - kHistoryMargin - kHistoryButtonWidth, listBottom + kHistoryMargin, kHistoryClientWidth - kHistoryMargin,
                    listBottom + kHistoryMargin + kHistoryButtonHeight);
  // WindowProc here does not handle this id; as IDCANCEL the click goes on to the base class.
  m_close.Create(u"关闭", kHistoryChild | WS_TABSTOP | BS_PUSHBUTTON, close, this, IDCANCEL);
}

void WarnHistoryDlg::FillDays() {
  const int chosen = m_days.GetCurSel();
  // The day is remembered, not the index, because new files shift the lines. It must be read
  // before ResetContent; 0 stands for no choice and cannot match, since ResultDays leaves it out.
  const int previous = chosen >= 0 ? static_cast<int>(m_days.GetItemData(chosen)) : 0;
  m_days.ResetContent();
  int select = 0;
  for (const int day : ResultDays()) {
    // The list has no LBS_SORT style, so lines stay in the order added and index 0 is the newest
    // day.
    const int index = m_days.AddString(Qn::Business::FundWarnXml::DayText(day));
    m_days.SetItemData(index, static_cast<DWORD_PTR>(day));
    if (day == previous)
      select = index;
  }
  m_days.SetCurSel(m_days.GetCount() > 0 ? select : -1);
  // SetCurSel sends no LBN_SELCHANGE, so the records have to be refreshed by hand.
  ShowChosenDay();
}

void WarnHistoryDlg::ShowChosenDay() {
  // Emptying comes first, so a missing choice or a failed load leaves an empty list and not
  // another day's records.
  m_records.DeleteAllItems();
  const int chosen = m_days.GetCurSel();
  if (chosen < 0)
    return;
  Qn::Core::Table records;
  const int day = static_cast<int>(m_days.GetItemData(chosen));
  if (!m_cfg.LoadRes(records, FormatString(u"%d.xml", day)))
    return;
  for (uint32_t row = 0; row < records.GetRowCount(); ++row) {
    CString text;
    records.GetCellString(0, row, text);
    // Column 0 makes the item itself; the other cells can be set just once it exists.
    const int item = m_records.InsertItem(static_cast<int>(row), text);
    for (uint32_t col = 1; col < records.GetColCount(); ++col) {
      records.GetCellString(col, row, text);
      m_records.SetItemText(item, static_cast<int>(col), text);
    }
  }
}

LRESULT WarnHistoryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kDayListId && HIWORD(wParam) == LBN_SELCHANGE) {
    ShowChosenDay();
    return 0;
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}
