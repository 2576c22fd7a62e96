#include "platform/gui/gdi/NumberGlyphs.h"

#include <array>
#include <string>
#include <unordered_map>

#include "platform/gui/gdi/NumberShaping.h"

namespace {

constexpr std::u16string_view kChars = u"0123456789+-.,%:/ ";
constexpr size_t kCount = kChars.size();

// What laying a character or a pair out in full gives, found when first asked.
enum class Fit : uint8_t { Unknown, AsAlone, Otherwise };

NumberShaping g_shaping = NumberShaping::Composed;  // under the engine lock

bool SameGlyph(const PangoGlyphInfo& a, const PangoGlyphInfo& b) {
  return a.glyph == b.glyph && a.geometry.width == b.geometry.width && a.geometry.x_offset == b.geometry.x_offset &&
         a.geometry.y_offset == b.geometry.y_offset;
}

}  // namespace

struct NumberGlyphs {
  bool probed = false;        // "0" was laid out
  PangoFont* font = nullptr;  // the font of "0" (a reference of our own); null: nothing composes
  int baseline = 0;
  std::array<Fit, kCount> alone{};
  std::array<PangoGlyphInfo, kCount> glyph{};
  std::array<std::array<Fit, kCount>, kCount> pair{};
};

namespace {

// Lays a sample of the characters out in full in face and reads its glyphs
// into out. True when it is one plain run in the table's font at its
// baseline: one line, left to right, not shifted, each character one glyph
// of its own that the font has. Without a font yet, the sample gives it.
bool LayOutSample(FontFace& face, NumberGlyphs& table, std::u16string_view sample, PangoGlyphInfo* out) {
  ShapedText shaped;
  LayOut(face, shaped, sample, -1);
  if (pango_layout_get_line_count(shaped.layout) != 1) return false;
  const PangoLayoutLine* line = pango_layout_get_line_readonly(shaped.layout, 0);
  if (!line->runs || line->runs->next) return false;
  const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
  const PangoGlyphString* glyphs = run->glyphs;
  if (run->y_offset != 0 || run->start_x_offset != 0 || run->end_x_offset != 0 || run->item->analysis.level % 2 != 0 ||
      glyphs->num_glyphs != static_cast<int>(sample.size()))
    return false;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& info = glyphs->glyphs[i];
    if (glyphs->log_clusters[i] != i || !info.attr.is_cluster_start || info.glyph == PANGO_GLYPH_EMPTY ||
        (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
      return false;
    out[i] = info;
  }
  if (!table.font) {
    table.font = PANGO_FONT(g_object_ref(run->item->analysis.font));
    table.baseline = shaped.baseline;
  }
  return run->item->analysis.font == table.font && shaped.baseline == table.baseline;
}

bool Alone(FontFace& face, NumberGlyphs& table, size_t c) {
  if (table.alone[c] == Fit::Unknown)
    table.alone[c] = LayOutSample(face, table, kChars.substr(c, 1), &table.glyph[c]) ? Fit::AsAlone : Fit::Otherwise;
  return table.alone[c] == Fit::AsAlone;
}

bool Together(FontFace& face, NumberGlyphs& table, size_t first, size_t second) {
  Fit& fit = table.pair[first][second];
  if (fit == Fit::Unknown) {
    const char16_t sample[] = {kChars[first], kChars[second]};
    PangoGlyphInfo glyphs[2];
    fit = LayOutSample(face, table, {sample, 2}, glyphs) && SameGlyph(glyphs[0], table.glyph[first]) &&
                  SameGlyph(glyphs[1], table.glyph[second])
              ? Fit::AsAlone
              : Fit::Otherwise;
  }
  return fit == Fit::AsAlone;
}

// Whether every character of text and every neighbouring pair shape as alone.
bool Composable(FontFace& face, NumberGlyphs& table, std::u16string_view text) {
  if (!table.probed) {
    table.probed = true;
    Alone(face, table, kChars.find(u'0'));
  }
  if (!table.font) return false;
  size_t previous = kCount;
  for (const char16_t c : text) {
    const size_t at = kChars.find(c);
    if (at == std::u16string_view::npos || !Alone(face, table, at)) return false;
    if (previous != kCount && !Together(face, table, previous, at)) return false;
    previous = at;
  }
  return true;
}

}  // namespace

void SetNumberShaping(NumberShaping shaping) {
  std::lock_guard<std::mutex> guard(TextEngineLock());
  g_shaping = shaping;
}

NumberGlyphs* NumberGlyphsFor(const FontFace& face) {
  if (g_shaping == NumberShaping::Full || face.underline || face.strikeOut) return nullptr;
  // Never destroyed, as the faces that point into it; one table per
  // description an application draws with.
  static auto* tables = new std::unordered_map<std::string, NumberGlyphs>;
  char* name = pango_font_description_to_string(face.description);
  NumberGlyphs& table = (*tables)[name];
  g_free(name);
  return &table;
}

std::shared_ptr<ShapedText> ComposeNumber(FontFace& face, std::u16string_view text) {
  if (!face.numbers || text.empty() || !Composable(face, *face.numbers, text)) return nullptr;
  const NumberGlyphs& table = *face.numbers;
  auto shaped = std::make_shared<ShapedText>();
  shaped->glyphs = pango_glyph_string_new();
  pango_glyph_string_set_size(shaped->glyphs, static_cast<int>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) {
    shaped->glyphs->glyphs[i] = table.glyph[kChars.find(text[i])];
    shaped->glyphs->log_clusters[i] = static_cast<int>(i);
  }
  shaped->font = table.font;
  PangoRectangle ink;
  PangoRectangle logical;
  pango_glyph_string_extents(shaped->glyphs, table.font, &ink, &logical);
  shaped->SetExtents(ink, logical, table.baseline);
  return shaped;
}
