// Fonts through Pango and text drawing: TextOut, ExtTextOut, DrawText.
#include "platform/gui/gdi/GdiText.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/gdi/GdiPaint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/gdi/TextLine.h"
#include "platform/gui/gdi/WorldTransform.h"

namespace {

// Draws a laid-out line: its background cell when opaque, then its glyphs;
// cut (device coordinates) narrows the clip when given.
void DrawTextLine(const DrawTarget& t, const FontFace& face, const Line& line, int x, int y, bool opaque,
                  const RECT* cut) {
  const DcState& s = t.dc->state;
  RECT cell = {x, y, x + line.Width(), y + face.height};
  if (opaque && (!cut || IntersectRect(&cell, &cell, cut))) PaintRect(t, cell, SolidBrush(t, s.bkColor), RopOp(0xF0));
  line.Draw(t, x, y, t.surface->Encode(s.textColor), cut);
}

// A negative count means up to the terminating 0, and null gives an empty view. The view does not
// own its characters, so the text must outlive it.
std::u16string_view View(LPCTSTR text, int count) {
  if (!text) return {};
  return count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(count));
}

// Shortens text that is wider than width, with "..." where it was cut.
std::u16string Ellipsize(FontFace& face, const std::u16string& text, int width, UINT format) {
  if (format & DT_PATH_ELLIPSIS) {
    const size_t cut = text.find_last_of(u"\\/");
    if (cut != std::u16string::npos && cut > 0) {
      // For "C:\docs\a.txt" the tail is "...\a.txt" and the head "C:\docs" is what gets shortened.
      // If the tail alone is too wide, it is cut at its own end. Text without a separator, or with
      // one only at index 0, falls through to the plain ending.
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
  // Index into text of the UTF-16 unit to underline, -1 for none.
  int underlineAt = -1;
};

// Removes prefix marks: "&&" gives "&", "&x" underlines x.
std::u16string StripPrefix(std::u16string_view text, bool hide, int* underlineAt) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // underlineAt is written only when a mark is found, so the caller sets it to -1 first; with
    // several marks the last wins. "&File" gives "File" and 0. A lone "&" at the end is dropped.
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
    // Adds at least one space, so a tab after 8 characters gives 8 more, while a tab after "ab"
    // gives 6. Columns are counted in characters of out, not in pixels.
    do out += u' ';
    while (out.size() % 8 != 0);
  }
  return out;
}

// Splits a paragraph into lines no wider than width, at the break
// opportunities of the text (spaces, and between CJK characters). Needs the
// engine lock.
std::vector<std::u16string> WrapParagraph(FontFace& face, const std::u16string& paragraph, int width) {
  std::vector<std::u16string> lines;
  PangoLayout* layout = pango_layout_new(TextContext());
  pango_layout_set_font_description(layout, face.description);
  const std::string utf8 = ToUtf8(paragraph);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  // Pango reads a width of -1 as no wrapping, so the width is held at 1 or more. A single word
  // wider than that is not broken and sticks out.
  pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    // start_index and length count UTF-8 bytes, so the piece is cut from utf8 and then converted,
    // not taken from paragraph.
    std::u16string text = FromUtf8(std::string_view(utf8).substr(static_cast<size_t>(line->start_index),
                                                                 static_cast<size_t>(line->length)))
                              .Str();
    while (!text.empty() && text.back() == u' ') text.pop_back();
    // The spaces at the break were dropped so that they don't count in the width used for centring
    // and right alignment.
    lines.push_back(std::move(text));
  }
  g_object_unref(layout);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

