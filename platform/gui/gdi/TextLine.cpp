#include "platform/gui/gdi/TextLine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/TextConvert.h"
#include "platform/gui/gdi/GdiPaint.h"
#include "platform/gui/gdi/NumberGlyphs.h"
#include "platform/gui/Rect.h"

namespace {

// What MakeFace makes a face from.
struct FaceKey {
  std::u16string name;
  LONG height;
  LONG weight;
  bool italic;
  bool underline;
  bool strikeOut;
  auto operator<=>(const FaceKey&) const = default;
};

using Faces = std::map<FaceKey, std::shared_ptr<FontFace>>;

struct TextEngine {
  std::mutex lock;
  PangoFontMap* fontMap;
  PangoContext* context;
  // Faces shared by fonts made alike, so that windows that make their fonts
  // afresh each time (progress windows) find the face and its laid-out texts.
  Faces faces;
  TextEngine() {
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
  }
};

// Never destroyed: fonts may be deleted during static destruction.
TextEngine& Engine() {
  static TextEngine* engine = new TextEngine;
  return *engine;
}

// A face remembers this many laid-out texts (a few pages of a grid); then it
// starts afresh.
constexpr size_t kRememberedTexts = 2048;
// The engine shares this many faces; then it starts afresh.
constexpr size_t kSharedFaces = 64;

int PangoPixels(int units) { return (units + PANGO_SCALE / 2) / PANGO_SCALE; }

std::shared_ptr<FontFace> MakeFace(const LOGFONT& lf) {
  auto face = std::make_shared<FontFace>();
  face->description = pango_font_description_new();
  const CString face16(std::u16string(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0')));
  pango_font_description_set_family(face->description, ToUtf8(MapFontFace(face16).View()).c_str());
  face->weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  pango_font_description_set_weight(face->description, static_cast<PangoWeight>(std::clamp<LONG>(face->weight, 100, 1000)));
  pango_font_description_set_style(face->description, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  face->italic = lf.lfItalic != 0;
  face->underline = lf.lfUnderline != 0;
  face->strikeOut = lf.lfStrikeOut != 0;
  TextEngine& engine = Engine();
  const auto metricsAt = [&](double pixels, int* ascent, int* descent) {
    pango_font_description_set_absolute_size(face->description, pixels * PANGO_SCALE);
    PangoFontMetrics* m = pango_context_get_metrics(engine.context, face->description, nullptr);
    *ascent = pango_font_metrics_get_ascent(m);
    *descent = pango_font_metrics_get_descent(m);
    const int average = pango_font_metrics_get_approximate_char_width(m);
    const int digit = pango_font_metrics_get_approximate_digit_width(m);
    face->averageWidth = std::max(1, PangoPixels(std::min(average, digit)));
    face->maxWidth = std::max(face->averageWidth, PangoPixels(average * 2));
    pango_font_metrics_unref(m);
  };
  // Below 0 the height is the character (em) height; above 0 the cell height.
  double pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight > 0 ? lf.lfHeight : 12;
  int ascent = 0;
  int descent = 0;
  metricsAt(pixels, &ascent, &descent);
  if (lf.lfHeight > 0 && ascent + descent > 0) {
    pixels = pixels * pixels * PANGO_SCALE / (ascent + descent);
    metricsAt(pixels, &ascent, &descent);
  }
  face->ascent = PangoPixels(ascent);
  face->descent = PangoPixels(descent);
  face->height = face->ascent + face->descent;
  face->internalLeading = std::max(0, face->height - static_cast<int>(std::lround(pixels)));
  face->numbers = NumberGlyphsFor(*face);
  return face;
}

// Underline and strike-out of the face, and the underlined prefix character.
PangoAttrList* Attributes(const FontFace& face, std::u16string_view text, int underlineAt) {
  const bool marked = underlineAt >= 0 && underlineAt < static_cast<int>(text.size());
  if (!face.underline && !face.strikeOut && !marked) return nullptr;
  PangoAttrList* attrs = pango_attr_list_new();
  if (face.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (face.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  if (marked) {
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    a->start_index = static_cast<guint>(ToUtf8(text.substr(0, static_cast<size_t>(underlineAt))).size());
    a->end_index = a->start_index + static_cast<guint>(ToUtf8(text.substr(static_cast<size_t>(underlineAt), 1)).size());
    pango_attr_list_insert(attrs, a);
  }
  return attrs;
}

// The face's remembered shaping of text, made when missing: composed when
// it is a number, else laid out. Starting afresh keeps the forgotten layouts
// that no line holds for the next texts, since making and freeing a layout
// costs as much as laying a short text out.
const std::shared_ptr<ShapedText>& Remembered(FontFace& face, std::u16string_view text) {
  const auto known = face.shaped.find(text);
  if (known != face.shaped.end()) return known->second;
  if (face.shaped.size() >= kRememberedTexts) {
    for (auto& [_, shaped] : face.shaped)
      if (shaped.use_count() == 1 && shaped->layout) face.spare.push_back(std::move(shaped));
    face.shaped.clear();
  }
  std::shared_ptr<ShapedText> shaped = ComposeNumber(face, text);
  if (!shaped) {
    if (face.spare.empty()) {
      shaped = std::make_shared<ShapedText>();
    } else {
      shaped = std::move(face.spare.back());
      face.spare.pop_back();
    }
    LayOut(face, *shaped, text, -1);
  }
  return face.shaped.emplace(text, std::move(shaped)).first->second;
}

// A layout of its own for text with a prefix mark: such lines are few (menu
// and button captions) and never remembered.
std::shared_ptr<ShapedText> Marked(const FontFace& face, std::u16string_view text, int underlineAt) {
  auto shaped = std::make_shared<ShapedText>();
  LayOut(face, *shaped, text, underlineAt);
  return shaped;
}

// Shows a line on a cairo surface whose (0, 0) is device point origin, with
// the line's top-left at device point (x, y). Composed glyphs go where the
// layout would put them: on its baseline, from its left edge.
void Show(cairo_surface_t* surface, const ShapedText& shaped, POINT origin, int x, int y, uint32_t color) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
  if (shaped.glyphs) {
    cairo_move_to(cr, x - origin.x, y - origin.y + static_cast<double>(shaped.baseline) / PANGO_SCALE);
    pango_cairo_show_glyph_string(cr, shaped.font, shaped.glyphs);
  } else {
    cairo_move_to(cr, x - origin.x, y - origin.y);
    pango_cairo_show_layout(cr, shaped.layout);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

bool IsSurrogateTail(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The x of the leading edge of the character at index in a line, in pixels
// rounded up.
int PrefixWidth(const ShapedText& shaped, std::u16string_view text, size_t index) {
  int x = 0;
  if (shaped.glyphs) {
    // A composed line has one glyph per character.
    for (size_t i = 0; i < index; ++i) x += shaped.glyphs->glyphs[i].geometry.width;
  } else {
    PangoLayoutLine* line = pango_layout_get_line_readonly(shaped.layout, 0);
    pango_layout_line_index_to_x(line, static_cast<int>(ToUtf8(text.substr(0, index)).size()), FALSE, &x);
  }
  return (std::max(x, 0) + PANGO_SCALE - 1) / PANGO_SCALE;
}

}  // namespace

std::mutex& TextEngineLock() { return Engine().lock; }

PangoContext* TextContext() { return Engine().context; }

ShapedText::~ShapedText() {
  if (layout) g_object_unref(layout);
  if (glyphs) pango_glyph_string_free(glyphs);
}

void ShapedText::SetExtents(PangoRectangle ink, PangoRectangle logical, int baselineUnits) {
  pango_extents_to_pixels(&ink, nullptr);
  pango_extents_to_pixels(&logical, nullptr);
  width = logical.width;
  inkLeft = std::min(0, ink.x);
  inkRight = std::max(logical.width, ink.x + ink.width);
  baseline = baselineUnits;
}

void LayOut(const FontFace& face, ShapedText& shaped, std::u16string_view text, int underlineAt) {
  if (!shaped.layout) {
    shaped.layout = pango_layout_new(Engine().context);
    pango_layout_set_font_description(shaped.layout, face.description);
    pango_layout_set_single_paragraph_mode(shaped.layout, TRUE);
  }
  PangoLayout* layout = shaped.layout;
  const std::string utf8 = ToUtf8(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoAttrList* attrs = Attributes(face, text, underlineAt);
  pango_layout_set_attributes(layout, attrs);
  if (attrs) pango_attr_list_unref(attrs);
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_extents(layout, &ink, &logical);
  shaped.SetExtents(ink, logical, pango_layout_get_baseline(layout));
}

FontFace::~FontFace() {
  {
    std::lock_guard<std::mutex> guard(Engine().lock);
    shaped.clear();
    spare.clear();
  }
  pango_font_description_free(description);
}

FontFace& FaceOf(const DcData& dc) {
  FontData* font = FindFont(dc.state.font);
  if (!font) font = FindFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  // Faces let go end after the lock, which their end takes.
  Faces dropped;
  TextEngine& engine = Engine();
  std::lock_guard<std::mutex> guard(engine.lock);
  if (font->face) return *font->face;
  const LOGFONT& lf = font->logFont;
  FaceKey key{std::u16string(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0')),
              lf.lfHeight, lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0, lf.lfStrikeOut != 0};
  auto known = engine.faces.find(key);
  if (known == engine.faces.end()) {
    if (engine.faces.size() >= kSharedFaces) dropped.swap(engine.faces);
    known = engine.faces.emplace(std::move(key), MakeFace(lf)).first;
  }
  font->face = known->second;
  return *font->face;
}

int MeasureWidth(FontFace& face, std::u16string_view text) {
  return text.empty() ? 0 : Remembered(face, text)->width;
}

std::u16string FitPrefix(FontFace& face, std::u16string_view text, std::u16string_view suffix, int width) {
  const int room = width - MeasureWidth(face, suffix);
  // The whole line's own glyph positions give the width of each prefix.
  const std::shared_ptr<const ShapedText> whole = Remembered(face, text);
  const auto prefixWidth = [&](size_t length) {
    return length == text.size() ? whole->width : PrefixWidth(*whole, text, length);
  };
  size_t low = 0;
  size_t high = text.size();
  while (low < high) {
    size_t mid = (low + high + 1) / 2;
    while (mid > 0 && mid < text.size() && IsSurrogateTail(text[mid])) --mid;
    if (mid <= low) {
      high = low;
      break;
    }
    if (prefixWidth(mid) <= room) low = mid;
    else high = mid - 1;
  }
  std::u16string result(text.substr(0, low));
  result += suffix;
  return result;
}

Line::Line(FontFace& face, std::u16string_view text, int underlineAt)
    : m_face(face),
      m_shaped(underlineAt >= 0 && underlineAt < static_cast<int>(text.size()) ? Marked(face, text, underlineAt)
                                                                                 : Remembered(face, text)) {}

void Line::Draw(const DrawTarget& t, int x, int y, uint32_t color, const RECT* cut) const {
  const int pad = 2;
  RECT bound = {x + m_shaped->inkLeft - pad, y - pad, x + m_shaped->inkRight + pad, y + m_face.height + pad};
  if (cut && !IntersectRect(&bound, &bound, cut)) return;
  int pieces = 0;
  RECT piece{};
  t.clip->ForEachIn(bound, [&](const RECT& r) {
    ++pieces;
    piece = r;
  });
  if (!pieces) return;
  const int glyphY = y + m_face.ascent - PangoPixels(m_shaped->baseline);
  Surface& s = *t.surface;
  // Where only one rectangle of a 32-bit surface is open, the glyphs go
  // straight onto it; the colour byte above red stays zero.
  if (pieces == 1 && s.bitsPerPixel >= 24 && !s.bottomUp) {
    const int width = piece.right - piece.left;
    const int height = piece.bottom - piece.top;
    uint32_t* first = s.Row(piece.top + t.origin.y) + t.origin.x + piece.left;
    cairo_surface_t* view = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(first),
                                                                CAIRO_FORMAT_RGB24, width, height,
                                                                static_cast<int>(s.stride * sizeof(uint32_t)));
    Show(view, *m_shaped, {piece.left, piece.top}, x, glyphY, color);
    cairo_surface_destroy(view);
    for (int row = 0; row < height; ++row)
      for (uint32_t* p = first + row * s.stride; p != first + row * s.stride + width; ++p) *p &= 0x00FFFFFFu;
    return;
  }
  // Otherwise through a coverage mask, blended pixel by pixel within the clip.
  const int width = bound.right - bound.left;
  const int height = bound.bottom - bound.top;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  Show(mask, *m_shaped, {bound.left, bound.top}, x, glyphY, 0);
  BlendMask(t, bound.left, bound.top, cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), width,
            height, color);
  cairo_surface_destroy(mask);
}
