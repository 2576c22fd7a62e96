// Fonts through Pango and text drawing: TextOut, ExtTextOut, DrawText.
#include "platform/gui/GdiText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/GdiPaint.h"
#include "platform/gui/Rect.h"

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
  ~FontFace() { pango_font_description_free(description); }
};

namespace {

// Pango is not safe across threads: every use goes through this lock.
struct TextEngine {
  std::mutex lock;
  PangoFontMap* fontMap;
  PangoContext* context;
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

TextEngine& Engine() {
  static TextEngine* engine = new TextEngine;
  return *engine;
}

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
  return face;
}

FontFace& FaceOf(const DcData& dc) {
  FontData* font = FindFont(dc.state.font);
  if (!font) font = FindFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  std::lock_guard<std::mutex> guard(Engine().lock);
  if (!font->face) font->face = MakeFace(font->logFont);
  return *font->face;
}

// A laid-out line of text, with the lock held while it lives.
class Line {
 public:
  Line(FontFace& face, std::u16string_view text, int underlineAt) : m_guard(Engine().lock) {
    m_layout = pango_layout_new(Engine().context);
    pango_layout_set_font_description(m_layout, face.description);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    const std::string utf8 = ToUtf8(text);
    pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (face.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (face.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (underlineAt >= 0 && underlineAt < static_cast<int>(text.size())) {
      PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      a->start_index = static_cast<guint>(ToUtf8(text.substr(0, static_cast<size_t>(underlineAt))).size());
      a->end_index = a->start_index + static_cast<guint>(ToUtf8(text.substr(static_cast<size_t>(underlineAt), 1)).size());
      pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(m_layout, attrs);
    pango_attr_list_unref(attrs);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(m_layout, &ink, &logical);
    m_width = logical.width;
    m_inkLeft = std::min(0, ink.x);
    m_inkRight = std::max(logical.width, ink.x + ink.width);
    m_baseline = PangoPixels(pango_layout_get_baseline(m_layout));
  }
  ~Line() { g_object_unref(m_layout); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  int Width() const { return m_width; }

  // Draws the line with its cell's top-left at (x, y), device coordinates.
  void Draw(const DrawTarget& t, const FontFace& face, int x, int y, uint32_t color) {
    const int pad = 2;
    const int width = m_inkRight - m_inkLeft + 2 * pad;
    const int height = face.height + 2 * pad;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    cairo_move_to(cr, pad - m_inkLeft, pad + face.ascent - m_baseline);
    pango_cairo_show_layout(cr, m_layout);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    BlendMask(t, x + m_inkLeft - pad, y - pad, cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask),
              width, height, color);
    cairo_surface_destroy(mask);
  }

 private:
  std::lock_guard<std::mutex> m_guard;
  PangoLayout* m_layout;
  int m_width = 0;
  int m_inkLeft = 0;
  int m_inkRight = 0;
  int m_baseline = 0;
};

int MeasureWidth(FontFace& face, std::u16string_view text) { return Line(face, text, -1).Width(); }

// Draws a laid-out line: its background cell when opaque, then its glyphs.
void DrawTextLine(const DrawTarget& t, const FontFace& face, Line& line, int x, int y, bool opaque) {
  const DcState& s = t.dc->state;
  if (opaque) PaintRect(t, {x, y, x + line.Width(), y + face.height}, SolidBrush(t, s.bkColor), RopOp(0xF0));
  line.Draw(t, face, x, y, t.surface->Encode(s.textColor));
}

// A target whose clip is also cut to a rectangle (device coordinates).
struct ClippedTarget {
  RegionData clip;
  DrawTarget target;
  ClippedTarget(const DrawTarget& t, const RECT* rect) : clip(*t.clip), target(t) {
    if (rect) clip.Intersect(*rect);
    target.clip = &clip;
  }
};

std::u16string_view View(LPCTSTR text, int count) {
  if (!text) return {};
  return count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(count));
}

bool IsSurrogateTail(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The longest prefix of text that fits with the suffix appended.
std::u16string FitPrefix(FontFace& face, std::u16string_view text, std::u16string_view suffix, int width) {
  size_t low = 0;
  size_t high = text.size();
  while (low < high) {
    size_t mid = (low + high + 1) / 2;
    while (mid > 0 && mid < text.size() && IsSurrogateTail(text[mid])) --mid;
    if (mid <= low) {
      high = low;
      break;
    }
    std::u16string candidate(text.substr(0, mid));
    candidate += suffix;
    if (MeasureWidth(face, candidate) <= width) low = mid;
    else high = mid - 1;
  }
  std::u16string result(text.substr(0, low));
  result += suffix;
  return result;
}

std::u16string Ellipsize(FontFace& face, const std::u16string& text, int width, UINT format) {
  if (MeasureWidth(face, text) <= width) return text;
  if (format & DT_PATH_ELLIPSIS) {
    const size_t cut = text.find_last_of(u"\\/");
    if (cut != std::u16string::npos && cut > 0) {
      const std::u16string tail = u"..." + text.substr(cut);
      if (MeasureWidth(face, tail) <= width)
        return FitPrefix(face, std::u16string_view(text).substr(0, cut), tail, width);
      return FitPrefix(face, tail, u"...", width);
    }
  }
  return FitPrefix(face, text, u"...", width);
}

struct TextLine {
  std::u16string text;
  int underlineAt = -1;
};

// Removes prefix marks: "&&" gives "&", "&x" underlines x.
std::u16string StripPrefix(std::u16string_view text, bool hide, int* underlineAt) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&' && !hide) *underlineAt = static_cast<int>(out.size());
    } else if (text[i] == u'&') {
      continue;
    }
    out += text[i];
  }
  return out;
}

std::u16string ExpandTabs(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c != u'\t') {
      out += c;
      continue;
    }
    do out += u' ';
    while (out.size() % 8 != 0);
  }
  return out;
}

