// The edit control: one line (or lines separated by "\r\n" with
// ES_MULTILINE, without wrapping), a selection between an anchor and the
// caret, the clipboard, one level of undo, margins, the text limit, the case
// and alignment styles. Without ES_AUTOHSCROLL a single line takes only the
// text that fits its width, as the Windows control does. Lines scroll to keep
// the caret in view, with the frame's bars (WS_HSCROLL, WS_VSCROLL) in step.
#include <algorithm>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// The per-window state. The text itself is not here but in the window text, so anchor and caret
// are character indexes into that and must stay within 0 and its length. The anchor may lie after
// the caret; Selection puts the two in order.
struct EditState {
  int anchor = 0;
  int caret = 0;
  int scroll = 0;   // pixels hidden on the left
  int topLine = 0;  // lines hidden above (ES_MULTILINE)
  int leftMargin = 0;
  int rightMargin = 0;
  UINT limit = 30000;
  WCHAR passwordChar = u'*';  // shown for each character with ES_PASSWORD
  bool modified = false;
  bool canUndo = false;
  // A copy of the whole text before the last undoable change, restored together with undoAnchor
  // and undoCaret; meaningful while canUndo is set.
  CString undoText;
  int undoAnchor = 0;
  int undoCaret = 0;
  HFONT font = nullptr;
};

// The state pointer sits at offset 0 of the window's extra bytes, for which EditClass and
// RichEditClass reserve one LONG_PTR.
EditState& EditStateOf(HWND hwnd) { return *reinterpret_cast<EditState*>(GetWindowLongPtr(hwnd, 0)); }
bool Multiline(HWND hwnd) { return (ControlStyle(hwnd) & ES_MULTILINE) != 0; }
CString Text(HWND hwnd) { return GetWindowTextString(hwnd); }
// Goes straight to DefWindowProc, past the WM_SETTEXT case of EditProc, which would reset the
// selection, the scroll position, the undo copy and the modified flag in the middle of an edit.
void StoreText(HWND hwnd, const CString& text) {
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
}

// What is shown: the text, or as many password characters with ES_PASSWORD.
CString Shown(HWND hwnd, const CString& text) {
  if (!(ControlStyle(hwnd) & ES_PASSWORD)) return text;
  CString stars;
  // One password character for each text character keeps the length equal, so an index into the
  // text is also valid in the shown string.
  for (int i = 0; i < text.GetLength(); ++i) stars += EditStateOf(hwnd).passwordChar;
  return stars;
}

// A DC of the control with its font selected.
class FontDc {
 public:
  explicit FontDc(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
    m_old = SelectObject(m_dc, ControlFont(EditStateOf(hwnd).font));
  }
  ~FontDc() {
    // The old font goes back before the DC is released, so the control's font is not left selected
    // in it.
    SelectObject(m_dc, m_old);
    ReleaseDC(m_hwnd, m_dc);
  }
  // A copy would release the same DC a second time.
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  operator HDC() const { return m_dc; }
  // Width in pixels of count characters from index first. The size starts at zero, so a failed
  // measurement counts as no width.
  int Width(const CString& text, int first, int count) const {
    SIZE size{};
    GetTextExtentPoint32(m_dc, static_cast<LPCTSTR>(text) + first, count, &size);
    return size.cx;
  }
  int LineHeight() const {
    TEXTMETRIC tm{};
    GetTextMetrics(m_dc, &tm);
    return tm.tmHeight;
  }

 private:
  HWND m_hwnd;
  HDC m_dc;
  HGDIOBJ m_old;
};

