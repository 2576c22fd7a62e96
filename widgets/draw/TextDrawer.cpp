/*
 * Fills a rectangle and writes text in it with stored colours, format and font. The base class
 * writes horizontally through DrawText; VertTextDrawer cuts the text into lines and passes them to
 * MemDC::DrawTextVertically. There m_format holds an alignment from 0 to 3 instead of DrawText
 * flags. A null font is replaced by the default one.
 */
#include "widgets/draw/TextDrawer.h"

#include "core/util/UtilityString.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

TextDrawer::TextDrawer() : m_font(GDIResource::Font()) {}

TextDrawer::TextDrawer(COLORREF background, COLORREF text, UINT format, CFont* font)
    : m_background(background), m_text(text), m_format(format), m_font(font ? font : GDIResource::Font()) {}

void TextDrawer::SetFont(CFont* font) { m_font = font ? font : GDIResource::Font(); }

void TextDrawer::Draw(CDC* dc, const CRect& rect, const CString& text) {
  if (!dc) return;
  DcStateSaver state(dc);
  dc->FillSolidRect(&rect, m_background);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_text);
  dc->SelectObject(m_font);
  // Keeps the text 6 units off the left and right edges, while the background fills the full
  // width.
  CRect inside(rect.left + 6, rect.top, rect.right - 6, rect.bottom);
  dc->DrawText(text, &inside, m_format);
}

VertTextDrawer::VertTextDrawer() { m_format = 1; }

// DrawTextVertically draws nothing for an alignment above 3, so such a value becomes 1, centred. A
// negative space becomes 0.
VertTextDrawer::VertTextDrawer(COLORREF background, COLORREF text, UINT align, CFont* font, int space)
    : TextDrawer(background, text, align > 3 ? 1 : align, font), m_space(space < 0 ? 0 : space) {}

void VertTextDrawer::Draw(CDC* dc, const CRect& rect, const CString& text) {
  if (!m_split.IsEmpty()) {
    std::vector<CString> parts;
    Qn::Core::UtilityString::Split(text, parts, u"\n", true);
    Draw(dc, rect, parts);
    return;
  }
  // One character a line.
  std::vector<CString> characters;
  for (const char16_t unit : text.View()) characters.emplace_back(unit);
  Draw(dc, rect, characters);
}

void VertTextDrawer::Draw(CDC* dc, const CRect& rect, const std::vector<CString>& parts) {
  if (!dc) return;
  DcStateSaver state(dc);
  dc->SetBkMode(TRANSPARENT);
  // Filled here because DrawTextVertically returns at once for an empty list; the background is
  // painted even without text.
  dc->FillSolidRect(&rect, m_background);
  dc->SetTextColor(m_text);
  dc->SelectObject(m_font);
  Qn::UI::MemDC::DrawTextVertically(dc, parts, rect, m_space, static_cast<int>(m_format));
}
