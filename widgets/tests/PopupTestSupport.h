#pragma once
// What the pop-up tests share: a window that records the messages a test
// names, a skin written as a BMP file by our own writer, and access to the
// pop-up's inner state.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "DrawTestSupport.h"
#include "PumpSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/MemDC.h"
#include "widgets/popups/CQNPopWnd.h"

namespace poptest {

struct Note {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Note& o) const = default;
};
inline void PrintTo(const Note& n, std::ostream* os) { *os << "{" << n.message << ", " << n.wParam << ", " << n.lParam << "}"; }

// A window in the system's window colour that records the messages named:
// a hidden top-level one, or a shown child of parent.
class Recorder : public CWnd {
 public:
  explicit Recorder(std::set<UINT> kept, CWnd* parent = nullptr, const CRect& rect = CRect(0, 0, 10, 10))
      : m_kept(std::move(kept)) {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"recorder",
             parent ? WS_CHILD | WS_VISIBLE : WS_POPUP, rect.left, rect.top, rect.Width(), rect.Height(),
             parent ? parent->m_hWnd : nullptr, nullptr);
  }
  std::vector<Note> notes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (m_kept.contains(message)) notes.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::set<UINT> m_kept;
};

// A pop-up whose state the tests read.
template <class Base>
class Open : public Base {
 public:
  const CRect& Final() const { return this->m_final; }
  int Rows() const { return this->m_rowCount; }
  GridWnd& Grid() { return *this->m_grid; }
  HGDIOBJ Surface() const { return this->m_surface.GetSafeHandle(); }
  bool Displaying() const { return this->m_displaying; }
  Qn::Core::Table_Display& Table() { return *this->m_table; }
};

// The skin: a title strip of 24 pixels over a body, each of one colour.
constexpr COLORREF kSkinTitle = RGB(20, 60, 140);
constexpr COLORREF kSkinBody = RGB(200, 220, 250);
inline CString WriteSkin(const drawtest::TempFolder& folder, int width, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT title{0, 0, width, 24};
  const RECT body{0, 24, width, height};
  HBRUSH titleBrush = CreateSolidBrush(kSkinTitle);
  HBRUSH bodyBrush = CreateSolidBrush(kSkinBody);
  FillRect(dc, &title, titleBrush);
  FillRect(dc, &body, bodyBrush);
  SelectObject(dc, old);
  DeleteObject(titleBrush);
  DeleteObject(bodyBrush);
  DeleteDC(dc);
  const CString path = folder.File("skin.bmp");
  Qn::UI::MemDC::SaveBmp(bitmap, path);
  DeleteObject(bitmap);
  return path;
}

// Lines of the warning checks' form: name, text, code, level, date.
inline CString WarnLines(int first, int count, const char16_t* date = u"20240301") {
  CString text;
  for (int i = first; i < first + count; ++i)
    text += FormatString(u"基金%d\t净值跌幅超过%d%%\t%06d\t1\t%s\r\n", i, i % 10, i, date);
  return text;
}

// Advances the clock by one period at a time and delivers what falls due.
inline void Tick(SimulatedClock& clock, UINT period, int times = 1) {
  for (int i = 0; i < times; ++i) {
    clock.Advance(period);
    pumptest::Pump();
  }
}

struct Pixel {
  const char* name;
  CPoint at;
  COLORREF colour;
};
inline void ExpectPixels(const Image& image, std::initializer_list<Pixel> pixels) {
  for (const auto& p : pixels) EXPECT_EQ(image.At(p.at.x, p.at.y), p.colour) << p.name;
}

inline CRect WindowRect(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  return r;
}

}  // namespace poptest