// Start of the line holding pos, and its end (before "\r\n").
int LineStart(const CString& text, int pos) {
  while (pos > 0 && text[pos - 1] != u'\n') --pos;
  // Only '\n' begins a new line here, so in "ab\r\ncd" position 5 gives 4, while position 3,
  // inside the break, still gives 0.
  return pos;
}
int LineEnd(const CString& text, int pos) {
  while (pos < text.GetLength() && text[pos] != u'\r' && text[pos] != u'\n') ++pos;
  return pos;
}
// The start of the line after the one that ends at end.
int NextLineStart(const CString& text, int end) {
  // In "ab\r\ncd" an end of 2 gives 4; a break of one character moves on by 1. Callers first check
  // that end is before the text's end, otherwise the result would lie past it.
  return end + (text[end] == u'\r' && end + 1 < text.GetLength() && text[end + 1] == u'\n' ? 2 : 1);
}
// The zero-based line number, found by counting the '\n' before pos. With the text's length as pos
// it gives the number of the last line, not the count of lines.
int LineOf(const CString& text, int pos) {
  int line = 0;
  for (int i = 0; i < pos; ++i)
    if (text[i] == u'\n') ++line;
  return line;
}
int LineStartOf(const CString& text, int line) {
  int pos = 0;
  while (line > 0 && pos < text.GetLength())
    if (text[pos++] == u'\n') --line;
  return line > 0 ? -1 : pos;
}

// The pixels between the margins. Zero or less when the margins take up the whole client width, so
// callers that need a page size raise it to 1.
int TextWidthRoom(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  const EditState& st = EditStateOf(hwnd);
  return r.right - r.left - st.leftMargin - st.rightMargin;
}

// Counts whole lines: a height of 50 with lines of 16 gives 3. At least 1, so a page is never
// empty even in a tiny control.
int LinesInView(HWND hwnd, int lineHeight) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, lineHeight));
}

// Where a line of the given width starts: ES_CENTER and ES_RIGHT place a line
// that fits; wider lines scroll as left-aligned ones do.
int LineLeft(HWND hwnd, int lineWidth) {
  const EditState& st = EditStateOf(hwnd);
  const int room = TextWidthRoom(hwnd);
  const DWORD align = ControlStyle(hwnd) & (ES_CENTER | ES_RIGHT);
  // An aligned line that fits ignores the scroll offset. With a left margin of 4, a room of 100
  // and a line of 40, ES_RIGHT starts it at 64 and ES_CENTER at 34.
  if (!align || lineWidth >= room) return st.leftMargin - st.scroll;
  return st.leftMargin + (align == ES_RIGHT ? room - lineWidth : (room - lineWidth) / 2);
}

// The first line shown: a multi-line control's top line, if the text still has it.
int FirstShownLine(HWND hwnd, const CString& text) {
  // The text may have become shorter since topLine was set. Without this cap LineStartOf could
  // answer -1, and PaintEdit uses its answer as an index.
  return Multiline(hwnd) ? std::min(EditStateOf(hwnd).topLine, LineOf(text, text.GetLength())) : 0;
}

// The character position nearest to a client point.
int CharFromPoint(HWND hwnd, POINT pt) {
  const CString text = Text(hwnd);
  const CString shown = Shown(hwnd, text);
  FontDc dc(hwnd);
  int start = 0;
  if (Multiline(hwnd)) {
    // During a drag the point can lie above the client area: with lines of 16, a y of -20 gives
    // the line above the top one, and SetSelection then scrolls it into view.
    const int line = FirstShownLine(hwnd, text) + static_cast<int>(pt.y) / std::max(1, dc.LineHeight());
    start = LineStartOf(text, std::max(0, line));
    // A point below the last line counts as being on the last line.
    if (start < 0) start = LineStart(text, text.GetLength());
  }
  const int end = LineEnd(text, start);
  const int x = pt.x - LineLeft(hwnd, dc.Width(shown, start, end - start));
  for (int i = start; i < end; ++i) {
    const int left = dc.Width(shown, start, i - start);
    const int right = dc.Width(shown, start, i + 1 - start);
    // The middle of a character decides: if it spans 10 to 18, an x of 13 gives the position
    // before it, and an x of 14 goes on to the next character.
    if (x < (left + right) / 2) return i;
  }
  return end;
}

