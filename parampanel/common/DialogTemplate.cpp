/*
 * Adds the fixed font to the caller's values and returns the block that DialogTemplateBuilder
 * makes.
 */
#include "parampanel/common/DialogTemplate.h"

#include "platform/gui/DialogTemplate.h"

std::vector<BYTE> CalcDialogTemplate(DWORD style, short width, short height, const char16_t* caption) {
  return DialogTemplateBuilder(style, width, height, caption, 9, u"宋体").Block();
}
