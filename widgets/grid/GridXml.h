#pragma once
// Pieces of the grid's XML export: element names made from column titles
// and escaped texts, so that any title and cell gives a well-formed file.
#include "platform/base/CString.h"

// Characters an XML name may not hold become '_'; a name that may not start
// as it does ('-', '.', a digit, nothing) gets a leading '_'.
CString XmlElementName(const CString& title);
// '<', '>', '&' and both quotes as entities; characters XML cannot carry
// (controls other than tab and line breaks, lone surrogates) are dropped.
CString XmlText(const CString& text);
