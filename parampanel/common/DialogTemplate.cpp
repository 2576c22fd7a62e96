#include "parampanel/common/DialogTemplate.h"

#include <string>

std::vector<BYTE> CalcDialogTemplate(DWORD style, short width, short height, const char16_t* caption) {
  std::vector<BYTE> block;
  const auto append = [&block](const void* data, size_t size) {
    const auto* bytes = static_cast<const BYTE*>(data);
    block.insert(block.end(), bytes, bytes + size);
  };
  const auto appendText = [&append](const char16_t* text) {
    append(text, 2 * (std::char_traits<char16_t>::length(text) + 1));
  };
  const DLGTEMPLATE header{style | DS_SETFONT, 0, 0, 0, 0, width, height};
  append(&header, sizeof header);
  const WORD noMenuOrClass[] = {0, 0};
  append(noMenuOrClass, sizeof noMenuOrClass);
  appendText(caption);
  const WORD points = 9;
  append(&points, sizeof points);
  appendText(u"宋体");
  return block;
}
