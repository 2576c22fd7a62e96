// The chart's messages: mouse and wheel dispatch, the kind, adjustment and
// context menus, the commands of the menus and the toolbar, the private
// messages for zoom, export and overlays, and the calendars' answers.
#include <algorithm>

#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/overlays/DlgSubSet.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/SubStockSet.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "platform/gui/Cursor.h"
#include "platform/mfc/CMenu.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace chartmenus {

// Declared ahead because the two functions call each other: an entry with a submenu comes back
// here to fill it, so menus can nest.
void AppendEntries(CMenu& menu, const std::vector<FundKChartWnd::MenuEntry>& entries);

void AppendEntry(CMenu& menu, const FundKChartWnd::MenuEntry& entry) {
  // The submenu test comes first, so an entry with children ignores its id and check mark and may
  // carry id 0 without turning into a separator.
  if (!entry.submenu.empty()) {
    CMenu sub;
    sub.CreatePopupMenu();
    AppendEntries(sub, entry.submenu);
    menu.AppendMenu(MF_STRING, &sub, entry.text);
  } else if (entry.id == 0 && entry.text.IsEmpty()) {
    // A separator needs both id 0 and an empty text, which is what a default-built entry `{}`
    // gives.
    menu.AppendMenu(MF_SEPARATOR);
  } else {
    menu.AppendMenu(MF_STRING | (entry.checked ? MF_CHECKED : MF_UNCHECKED), entry.id, entry.text);
  }
}

void AppendEntries(CMenu& menu, const std::vector<FundKChartWnd::MenuEntry>& entries) {
  for (const FundKChartWnd::MenuEntry& entry : entries) AppendEntry(menu, entry);
}

}  // namespace chartmenus

// The check mark is worked out from m_navKind each time the menu is built, so it needs no update
// when the kind changes. OnChartCommand handles both ids.
std::vector<FundKChartWnd::MenuEntry> FundKChartWnd::KindMenu() const {
  return {{1525, u"净值", m_navKind == kNavUnit, {}}, {1526, u"累计净值", m_navKind == kNavAccumulated, {}}};
}

// The last entry is checked for every mode other than the two named ones, so one entry of the
// three is marked whatever m_adjustMode holds.
std::vector<FundKChartWnd::MenuEntry> FundKChartWnd::AdjustMenu() const {
  return {{1535, u"向后复权", m_adjustMode == kAdjustBackward, {}},
          {1536, u"向前复权", m_adjustMode == kAdjustForward, {}},
          {1537, u"全部取消", m_adjustMode != kAdjustBackward && m_adjustMode != kAdjustForward, {}}};
}

std::vector<FundKChartWnd::MenuEntry> FundKChartWnd::ContextMenu() const {
  std::vector<MenuEntry> entries{{1631, u"叠加股票设置...", false, {}}};
  // The benchmark entry is offered when the map gives the fund an id other than 0. Command 1632
  // looks the id up again instead of keeping this one.
  if (GetFundBenchmarkId(m_fundId) != 0) entries.push_back({1632, u"叠加业绩基准", false, {}});
  entries.push_back({});
  // Ids 1645 to 1647 must stay consecutive and in this order, because OnChartCommand turns them
  // into messages by their distance from 1645.
  entries.push_back({0,
                     u"数据输出",
                     false,
                     {{1645, u"输出到Excel...", false, {}},
                      {1646, u"输出到Text...", false, {}},
                      {1647, u"输出到剪贴板...", false, {}},
                      {1648, u"输出图形...", false, {}}}});
  return entries;
}

// The call does not ask for the chosen id back, so the choice arrives at this window as WM_COMMAND
// and goes through OnChartCommand.
void FundKChartWnd::TrackMenu(const std::vector<MenuEntry>& entries, CPoint screen) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  chartmenus::AppendEntries(menu, entries);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, screen.x, screen.y, this);
}

void FundKChartWnd::OnRightDown(CPoint point) {
  SetFocus();
  CPoint screen = point;
  // The mouse message gives client coordinates, while the popup menu is placed in screen
  // coordinates.
  ClientToScreen(&screen);
  TrackMenu(ContextMenu(), screen);
}

// Returns true for the ids handled here and false for the rest, which OnChartMessage passes on as
// "not handled".
bool FundKChartWnd::OnChartCommand(UINT id) {
  switch (id) {
    case 1104:
      m_showManagerMarks = !m_showManagerMarks;
      Redraw();
      return true;
    case 1525:
    case 1526:
      SetNavKind(id == 1525 ? kNavUnit : kNavAccumulated);
      return true;
    case 1535:
      SetAdjustMode(kAdjustBackward);
      return true;
    case 1536:
      SetAdjustMode(kAdjustForward);
      return true;
    case 1537:
      SetAdjustMode(kAdjustNone);
      return true;
    case 1625:
      m_sideFlag = !m_sideFlag;
      if (CWnd* parent = GetParent()) parent->PostMessage(kSideFlagMessage, m_sideFlag ? 1 : 0, 0);
      return true;
    case 1627:
    case 1629:
    case 1630: {
      // 1627 toggles the grid, 1629 the value axis and 1630 the percent axis. All three go through
      // Relayout, since a hidden axis gives its width to the plot and the scales change with it.
      bool& flag = id == 1627 ? m_showGrid : id == 1629 ? m_showValueAxis : m_showPercentAxis;
      flag = !flag;
      Relayout();
      return true;
    }
    case 1628:
      m_showDividendMarks = !m_showDividendMarks;
      Redraw();
      return true;
    case 1631:
      // Posted, so the command returns first and the dialog opens when OnChartMessage receives the
      // message.
      PostMessage(kOverlaySettingsMessage, 0, 0);
      return true;
    case 1632:
      PostMessage(kAddOverlayMessage, static_cast<WPARAM>(GetFundBenchmarkId(m_fundId)), 0);
      return true;
    case 1645:
    case 1646:
    case 1647:
      // The message is found by offset: 1645 adds 0, 1646 adds 1 and 1647 adds 2. This holds while
      // the Excel, text and clipboard messages are numbered consecutively in that order.
      PostMessage(kExportExcelMessage + (id - 1645), 0, 0);
      return true;
    case 1648:
      ExportPicture();
      return true;
    default:
      return false;
  }
}

