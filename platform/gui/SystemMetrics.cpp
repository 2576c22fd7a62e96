/*
 * Answers colour, metric and parameter queries from fixed tables and from the backend's current
 * monitors. Colours and their brushes share one index range and one table, so a brush always
 * matches the colour of its index. Screen metrics are worked out anew on each call, while control
 * sizes are constants. Results are plain values or lasting brush handles, so callers have nothing
 * to release.
 */
#include "platform/gui/SystemMetrics.h"

#include "platform/gui/ScrollWindow.h"

#include "platform/gui/backend/Backend.h"
#include "platform/gui/gdi/GdiData.h"

namespace {

// Covers indexes 0 to 30. A position in kColors is the value of a COLOR_ constant, so entries
// cannot be moved or dropped, not even the unused one at 25.
constexpr int kColorCount = 31;

// The standard Windows 7 colour scheme.
constexpr COLORREF kColors[kColorCount] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(51, 153, 255),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(67, 78, 84),     // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // hot light
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(51, 153, 255),   // menu highlight
    RGB(240, 240, 240),  // menu bar
};

struct SysBrushes {
  HBRUSH brushes[kColorCount];
  SysBrushes() {
    for (int i = 0; i < kColorCount; ++i) {
      auto o = std::make_unique<GdiObject>();
      o->type = OBJ_BRUSH;
      o->stock = true;
      o->brush.color = kColors[i];
      // The brush carries both the colour and the index it came from.
      o->brush.sysColor = i;
      brushes[i] = static_cast<HBRUSH>(AddObject(std::move(o)));
    }
  }
};

}  // namespace

// An index out of range answers 0, which is also black; only GetSysColorBrush, with its null,
// tells the two apart.
DWORD GetSysColor(int index) { return index >= 0 && index < kColorCount ? kColors[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  // The first call makes all 31 brushes, and later calls hand out the same handles. The table is
  // never freed, so it stays usable during static destruction.
  static SysBrushes* brushes = new SysBrushes;
  return index >= 0 && index < kColorCount ? brushes->brushes[index] : nullptr;
}

int GetSystemMetrics(int index) {
  // One snapshot serves the primary monitor's rectangles and the monitor count, so those agree
  // within a call.
  const auto monitors = GetBackend().Monitors();
  const RECT primary = PrimaryMonitor(monitors).monitor;
  const RECT work = PrimaryMonitor(monitors).work;
  const RECT virt = VirtualScreenRect();
  switch (index) {
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 22;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CYSMCAPTION:
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 18;
    case SM_CXSIZE:
    case SM_CYSIZE: return 22;
    case SM_CXFULLSCREEN: return work.right - work.left;
    // The work area less the caption height of SM_CYCAPTION: a work area 1040 high gives 1018. The
    // two numbers must change together.
    case SM_CYFULLSCREEN: return work.bottom - work.top - 22;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    // The 8 equals the SM_CXFRAME width of 4 on both sides: a work area 1920 wide gives 1928.
    case SM_CXMAXIMIZED: return work.right - work.left + 8;
    case SM_CYMAXIMIZED: return work.bottom - work.top + 8;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    // The origin may be negative when a monitor stands left of the primary one: edges at -1280 and
    // 1920 give a width of 3200.
    case SM_XVIRTUALSCREEN: return virt.left;
    case SM_YVIRTUALSCREEN: return virt.top;
    case SM_CXVIRTUALSCREEN: return virt.right - virt.left;
    case SM_CYVIRTUALSCREEN: return virt.bottom - virt.top;
    case SM_CMONITORS: return static_cast<int>(monitors.size());
  }
  // An unknown index looks the same as a metric that is really 0, such as SM_SWAPBUTTON.
  return 0;
}

// The action decides what is written through value: a UINT, a LOGFONT or a RECT. No size is
// checked, so the caller must pass room for the right type.
BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
  if (!value) return FALSE;
  if (action == SPI_GETWHEELSCROLLLINES) {
    *static_cast<UINT*>(value) = 3;
    return TRUE;
  }
  // Succeeds only when GetObject reports a whole LOGFONT written.
  if (action == SPI_GETICONTITLELOGFONT)
    return GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), value) == sizeof(LOGFONT);
  if (action != SPI_GETWORKAREA) return FALSE;
  *static_cast<RECT*>(value) = PrimaryMonitor(GetBackend().Monitors()).work;
  return TRUE;
}