// The frame's bars of a multi-line control: lines and the top line down,
// pixels of the widest line and those hidden on the left across.
void UpdateScrollBars(HWND hwnd, const FontDc& dc, const CString& shown) {
  const DWORD style = ControlStyle(hwnd);
  if (!(style & ES_MULTILINE) || !(style & (WS_HSCROLL | WS_VSCROLL))) return;
  const EditState& st = EditStateOf(hwnd);
  if (style & WS_VSCROLL) {
    // The range ends at the last line's index and the page is the lines in view, so the highest
    // position is range minus page plus 1. Ten lines with four in view stop at 6, the same cap as
    // in ScrollToCaret.
    const SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                       LineOf(shown, shown.GetLength()), static_cast<UINT>(LinesInView(hwnd, dc.LineHeight())),
                       st.topLine, 0};
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  }
  if (style & WS_HSCROLL) {
    int widest = 0;
    // Measures all lines, not just those in view. Empty text still makes one pass, with width 0,
    // and the break comes before NextLineStart could step past the end.
    for (int start = 0;; start = NextLineStart(shown, LineEnd(shown, start))) {
      widest = std::max(widest, dc.Width(shown, start, LineEnd(shown, start) - start));
      if (LineEnd(shown, start) >= shown.GetLength()) break;
    }
    // A widest line of 300 in a room of 100 scrolls to 201 at most, which is also where
    // ScrollToCaret goes for a caret at that line's end.
    const SCROLLINFO h{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, widest,
                       static_cast<UINT>(std::max(1, TextWidthRoom(hwnd))), st.scroll, 0};
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  }
}

// Scrolls the caret's line into view: across for its column, down for a
// multi-line control's line.
void ScrollToCaret(HWND hwnd) {
  // Reads the stored text and the caret from the state, so both must be up to date before the
  // call.
  EditState& st = EditStateOf(hwnd);
  FontDc dc(hwnd);
  const CString shown = Shown(hwnd, Text(hwnd));
  const int lineStart = Multiline(hwnd) ? LineStart(shown, st.caret) : 0;
  const int x = dc.Width(shown, lineStart, st.caret - lineStart);
  const int room = std::max(1, TextWidthRoom(hwnd));
  // Scrolls no further than needed. With a room of 100 and no scroll, a caret at 150 gives a
  // scroll of 51, which puts the one-pixel caret at offset 99, the last visible column.
  if (x < st.scroll) st.scroll = x;
  else if (x > st.scroll + room - 1) st.scroll = x - room + 1;
  if (Multiline(hwnd)) {
    const int line = LineOf(shown, st.caret);
    const int lines = LinesInView(hwnd, dc.LineHeight());
    if (line < st.topLine) st.topLine = line;
    else if (line >= st.topLine + lines) st.topLine = line - lines + 1;
    // Prevents empty space below the last line after the text shrinks or the control grows. The
    // caret's line stays in view, since it is never beyond the last line.
    st.topLine = std::min(st.topLine, std::max(0, LineOf(shown, shown.GetLength()) - lines + 1));
  }
  UpdateScrollBars(hwnd, dc, shown);
}

// WM_VSCROLL and WM_HSCROLL requests of a multi-line control's bars.
void OnScroll(HWND hwnd, int bar, WORD request, int thumb) {
  // Moves the view but not the caret, so the next edit or caret move scrolls back to the caret.
  EditState& st = EditStateOf(hwnd);
  FontDc dc(hwnd);
  const CString shown = Shown(hwnd, Text(hwnd));
  const bool vertical = bar == SB_VERT;
  const int page = vertical ? LinesInView(hwnd, dc.LineHeight()) : std::max(1, TextWidthRoom(hwnd));
  const int line = vertical ? 1 : std::max(1, dc.Width(u"0", 0, 1));
  const ScrollBarValues values = WindowScrollValues(hwnd, bar);
  // A reference to the field of the chosen axis, so the requests below serve both: lines when
  // vertical, pixels when horizontal.
  int& pos = vertical ? st.topLine : st.scroll;
  switch (request) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = thumb; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = values.max; break;
    default: return;
  }
  // The steps above may overshoot either end, SB_BOTTOM included; the clamp brings them back into
  // the bar's range.
  pos = std::clamp(pos, 0, std::max(0, MaxScrollPos(values)));
  UpdateScrollBars(hwnd, dc, shown);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Takes positions out of range and clamps them, and keeps the order of the two, so a selection