void FundKChartWnd::AfterOverlayChange() {
  SaveOverlays();
  RestartView();
}

// The scale and the view are taken afresh from the series now held.
void FundKChartWnd::RestartView() {
  // SetView ignores a range equal to the current one. Setting the ends to -1 makes it rebuild even
  // when the same points stay visible, as after adding an overlay.
  m_minimum = m_maximum = 0;
  m_minimumIndex = m_maximumIndex = 0;
  m_visibleFirst = m_visibleLast = -1;
  ResetView();
}

// Returns true when the message was dealt with here, with the reply in result, which is 0 unless a
// case sets it.
bool FundKChartWnd::OnChartMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // While the yield chart covers this one, the zooms and exports are its.
  switch (message) {
    case kZoomInMessage:
    case kZoomOutMessage:
    case kExportExcelMessage:
    case kExportTextMessage:
    case kExportClipboardMessage:
    case kExportPictureMessage:
      if (IsCurrencyChartShown()) {
        result = m_currencyChart->SendMessage(message, wParam, lParam);
        return true;
      }
      // With the yield chart hidden, these messages fall through to the second switch and act on
      // this chart.
      break;
    default:
      break;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      return true;
    case WM_LBUTTONDOWN:
      OnLeftDown(point);
      return true;
    case WM_LBUTTONUP:
      OnLeftUp(point);
      return true;
    case WM_RBUTTONDOWN:
      OnRightDown(point);
      return true;
    case WM_LBUTTONDBLCLK:
      PostSecurityPageCommand();
      return true;
    case WM_MOUSEWHEEL: {
      // The wheel distance is signed, so the high word must be narrowed to 16 bits: 0xFF88 becomes
      // -120 and zooms out instead of reading as a large positive number.
      const int delta = static_cast<int16_t>(HIWORD(wParam));
      if (delta == 0) return false;
      if (delta > 0)
        ZoomIn();
      else
        ZoomOut();
      return true;
    }
    case WM_SETCURSOR:
      // Outside the client area, or with no cursor chosen, the message is left to default
      // handling, which sets the border cursors.
      if (LOWORD(lParam) != HTCLIENT || !m_cursor) return false;
      ::SetCursor(m_cursor);
      result = TRUE;
      return true;
    case WM_COMMAND:
      // A high word of 0 marks a menu choice or a button click; accelerators and other
      // notifications are left unhandled.
      return HIWORD(wParam) == 0 && OnChartCommand(LOWORD(wParam));
    case WM_CALENDAR_DATE:
      OnCalendarDate(wParam);
      return true;
    case kZoomInMessage:
    case kZoomOutMessage:
      if (GetPointCount() > 0) {
        if (message == kZoomInMessage)
          ZoomIn();
        else
          ZoomOut();
      }
      return true;
    case kPageKeyDownMessage:
    case kPageKeyUpMessage:
    case kSideFlagMessage:
      // Sent, not posted, so that the parent's answer can be returned as the result of this
      // message.
      if (CWnd* parent = GetParent()) result = parent->SendMessage(message, wParam, lParam);
      return true;
    case kExportExcelMessage:
      ExportToExcel();
      return true;
    case kExportTextMessage:
      ExportToText();
      return true;
    case kExportClipboardMessage:
      ExportToClipboard();
      return true;
    case kExportPictureMessage:
      ExportPicture();
      return true;
    case kOverlaySettingsMessage:
      OnOverlaySettings();
      return true;
    case kAddOverlayMessage:
    case kRemoveOverlayMessage: {
      if (GetPointCount() == 0) return true;
      const int32_t id = static_cast<int32_t>(wParam);
      // The overlays are saved and the view restarted only when the add or remove reports a
      // change.
      if (message == kAddOverlayMessage ? AddOverlay(id) : RemoveOverlay(id)) AfterOverlayChange();
      return true;
    }
    default:
      return false;
  }
}

void FundKChartWnd::OnOverlaySettings() {
  if (GetPointCount() == 0 || !ShowSubSetDialog(m_fundId)) return;
  // Element 0 is the fund's own series and stays; the overlays behind it are dropped and added
  // again from the saved list.
  m_series.erase(m_series.begin() + 1, m_series.end());
  if (m_navKind == kNavUnit) RebuildMainSeries(m_adjustMode);
  std::vector<int32_t> ids;
  ReadSubStockSet(ids, m_fundId);
  // The return value is not looked at, so an id that cannot be added does not stop the ones after
  // it.
  for (const int32_t id : ids) AddOverlay(id);
  // The list has just been read from the stored set, so it is not saved again as
  // AfterOverlayChange would do.
  RestartView();
}

}  // namespace Qn::MarketView
