#pragma once
// What the GDI text functions stand on: resolved font faces, each with one
// Pango layout that every line in that face reuses, the widths of texts
// measured lately, and the drawing of a laid-out line onto a target.
#include <pango/pangocairo.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gui/gdi/DcData.h"
#include "platform/gui/gdi/GdiText.h"

// Pango is not safe across threads: every use of a layout, a face's
// measurements or the context holds this lock. Take it after resolving the
// DC (never the other way round), as resolving takes the window system's.
std::mutex& TextEngineLock();
// The context every layout is made in (96 dpi, grey antialiasing, hinted metrics).
PangoContext* TextContext();

// Looks texts up by view, without making a string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view text) const noexcept { return std::hash<std::u16string_view>{}(text); }
};

struct FontFace {
  PangoFontDescription* description = nullptr;
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int averageWidth = 0;
  int maxWidth = 0;
  int internalLeading = 0;
  LONG weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  PangoLayout* layout = nullptr;                    // set to one line after another
  std::unordered_map<std::u16string, int, TextHash, std::equal_to<>> widths;  // pixels, of texts measured lately
  ~FontFace();
};

// The face of the DC's font (the system font when none), made on first use.
// Call without the engine lock.
FontFace& FaceOf(const DcData& dc);

// The following need the engine lock held.

// The width of text in pixels; repeated texts are not laid out again.
int MeasureWidth(FontFace& face, std::u16string_view text);
// The longest prefix of text that fits in width with suffix appended (cut
// between characters), followed by suffix.
std::u16string FitPrefix(FontFace& face, std::u16string_view text, std::u16string_view suffix, int width);

// The face's layout set to one line of text, until the next line is made.
class Line {
 public:
  // underlineAt: a character to underline (a prefix mark), or -1.
  Line(FontFace& face, std::u16string_view text, int underlineAt = -1);
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  int Width() const { return m_width; }
  // Draws the glyphs in color with the line's cell at (x, y), device
  // coordinates, inside the target's clip and cut (when given).
  void Draw(const DrawTarget& target, int x, int y, uint32_t color, const RECT* cut) const;

 private:
  FontFace& m_face;
  int m_width = 0;
  int m_inkLeft = 0;
  int m_inkRight = 0;
  int m_baseline = 0;
};
