#pragma once
// Locale-independent simple case mapping of one UTF-16 unit (BMP letters).

char16_t ToUpperUnit(char16_t ch);
char16_t ToLowerUnit(char16_t ch);