// Splits a paragraph into lines no wider than width, at the break
// opportunities of the text (spaces, and between CJK characters).
std::vector<std::u16string> Wrap(FontFace& face, const std::u16string& paragraph, int width) {
  std::vector<std::u16string> lines;
  std::lock_guard<std::mutex> guard(Engine().lock);
  PangoLayout* layout = pango_layout_new(Engine().context);
  pango_layout_set_font_description(layout, face.description);
  const std::string utf8 = ToUtf8(paragraph);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    std::u16string text = FromUtf8(std::string_view(utf8).substr(static_cast<size_t>(line->start_index),
                                                                 static_cast<size_t>(line->length)))
                              .Str();
    while (!text.empty() && text.back() == u' ') text.pop_back();
    lines.push_back(std::move(text));
  }
  g_object_unref(layout);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

CString MapFontFace(LPCTSTR face) {
  static const struct {
    const char16_t* face;
    const char16_t* family;
  } kMap[] = {
      {u"宋体", u"Noto Serif CJK SC"},        {u"新宋体", u"Noto Serif CJK SC"},
      {u"SimSun", u"Noto Serif CJK SC"},      {u"NSimSun", u"Noto Serif CJK SC"},
      {u"楷体_GB2312", u"Noto Serif CJK SC"}, {u"楷体", u"Noto Serif CJK SC"},
      {u"KaiTi", u"Noto Serif CJK SC"},       {u"仿宋_GB2312", u"Noto Serif CJK SC"},
      {u"仿宋", u"Noto Serif CJK SC"},        {u"Times New Roman", u"Noto Serif CJK SC"},
      {u"黑体", u"Noto Sans CJK SC"},         {u"SimHei", u"Noto Sans CJK SC"},
      {u"微软雅黑", u"Noto Sans CJK SC"},     {u"Microsoft YaHei", u"Noto Sans CJK SC"},
      {u"Arial", u"Noto Sans CJK SC"},        {u"Arial Unicode MS", u"Noto Sans CJK SC"},
      {u"Tahoma", u"Noto Sans CJK SC"},       {u"Verdana", u"Noto Sans CJK SC"},
      {u"System", u"Noto Sans CJK SC"},       {u"MS Shell Dlg", u"Noto Sans CJK SC"},
      {u"MS Sans Serif", u"Noto Sans CJK SC"}, {u"Fixedsys", u"Noto Sans Mono CJK SC"},
      {u"Courier New", u"Noto Sans Mono CJK SC"}, {u"Courier", u"Noto Sans Mono CJK SC"},
      {u"Terminal", u"Noto Sans Mono CJK SC"}, {u"Consolas", u"Noto Sans Mono CJK SC"},
  };
  const CString name(face);
  for (const auto& entry : kMap)
    if (name.CompareNoCase(entry.face) == 0) return entry.family;
  return u"Noto Sans CJK SC";
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCTSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) {
    const size_t n = std::min<size_t>(std::char_traits<char16_t>::length(face), LF_FACESIZE - 1);
    std::copy_n(face, n, lf.lfFaceName);
  }
  return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto o = std::make_unique<GdiObject>();
  o->type = OBJ_FONT;
  o->font.logFont = *font;
  o->font.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(AddObject(std::move(o)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  const DcData* dc = FindDc(hdc);
  if (!dc || !tm) return FALSE;
  const FontFace& f = FaceOf(*dc);
  *tm = {};
  tm->tmHeight = f.height;
  tm->tmAscent = f.ascent;
  tm->tmDescent = f.descent;
  tm->tmInternalLeading = f.internalLeading;
  tm->tmAveCharWidth = f.averageWidth;
  tm->tmMaxCharWidth = f.maxWidth;
  tm->tmWeight = f.weight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = u'?';
  tm->tmBreakChar = u' ';
  tm->tmItalic = f.italic;
  tm->tmUnderlined = f.underline;
  tm->tmStruckOut = f.strikeOut;
  tm->tmPitchAndFamily = VARIABLE_PITCH;
  tm->tmCharSet = GB2312_CHARSET;
  return TRUE;
}

int GetTextFace(HDC hdc, int count, LPTSTR face) {
  const DcData* dc = FindDc(hdc);
  const FontData* font = dc ? FindFont(dc->state.font) : nullptr;
  if (!font) return 0;
  const std::u16string name(font->logFont.lfFaceName);
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(name.size()), count - 1);
  std::copy_n(name.data(), n, face);
  face[n] = 0;
  return n;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, LPSIZE size) {
  const DcData* dc = FindDc(hdc);
  if (!dc || !size || count < 0) return FALSE;
  FontFace& f = FaceOf(*dc);
  size->cx = count ? MeasureWidth(f, View(text, count)) : 0;
  size->cy = f.height;
  return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const int*) {
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const DrawTarget t = ResolveDc(hdc);
  FontFace& f = FaceOf(*dc);
  const std::u16string_view s = View(text, text ? static_cast<int>(count) : 0);
  POINT at = {x, y};
  if (dc->state.textAlign & TA_UPDATECP) at = dc->state.position;
  std::optional<Line> line;
  if (!s.empty()) line.emplace(f, s, -1);
  const int width = line ? line->Width() : 0;
  const UINT align = dc->state.textAlign;
  if ((align & TA_CENTER) == TA_CENTER) at.x -= width / 2;
  else if (align & TA_RIGHT) at.x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE) at.y -= f.ascent;
  else if (align & TA_BOTTOM) at.y -= f.height;
  if (align & TA_UPDATECP) dc->state.position.x += (align & TA_RIGHT) ? -width : width;
  if (!t) return TRUE;
  RECT clipRect{};
  if (rect) clipRect = t.ToDevice(*rect);
  if (rect && (options & ETO_OPAQUE))
    PaintRect(t, clipRect, SolidBrush(t, dc->state.bkColor), RopOp(0xF0));
  if (!line) return TRUE;
  const ClippedTarget clipped(t, rect && (options & ETO_CLIPPED) ? &clipRect : nullptr);
  const POINT device = t.ToDevice(at);
  DrawTextLine(clipped.target, f, *line, device.x, device.y, dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE));
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count) {
  return count >= 0 && ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawText(HDC hdc, LPCTSTR text, int count, LPRECT rect, UINT format) {
  DcData* dc = FindDc(hdc);
  if (!dc || !rect) return 0;
  FontFace& f = FaceOf(*dc);
  std::u16string_view source = View(text, count);
  if (format & DT_PREFIXONLY) return 0;
  int underlineAt = -1;
  std::u16string body = (format & DT_NOPREFIX) ? std::u16string(source)
                                               : StripPrefix(source, (format & DT_HIDEPREFIX) != 0, &underlineAt);
  if (format & DT_EXPANDTABS) body = ExpandTabs(body);
  const int available = rect->right - rect->left;

  std::vector<TextLine> lines;
  if (format & DT_SINGLELINE) {
    std::erase_if(body, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    lines.push_back({body, underlineAt});
  } else {
    size_t start = 0;
    while (start <= body.size()) {
      size_t end = body.find_first_of(u"\r\n", start);
      if (end == std::u16string::npos) end = body.size();
      std::u16string paragraph = body.substr(start, end - start);
      if ((format & DT_WORDBREAK) && !paragraph.empty()) {
        for (auto& piece : Wrap(f, paragraph, available)) lines.push_back({std::move(piece), -1});
      } else {
        lines.push_back({std::move(paragraph), -1});
      }
      if (end == body.size()) break;
      start = end + ((body[end] == u'\r' && end + 1 < body.size() && body[end + 1] == u'\n') ? 2 : 1);
    }
    if (lines.size() == 1) lines[0].underlineAt = underlineAt;
  }
  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  const int height = f.height * static_cast<int>(lines.size());
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = (rect->top + rect->bottom - height) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - height;
  }
  const DrawTarget t = (format & DT_CALCRECT) ? DrawTarget() : ResolveDc(hdc);
  const RECT clipRect = t ? t.ToDevice(*rect) : RECT{};
  std::optional<ClippedTarget> clipped;
  if (t) clipped.emplace(t, (format & DT_NOCLIP) ? nullptr : &clipRect);
  int widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine& text = lines[i];
    // Each line is laid out once, again only when it needs shortening.
    std::optional<Line> line;
    line.emplace(f, text.text, text.underlineAt);
    if (ellipsis && line->Width() > available) {
      line.reset();
      text.text = Ellipsize(f, text.text, available, format);
      line.emplace(f, text.text, -1);
    }
    const int width = line->Width();
    widest = std::max(widest, width);
    if (!clipped || text.text.empty()) continue;
    int x = rect->left;
    if (format & DT_CENTER) x = (rect->left + rect->right - width) / 2;
    else if (format & DT_RIGHT) x = rect->right - width;
    const POINT device = t.ToDevice(POINT{x, y + f.height * static_cast<int>(i)});
    DrawTextLine(clipped->target, f, *line, device.x, device.y, dc->state.bkMode == OPAQUE);
  }
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y + height - rect->top;
  return height;
}
