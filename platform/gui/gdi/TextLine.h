#pragma once
// What the GDI text functions stand on: resolved font faces, each with the
// texts it laid out lately (shaped once, then measured and drawn again and
// again; numbers composed from single glyphs, see NumberGlyphs.h), and the
// drawing of a laid-out line onto a target.
#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// One line of text in a face, with its extents in pixels: laid out in full
// (layout), or composed from single glyphs of one font (glyphs in font).
// Made, used and dropped under the engine lock.
struct ShapedText {
  PangoLayout* layout = nullptr;
  PangoGlyphString* glyphs = nullptr;
  PangoFont* font = nullptr;  // kept by the face's number glyphs for good
  int width = 0;
  int inkLeft = 0;
  int inkRight = 0;
  int baseline = 0;  // Pango units below the top of the line
  ShapedText() = default;
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;
  ~ShapedText();
  // Takes the extents in Pango units as a layout measures them, rounded to
  // pixels as the layout rounds them.
  void SetExtents(PangoRectangle ink, PangoRectangle logical, int baselineUnits);
};

struct NumberGlyphs;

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
  // Texts laid out lately, without a prefix mark: at most 2,048, then the
  // face starts afresh and keeps the forgotten layouts as spares.
  std::unordered_map<std::u16string, std::shared_ptr<ShapedText>, TextHash, std::equal_to<>> shaped;
  std::vector<std::shared_ptr<ShapedText>> spare;
  // What numbers are composed from (shared by faces of one description), or
  // null when every text is laid out in full.
  NumberGlyphs* numbers = nullptr;
  ~FontFace();
};

// The face of the DC's font (the system font when none), made on first use.
// Call without the engine lock.
FontFace& FaceOf(const DcData& dc);

// The following need the engine lock held.

// Lays text out in full in shaped's layout (made when it has none), with
// the given prefix mark (or -1).
void LayOut(const FontFace& face, ShapedText& shaped, std::u16string_view text, int underlineAt);

// The width of text in pixels; repeated texts are not laid out again.
int MeasureWidth(FontFace& face, std::u16string_view text);
// The longest prefix of text that fits in width with suffix appended (cut
// between characters), followed by suffix.
std::u16string FitPrefix(FontFace& face, std::u16string_view text, std::u16string_view suffix, int width);

// One line of text in a face: the face's remembered shaping of the text, or
// a layout of its own when a character is underlined.
class Line {
 public:
  // underlineAt: a character to underline (a prefix mark), or -1.
  Line(FontFace& face, std::u16string_view text, int underlineAt = -1);
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  int Width() const { return m_shaped->width; }
  // Draws the glyphs in color with the line's cell at (x, y), device
  // coordinates, inside the target's clip and cut (when given).
  void Draw(const DrawTarget& target, int x, int y, uint32_t color, const RECT* cut) const;

 private:
  const FontFace& m_face;
  std::shared_ptr<const ShapedText> m_shaped;  // kept while drawn, even when the face forgets it
};
