#pragma once
// Numbers are drawn without shaping each one: a face composes a text of
// digits and the signs numbers are written with from the glyphs shaping
// gives each character alone, wherever shaping them side by side gives the
// same glyphs and advances. Composed and fully shaped lines measure and draw
// alike; tests compare the two.

enum class NumberShaping {
  Composed,  // the default
  Full,      // every text laid out in full
};

// How the faces made from now on shape numbers (a font's face is made when
// the font is first used).
void SetNumberShaping(NumberShaping shaping);
