#pragma once
// The glyphs numbers are composed from (see NumberShaping.h). A grid's new
// page brings hundreds of numbers no face has laid out before; laying each
// out in full costs more than drawing it, while composing one costs a
// lookup per character.
//
// The characters are "0"-"9", "+-.,%:/" and the space. Each is laid out
// alone once, and each neighbouring pair the first time it appears: a
// character whose glyph is not in the font of "0", and a pair that kerning
// or substitution changes, keep every text they are in laid out in full.
// The fonts faces map to change these characters in pairs at most (kerning),
// never by longer contexts; a test holds longer runs to that.
#include <memory>
#include <string_view>

#include "platform/gui/gdi/TextLine.h"

// The glyph table of the face's description (shared by faces of it), or
// null when the face underlines or strikes out (lines the glyphs alone do
// not draw) or faces lay everything out in full (NumberShaping::Full). Needs
// the engine lock.
NumberGlyphs* NumberGlyphsFor(const FontFace& face);

// The text composed from the face's number glyphs, with the extents and
// baseline a layout gives it; null when the face has no table, the text is
// empty, or a character or neighbouring pair of it is not known to shape as
// it does alone. Needs the engine lock.
std::shared_ptr<ShapedText> ComposeNumber(FontFace& face, std::u16string_view text);