// Names go to one of three families: serif, sans or monospaced. The comparison ignores case, and a
// name outside the table, even that of an installed font, gets the sans family.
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
  // Compared with 0 before narrowing, because a plain cast to BYTE would turn 0x100 into 0.
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) {
    // Longer names are cut to leave one place for the terminator, which the zeroed lf already
    // holds.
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
  // The caller's array may lack a terminator, and GetTextFace builds a string from this copy.
  o->font.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(AddObject(std::move(o)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  const DcData* dc = FindDc(hdc);
  if (!dc || !tm) return FALSE;
  const FontFace& f = FaceOf(*dc);
  *tm = {};
  // tmExternalLeading and tmOverhang keep the 0 from the clearing above. Pitch and character set
  // are constants, whatever the font.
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
  // This is the name given at creation, not the family it maps to. For "Arial", a null buffer
  // gives 6, the size with terminator, while a count of 4 copies "Ari" and gives 3, without it.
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
  // The mutex is not recursive, so a function that already holds the engine lock must not call
  // this one.
  std::lock_guard<std::mutex> guard(TextEngineLock());
  size->cx = MeasureWidth(f, View(text, count));
  size->cy = f.height;
  return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const int* dx) {
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (HasWorldTransform(hdc)) {
    // Whatever the alignment, the text stays within its extent around the point.
    SIZE size{};
    GetTextExtentPoint32(hdc, text, text ? static_cast<int>(count) : 0, &size);
    // Wide enough for each alignment, so none has to be worked out here: a text of 30 by 12 at
    // (100, 50) gives {70, 38, 131, 63}.
    RECT area = {x - size.cx, y - size.cy, x + size.cx + 1, y + size.cy + 1};
    if (rect) UnionRect(&area, &area, rect);
    // The inner ExtTextOut must find no world transform on the scratch DC, or it would recurse
    // without end. It takes the engine lock itself, so the lock can't be held yet.
    return DrawThroughTransform(hdc, area, [&](HDC scratch) {
      return ExtTextOut(scratch, x, y, options, rect, text, count, dx);
    });
  }
  const DrawTarget t = ResolveDc(hdc);
  FontFace& f = FaceOf(*dc);
  const std::u16string_view s = View(text, text ? static_cast<int>(count) : 0);
  POINT at = {x, y};
  if (dc->state.textAlign & TA_UPDATECP) at = dc->state.position;
  std::lock_guard<std::mutex> guard(TextEngineLock());
  std::optional<Line> line;
  // Empty text gets no line, yet an opaque rectangle is still filled below.
  if (!s.empty()) line.emplace(f, s);
  const int width = line ? line->Width() : 0;
  const UINT align = dc->state.textAlign;
  // Centre is tested before right because it contains that bit, and baseline before bottom
  // likewise. With width 40 and x = 100, centred text starts at 80 and right-aligned text at 60.
  if ((align & TA_CENTER) == TA_CENTER) at.x -= width / 2;
  else if (align & TA_RIGHT) at.x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE) at.y -= f.ascent;
  else if (align & TA_BOTTOM) at.y -= f.height;
  if (align & TA_UPDATECP) dc->state.position.x += (align & TA_RIGHT) ? -width : width;
  // The position has already moved, so a run of TA_UPDATECP calls keeps its place without a
  // target.
  if (!t) return TRUE;
  RECT clipRect{};
  if (rect) clipRect = t.ToDevice(*rect);
  if (rect && (options & ETO_OPAQUE))
    PaintRect(t, clipRect, SolidBrush(t, dc->state.bkColor), RopOp(0xF0));
  if (!line) return TRUE;
  const POINT device = t.ToDevice(at);
  DrawTextLine(t, f, *line, device.x, device.y, dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE),
               rect && (options & ETO_CLIPPED) ? &clipRect : nullptr);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count) {
  // A negative count is refused before the cast, which would turn -1 into a huge number.
  return count >= 0 && ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawText(HDC hdc, LPCTSTR text, int count, LPRECT rect, UINT format) {
  DcData* dc = FindDc(hdc);
  if (!dc || !rect) return 0;
  // Measuring draws nothing and so skips the transform. The height travels out through result,
  // since the callback answers only success.
  if (!(format & DT_CALCRECT) && HasWorldTransform(hdc)) {
    int result = 0;
    DrawThroughTransform(hdc, *rect, [&](HDC scratch) {
      result = DrawText(scratch, text, count, rect, format);
      return TRUE;
    });
    return result;
  }
  FontFace& f = FaceOf(*dc);
  std::u16string_view source = View(text, count);
  if (format & DT_PREFIXONLY) return 0;
  int underlineAt = -1;
  std::u16string body = (format & DT_NOPREFIX) ? std::u16string(source)
                                               : StripPrefix(source, (format & DT_HIDEPREFIX) != 0, &underlineAt);
  if (format & DT_EXPANDTABS) body = ExpandTabs(body);
  const int available = rect->right - rect->left;
  // An empty target makes the loop below measure without drawing, so both uses share the same line
  // splitting.
  const DrawTarget t = (format & DT_CALCRECT) ? DrawTarget() : ResolveDc(hdc);
  std::lock_guard<std::mutex> guard(TextEngineLock());

  std::vector<TextLine> lines;
  if (format & DT_SINGLELINE) {
    std::erase_if(body, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    lines.push_back({body, underlineAt});
  } else {
    size_t start = 0;
    // The test includes body.size(), so a break at the very end yields a last empty line and empty
    // text yields one line.
    while (start <= body.size()) {
      size_t end = body.find_first_of(u"\r\n", start);
      if (end == std::u16string::npos) end = body.size();
      std::u16string paragraph = body.substr(start, end - start);
      if ((format & DT_WORDBREAK) && !paragraph.empty()) {
        for (auto& piece : WrapParagraph(f, paragraph, available)) lines.push_back({std::move(piece), -1});
      } else {
        lines.push_back({std::move(paragraph), -1});
      }
      if (end == body.size()) break;
      // CR LF counts as one break: after "a" and CR LF the next line starts at index 3.
      start = end + ((body[end] == u'\r' && end + 1 < body.size() && body[end + 1] == u'\n') ? 2 : 1);
    }
    // The index counts from the start of body, so it is kept only when there is a single line.
    if (lines.size() == 1) lines[0].underlineAt = underlineAt;
  }
  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  const int height = f.height * static_cast<int>(lines.size());
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // In a rectangle from 10 to 50, a height of 16 starts at (60 - 16) / 2 = 22. Text taller than
    // the rectangle starts above its top.
    if (format & DT_VCENTER) y = (rect->top + rect->bottom - height) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - height;
  }
  const RECT clipRect = t ? t.ToDevice(*rect) : RECT{};
  int widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLine& text = lines[i];
    // A line is laid out to be drawn; a remembered width decides whether it
    // must be shortened first.
    if (ellipsis && MeasureWidth(f, text.text) > available) {
      text.text = Ellipsize(f, text.text, available, format);
      // The marked character may have been cut away, so its index no longer holds.
      text.underlineAt = -1;
    }
    if (!t || text.text.empty()) {
      widest = std::max(widest, MeasureWidth(f, text.text));
      continue;
    }
    const Line line(f, text.text, text.underlineAt);
    const int width = line.Width();
    widest = std::max(widest, width);
    int x = rect->left;
    if (format & DT_CENTER) x = (rect->left + rect->right - width) / 2;
    else if (format & DT_RIGHT) x = rect->right - width;
    const POINT device = t.ToDevice(POINT{x, y + f.height * static_cast<int>(i)});
    DrawTextLine(t, f, line, device.x, device.y, dc->state.bkMode == OPAQUE, (format & DT_NOCLIP) ? nullptr : &clipRect);
  }
  if (format & DT_CALCRECT) {
    // widest was taken after any shortening; left and top stay as the caller set them.
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  // With the numbers of the centring example this answers 22 + 16 - 10 = 28 instead of 16.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y + height - rect->top;
  return height;
}