// made backwards still grows from its anchor.
void SetSelection(HWND hwnd, int anchor, int caret) {
  EditState& st = EditStateOf(hwnd);
  const int length = GetWindowTextLength(hwnd);
  st.anchor = std::clamp(anchor, 0, length);
  st.caret = std::clamp(caret, 0, length);
  ScrollToCaret(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
}

std::pair<int, int> Selection(HWND hwnd) {
  const EditState& st = EditStateOf(hwnd);
  return {std::min(st.anchor, st.caret), std::max(st.anchor, st.caret)};
}

// The part of an insertion the control takes: one line for a single-line
// control, the case style, the digits of ES_NUMBER, the limit and the width.
CString Admitted(HWND hwnd, CString insert, const CString& text, int lo, int hi) {
  const DWORD style = ControlStyle(hwnd);
  // A single-line control takes the text before the first break: "ab\r\ncd" becomes "ab".
  if (!(style & ES_MULTILINE)) insert = insert.Left(LineEnd(insert, 0));
  if (style & ES_UPPERCASE) insert.MakeUpper();
  if (style & ES_LOWERCASE) insert.MakeLower();
  // One character that is not a digit refuses the whole insertion, so "12a" gives an empty string
  // and not "12".
  if (style & ES_NUMBER)
    for (int i = 0; i < insert.GetLength(); ++i)
      if (insert[i] < u'0' || insert[i] > u'9') return CString();
  // The selection is about to go, so its length counts as free: a limit of 10 with 8 characters, 3
  // of them selected, leaves 5. Negative when WM_SETTEXT, which does not check the limit, stored a
  // longer text.
  const int room = static_cast<int>(EditStateOf(hwnd).limit) - (text.GetLength() - (hi - lo));
  if (insert.GetLength() > std::max(0, room)) {
    insert = insert.Left(std::max(0, room));
    NotifyParent(hwnd, EN_MAXTEXT);
  }
  if (!(style & (ES_MULTILINE | ES_AUTOHSCROLL)) && !insert.IsEmpty()) {
    FontDc dc(hwnd);
    const int widthRoom = TextWidthRoom(hwnd);
    int fits = insert.GetLength();
    // Drops characters from the end of the insertion until the whole resulting line fits,
    // including the text after the selection. If even the remaining text is too wide, nothing is
    // inserted.
    while (fits > 0) {
      const CString candidate = text.Left(lo) + insert.Left(fits) + text.Mid(hi);
      const CString shown = Shown(hwnd, candidate);
      if (dc.Width(shown, 0, shown.GetLength()) <= widthRoom) break;
      --fits;
    }
    insert = insert.Left(fits);
  }
  return insert;
}

// Called after the new text and caret are stored, since ScrollToCaret works from both.
void TextChanged(HWND hwnd) {
  ScrollToCaret(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection; answers whether the text changed.
bool ReplaceSelection(HWND hwnd, const CString& wanted, bool undoable) {
  EditState& st = EditStateOf(hwnd);
  const CString text = Text(hwnd);
  const auto [lo, hi] = Selection(hwnd);
  const CString insert = Admitted(hwnd, wanted, text, lo, hi);
  // With nothing to insert and nothing selected, the undo copy and the modified flag stay as they
  // are and the parent hears nothing. An empty insertion over a selection goes on and deletes it.
  if (insert.IsEmpty() && lo == hi) return false;
  if (undoable) {
    st.undoText = text;
    st.undoAnchor = st.anchor;
    st.undoCaret = st.caret;
    st.canUndo = true;
  }
  StoreText(hwnd, text.Left(lo) + insert + text.Mid(hi));
  // The selection collapses behind the insertion: three characters put in at 2 leave the caret at
  // 5.
  st.anchor = st.caret = lo + insert.GetLength();
  // Set before TextChanged, so EM_GETMODIFY already answers true when the parent is notified.
  st.modified = true;
  TextChanged(hwnd);
  return true;
}

bool ReadOnly(HWND hwnd) { return (ControlStyle(hwnd) & ES_READONLY) != 0; }

void Copy(HWND hwnd) {
  const auto [lo, hi] = Selection(hwnd);
  // Masked text never reaches the clipboard, and an empty selection leaves the clipboard's
  // contents alone.
  if (lo < hi && !(ControlStyle(hwnd) & ES_PASSWORD)) WriteClipboardText(hwnd, Text(hwnd).Mid(lo, hi - lo));
}

void Cut(HWND hwnd) {
  if (ReadOnly(hwnd)) return;
  Copy(hwnd);
  ReplaceSelection(hwnd, CString(), true);
}

void Paste(HWND hwnd) {
  CString text;
  if (!ReadOnly(hwnd) && ReadClipboardText(hwnd, text)) ReplaceSelection(hwnd, text, true);
}

// Undo swaps the text with the one before the last change, so a second undo redoes.
bool Undo(HWND hwnd) {
  EditState& st = EditStateOf(hwnd);
  if (!st.canUndo || ReadOnly(hwnd)) return false;
  const CString text = Text(hwnd);
  const int anchor = st.anchor;
  const int caret = st.caret;
  // StoreText leaves canUndo set, which lets the next undo swap back: after typing "c" behind
  // "ab", undo gives "ab" and a second undo gives "abc".
  StoreText(hwnd, st.undoText);
  st.anchor = st.undoAnchor;
  st.caret = st.undoCaret;
  st.undoText = text;
  st.undoAnchor = anchor;
  st.undoCaret = caret;
  st.modified = true;
  TextChanged(hwnd);
  return true;
}

void DeleteBeside(HWND hwnd, int step) {
  if (ReadOnly(hwnd)) return;
  EditState& st = EditStateOf(hwnd);
  // Without a selection, the anchor moves to the neighbouring position so that ReplaceSelection
  // deletes what lies between. The undo copy records that anchor, so undo brings the character
  // back selected. At the text's edge the anchor stays at the caret and nothing changes.
  if (st.anchor == st.caret) {
    const CString text = Text(hwnd);
    int other = std::clamp(st.caret + step, 0, text.GetLength());
    // "\r\n" goes as one.
    if (step < 0 && other > 0 && text[other] == u'\n' && text[other - 1] == u'\r') --other;
    // In "a\r\nb", Delete at 1 first reaches 2, inside the break, and goes on to 3; Backspace at 3
    // likewise goes back to 1.
    if (step > 0 && other < text.GetLength() && text[other - 1] == u'\r' && text[other] == u'\n') ++other;
    st.anchor = other;
  }
  ReplaceSelection(hwnd, CString(), true);
}

void MoveCaret(HWND hwnd, int to) {
  const EditState& st = EditStateOf(hwnd);
  // GetKeyState is negative while the key is down. With Shift the anchor stays and the selection
  // grows; without it both ends move to the new place.
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  SetSelection(hwnd, extend ? st.anchor : to, to);
}

void OnEditKeyDown(HWND hwnd, UINT vk) {
  const EditState& st = EditStateOf(hwnd);
  const CString text = Text(hwnd);
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // A plain arrow key with a selection goes to that side of it without a further step: for 2 to 5,
  // Left gives 2 and Right gives 5.
  const bool collapse = !shift && st.anchor != st.caret;
  const auto [lo, hi] = Selection(hwnd);
  switch (vk) {
    case VK_LEFT: {
      int to = collapse ? lo : std::max(0, st.caret - 1);
      // Keeps the caret from stopping between '\r' and '\n'.
      if (!collapse && to > 0 && text[to] == u'\n' && text[to - 1] == u'\r') --to;
      MoveCaret(hwnd, to);
      break;
    }
    case VK_RIGHT: {
      int to = collapse ? hi : std::min(text.GetLength(), st.caret + 1);
      if (!collapse && to < text.GetLength() && text[to - 1] == u'\r' && text[to] == u'\n') ++to;
      MoveCaret(hwnd, to);
      break;
    }
    case VK_HOME: MoveCaret(hwnd, ctrl ? 0 : LineStart(text, st.caret)); break;
    case VK_END: MoveCaret(hwnd, ctrl ? text.GetLength() : LineEnd(text, st.caret)); break;
    case VK_UP:
    case VK_DOWN: {
      if (!Multiline(hwnd)) break;
      const int line = LineOf(text, st.caret) + (vk == VK_UP ? -1 : 1);
      // The line above the first is caught here, since LineStartOf would answer 0 for a negative
      // number and move the caret to the text's start.
      const int start = line < 0 ? -1 : LineStartOf(text, line);
      if (start < 0) break;
      // The column counts characters, not pixels, and comes from the present caret each time.
      // Passing from column 8 through a line of 3 characters therefore continues at column 3.
      const int column = st.caret - LineStart(text, st.caret);
      MoveCaret(hwnd, std::min(start + column, LineEnd(text, start)));
      break;
    }
    case VK_DELETE:
      if (shift) Cut(hwnd);
      else DeleteBeside(hwnd, 1);
      break;
    case VK_INSERT:
      if (ctrl) Copy(hwnd);
      else if (shift) Paste(hwnd);
      break;
  }
}

void OnChar(HWND hwnd, WCHAR ch) {
  switch (ch) {
    // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and Backspace arrive as control characters, in this order.
    case 0x03: Copy(hwnd); return;
    case 0x16: Paste(hwnd); return;
    case 0x18: Cut(hwnd); return;
    case 0x1A: Undo(hwnd); return;
    case 0x08: DeleteBeside(hwnd, -1); return;
    case u'\r':
      if (Multiline(hwnd) && (ControlStyle(hwnd) & ES_WANTRETURN) && !ReadOnly(hwnd))
        ReplaceSelection(hwnd, u"\r\n", true);
      return;
  }
  // Other control characters, such as Tab and Escape, are not inserted.
  if (ch < 0x20 || ReadOnly(hwnd)) return;
  ReplaceSelection(hwnd, CString(&ch, 1), true);
}

void PaintEdit(HWND hwnd, HDC hdc) {
  const EditState& st = EditStateOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const bool greyed = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
  // The colours are set before ParentBrush gets the DC, so they serve as defaults; the text colour
  // is read back afterwards for drawing the runs.
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
  HBRUSH brush = ParentBrush(hwnd, hdc, greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  FillRect(hdc, &client, brush ? brush : GetSysColorBrush(greyed ? COLOR_BTNFACE : COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(hdc, ControlFont(st.font));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  const CString text = Text(hwnd);
  const CString shown = Shown(hwnd, text);
  const bool focused = GetFocus() == hwnd;
  const bool showSelection = focused || (ControlStyle(hwnd) & ES_NOHIDESEL);
  const auto [lo, hi] = Selection(hwnd);
  const COLORREF textColor = GetTextColor(hdc);
  int y = 0;
  // A text ending in "\r\n" gives a last pass with start equal to the length, which draws the
  // caret on the empty last line.
  for (int start = LineStartOf(text, FirstShownLine(hwnd, text)); start <= text.GetLength(); y += tm.tmHeight) {
    const int end = Multiline(hwnd) ? LineEnd(text, start) : text.GetLength();
    SIZE lineSize{};
    GetTextExtentPoint32(hdc, static_cast<LPCTSTR>(shown) + start, end - start, &lineSize);
    const int left = LineLeft(hwnd, lineSize.cx);
    int x = left;
    // Up to three runs: before, inside and after the selection.
    const int cuts[] = {start, std::clamp(lo, start, end), std::clamp(hi, start, end), end};
    // For a line from 10 to 20 and a selection from 5 to 15 the cuts are 10, 10, 15 and 20: the
    // first run is empty, 10 to 15 is highlighted and 15 to 20 is plain.
    for (int run = 0; run < 3; ++run) {
      const int count = cuts[run + 1] - cuts[run];
      if (count <= 0) continue;
      SIZE size{};
      GetTextExtentPoint32(hdc, static_cast<LPCTSTR>(shown) + cuts[run], count, &size);
      const bool selected = run == 1 && showSelection;
      // Opaque mode fills the highlight behind selected characters; transparent mode keeps the
      // background already painted.
      SetBkMode(hdc, selected ? OPAQUE : TRANSPARENT);
      if (selected) SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
      TextOut(hdc, x, y, static_cast<LPCTSTR>(shown) + cuts[run], count);
      x += size.cx;
    }
    if (focused && st.caret >= start && st.caret <= end) {
      SIZE size{};
      GetTextExtentPoint32(hdc, static_cast<LPCTSTR>(shown) + start, st.caret - start, &size);
      // The caret is drawn here as an inverted column one pixel wide, so moving it needs a repaint
      // of the control.
      RECT caret{left + size.cx, y, left + size.cx + 1, y + tm.tmHeight};
      InvertRect(hdc, &caret);
      PlaceInputMethod(hwnd, caret);
    }
    if (end >= text.GetLength() || y >= client.bottom) break;
    start = NextLineStart(text, end);
  }
  SelectObject(hdc, oldFont);
}

// A double click selects the word (a run of characters other than spaces).
void SelectWord(HWND hwnd, int pos) {
  const CString text = Text(hwnd);
  auto inWord = [&](int i) { return text[i] != u' ' && text[i] != u'\t' && text[i] != u'\r' && text[i] != u'\n'; };
  // Both ends grow from pos: in "foo bar" position 5 gives 4 to 7, and position 3 gives 0 to 3.
  // Between two spaces the selection is empty.
  int lo = pos;
  int hi = pos;
  while (lo > 0 && inWord(lo - 1)) --lo;
  while (hi < text.GetLength() && inWord(hi)) ++hi;
  SetSelection(hwnd, lo, hi);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  EditState* state = ControlState<EditState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  EditState& st = *state;
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintEdit);
    // Reports the background as erased, because PaintEdit fills the whole client area itself;
    // erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      // The case styles hold for set text as for typed text.
      CString cased;
      if (lParam && (ControlStyle(hwnd) & (ES_UPPERCASE | ES_LOWERCASE))) {
        cased = reinterpret_cast<LPCTSTR>(lParam);
        if (ControlStyle(hwnd) & ES_UPPERCASE) cased.MakeUpper();
        else cased.MakeLower();
        // lParam now points into cased, which is declared outside the if so that it lives until
        // DefWindowProc has returned.
        lParam = reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(cased));
      }
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      // The old positions may lie beyond the new text, so they are reset before TextChanged
      // measures it.
      st.anchor = st.caret = st.scroll = st.topLine = 0;
      st.canUndo = false;
      st.modified = false;
      TextChanged(hwnd);
      return r;
    }
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.font);
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SIZE: ScrollToCaret(hwnd); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (Multiline(hwnd))
        OnScroll(hwnd, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      // The capture keeps mouse moves coming when the pointer leaves the control. WM_MOUSEMOVE
      // also takes it as the sign that a drag is under way.
      SetCapture(hwnd);
      const int pos = CharFromPoint(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      SetSelection(hwnd, (wParam & MK_SHIFT) ? st.anchor : pos, pos);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      SelectWord(hwnd, CharFromPoint(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd)
        SetSelection(hwnd, st.anchor, CharFromPoint(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_KEYDOWN: OnEditKeyDown(hwnd, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: OnChar(hwnd, static_cast<WCHAR>(wParam)); return 0;
    case WM_COPY: Copy(hwnd); return 0;
    case WM_CUT: Cut(hwnd); return 0;
    case WM_PASTE: Paste(hwnd); return 0;
    case WM_CLEAR:
      if (!ReadOnly(hwnd)) ReplaceSelection(hwnd, CString(), true);
      return 0;
    case WM_UNDO:
    case EM_UNDO: return Undo(hwnd);
    case EM_CANUNDO: return st.canUndo;
    case EM_EMPTYUNDOBUFFER: st.canUndo = false; return 0;
    case EM_GETSEL: {
      const auto [lo, hi] = Selection(hwnd);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(lo);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(hi);
      // The packed result holds 16 bits for each end, so larger positions are capped at 0xFFFF;
      // the two pointers receive the full values.
      return MAKELRESULT(static_cast<WORD>(std::min(lo, 0xFFFF)), static_cast<WORD>(std::min(hi, 0xFFFF)));
    }
    case EM_SETSEL: {
      // A start of -1 removes the selection; an end of -1 means the text's end.
      const int start = static_cast<int>(wParam);
      const int end = static_cast<int>(lParam);
      const int length = GetWindowTextLength(hwnd);
      if (start == -1) SetSelection(hwnd, st.caret, st.caret);
      else SetSelection(hwnd, start, end < 0 ? length : end);
      return 0;
    }
    case EM_SCROLLCARET:
      ScrollToCaret(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case EM_REPLACESEL:
      // ES_READONLY is not checked here, unlike in the paste, cut, clear and typing paths, so a
      // program can still change a read-only control.
      if (lParam) ReplaceSelection(hwnd, reinterpret_cast<LPCTSTR>(lParam), wParam != 0);
      return 0;
    // 0 stands for the largest limit, which still fits the int that Admitted converts it to. Text
    // already longer is not shortened.
    case EM_LIMITTEXT: st.limit = wParam ? static_cast<UINT>(wParam) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return st.limit;
    case EM_SETREADONLY: {
      const DWORD style = ControlStyle(hwnd);
      SetWindowLongPtr(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) st.leftMargin = LOWORD(static_cast<uintptr_t>(lParam));
      if (wParam & EC_RIGHTMARGIN) st.rightMargin = HIWORD(static_cast<uintptr_t>(lParam));
      ScrollToCaret(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_GETMARGINS:
      return MAKELRESULT(static_cast<WORD>(st.leftMargin), static_cast<WORD>(st.rightMargin));
    case EM_SETPASSWORDCHAR: {
      // 0 shows the text in clear; any other character masks it.
      const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
      if (wParam) st.passwordChar = static_cast<WCHAR>(wParam);
      SetWindowLongPtr(hwnd, GWL_STYLE, wParam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD));
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case EM_GETPASSWORDCHAR: return (ControlStyle(hwnd) & ES_PASSWORD) ? st.passwordChar : 0;
    case EM_GETMODIFY: return st.modified;
    case EM_SETMODIFY: st.modified = wParam != 0; return 0;
    // Empty text counts as one line.
    case EM_GETLINECOUNT: return LineOf(Text(hwnd), GetWindowTextLength(hwnd)) + 1;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX EditClass() {
  return ControlClass(u"Edit", EditProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_IBEAM);
}

// Shares EditProc with the plain edit control, so messages without a case there go to
// DefWindowProc.
WNDCLASSEX RichEditClass() {
  return ControlClass(RICHEDIT_CLASS, EditProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_IBEAM);
}
