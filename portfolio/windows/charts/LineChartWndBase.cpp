/*
 * Turns window messages into calls on the chart and repaints whenever something visible changed.
 * Derived windows read table cells with CellDate and CellValue, fill the chart's source, and then
 * call FinishData. Keys, wheel and mouse moves change the chart's geometry or cursor, and the next
 * WM_PAINT draws the result. The hover flag, set by the tracking messages, is passed to the chart
 * at each paint.
 */
#include "portfolio/windows/charts/LineChartWndBase.h"

#include <algorithm>

#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "platform/base/NumberParse.h"
#include "platform/gui/Input.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

namespace {
// The client rectangle less this on each side is the chart's.
constexpr int kChartInset = 3;
}  // namespace

// m_drawer is declared before m_chart, so it is already set when the chart takes its raw pointer.
LineChartWndBase::LineChartWndBase(std::unique_ptr<TechChartBase> drawer)
    : m_drawer(std::move(drawer)), m_chart(std::make_unique<CAM_LineChart>(m_drawer.get())) {}

// Destroyed here, while the chart still answers the window's last messages.
LineChartWndBase::~LineChartWndBase() { DestroyWindow(); }

// Only an int4 column gives its stored number, with no-value as 0. Any other type is parsed from
// its display text, so "20240315" becomes 20240315.
int32_t LineChartWndBase::CellDate(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  if (table.GetColType(col) == Qn::Core::dtype_int4) return static_cast<int32_t>(CellValue(table, col, row));
  CString text;
  table.GetCellString(col, row, text);
  return ParseDecimalLong(text.View());
}

double LineChartWndBase::CellValue(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  // Number cells are read as stored: their display text rounds to the
  // column's precision and may group thousands.
  switch (table.GetColType(col)) {
    case Qn::Core::dtype_double: {
      double value = 0;
      table.GetCell(col, row, value);
      return Qn::Core::IsNoValue(value) ? 0 : value;
    }
    case Qn::Core::dtype_float: {
      float value = 0;
      table.GetCell(col, row, value);
      return Qn::Core::IsNoValue(value) ? 0 : value;
    }
    case Qn::Core::dtype_int4: {
      int32_t value = 0;
      table.GetCell(col, row, value);
      return value == Qn::Core::NOVALUE_INT4 ? 0 : value;
    }
    default: {
      CString text;
      table.GetCellString(col, row, text);
      return ParseDouble(text.View());
    }
  }
}

// Call this after the source is filled: the drawers' SetLegends ignores the texts while the source
// has no items. With decimals 2 the format string becomes "%.2f".
void LineChartWndBase::FinishData(const std::vector<CString>& legends, int decimals) {
  m_drawer->SetLegends(legends);
  m_drawer->SetValueFormat(FormatString(u"%%.%df", decimals));
  m_chart->ShowEnd(-1);
}

LRESULT LineChartWndBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base class handles the message first, then the chart is laid out for the new size.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased. OnPaint covers the whole client area from a memory DC,
      // so a separate erase would only flicker.
      return 1;
    case WM_KEYDOWN:
      if (OnKey(static_cast<UINT>(wParam))) Repaint();
      break;
    case WM_MOUSEMOVE:
      if (IsTopParentActive()) OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (GetCapture() != this) SetFocus();
      break;
    case WM_RBUTTONUP:
      // The release is posted to the parent with its coordinates unchanged, still relative to this
      // window.
      if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      if (delta == 0) break;
      if (delta > 0 ? m_chart->ZoomIn() : m_chart->ZoomOut()) Repaint();
      return 1;
    }
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE: {
      const bool hover = message == WM_MOUSEHOVER;
      // Tracking messages keep coming while the mouse moves, so only a real change of state
      // repaints.
      if (m_hover != hover) {
        m_hover = hover;
        Repaint();
      }
      break;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void LineChartWndBase::OnSize() {
  CRect client;
  GetClientRect(&client);
  // m_client keeps the full client area, which OnPaint uses; only the local copy is shrunk for the
  // layout. An unchanged size skips the layout.
  if (client == m_client) return;
  m_client = client;
  client.DeflateRect(kChartInset, kChartInset);
  m_chart->Layout(client);
}

void LineChartWndBase::OnPaint() {
  CPaintDC paint(this);
  Qn::UI::MemDC memory(&paint, m_client, RGB(0, 0, 0));
  m_chart->SetShowCursor(m_hover);
  m_chart->Draw(&memory, m_client);
}

// Returns whether the view must be repainted, which WindowProc then does. The key still goes on to
// the base class.
bool LineChartWndBase::OnKey(UINT key) {
  const bool control = ::GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_END:
      return m_chart->ShowEnd(-1);
    case VK_HOME:
      return m_chart->ShowFrom(0);
    case VK_LEFT:
      return control ? m_chart->PageLeft() : StepCursor(-1);
    case VK_RIGHT:
      return control ? m_chart->PageRight() : StepCursor(1);
    case VK_UP:
      return m_chart->ZoomIn();
    case VK_DOWN:
      return m_chart->ZoomOut();
    default:
      return false;
  }
}

void LineChartWndBase::OnMouseMove(const CPoint& point) {
  // Windows ends a tracking request once it has sent its message, so each move asks again. The
  // hover time of 1 millisecond makes the hover state follow almost at once.
  TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
  ::TrackMouseEvent(&track);
  int area = -1;
  int part = -1;
  const int item = m_chart->HitTest(point.x, point.y, area, part);
  // Off the plot or off any item, the cursor stays on its last item, while the mouse point below
  // is still updated.
  if (item >= 0 && area == CAM_LineChart::kAreaPlot) m_chart->Geometry().cursor = item;
  m_chart->SetMousePoint(point);
  Repaint();
}

bool LineChartWndBase::StepCursor(int direction) {
  const int count = m_chart->Source().Count();
  if (count < 1) return false;
  const int h = m_chart->Style().textHeight;
  const CRect& plot = m_chart->PlotRect();
  WIDTHINFO& g = m_chart->Geometry();
  // The same value box that TechChartBase::Draw computes, less one pixel at the left and right.
  const CRect inner(plot.left + g.leftMargin + 1, plot.top + h + h / 2, plot.right - g.rightMargin - 1,
                    plot.bottom - h / 2);
  CPoint pointer;
  ::GetCursorPos(&pointer);
  ScreenToClient(&pointer);
  if (!inner.PtInRect(pointer)) {
    CPoint inside(direction < 0 ? inner.right - 1 : inner.left + 1, (inner.top + inner.bottom) / 2);
    ClientToScreen(&inside);
    ::SetCursorPos(inside.x, inside.y);
  }
  // A cursor outside the view starts again from the last visible item, and the step is then
  // applied to that.
  if (g.cursor < g.firstVisible || g.cursor > g.lastVisible) g.cursor = g.lastVisible;
  if (direction < 0) {
    g.cursor = std::max(0, g.cursor - 1);
    // With items 10 to 29 visible and the cursor on 10, a step left gives 9 and the view starts at
    // 9. At item 0 the cursor stays, and so does the view.
    if (g.cursor < g.firstVisible) m_chart->ShowFrom(g.firstVisible - 1);
  } else {
    g.cursor = std::min(count - 1, g.cursor + 1);
    if (g.cursor > g.lastVisible) m_chart->ShowFrom(g.firstVisible + 1);
  }
  return true;
}

}  // namespace Qn::AM::UI
