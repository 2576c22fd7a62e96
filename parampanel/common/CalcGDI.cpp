/*
 * Keeps the shared font in a function-local static, so the first Font call creates it and later
 * calls return the same pointer.
 */
#include "parampanel/common/CalcGDI.h"

CalcGDI::CalcGDI() : m_font(new CFont) {
  m_font->CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
}

CalcGDI::~CalcGDI() { delete m_font; }

CalcGDI* CalcGDI::_GetInstance() {
  static CalcGDI instance;
  return &instance;
}

CFont* CalcGDI::Font() { return _GetInstance()->m_font; }
