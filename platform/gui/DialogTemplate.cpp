#include "platform/gui/DialogTemplate.h"

#include <cstddef>
#include <string>

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, short width, short height, const char16_t* caption,
                                             WORD points, const char16_t* face) {
  const DLGTEMPLATE header{style | DS_SETFONT, 0, 0, 0, 0, width, height};
  Append(&header, sizeof header);
  const WORD noMenuOrClass[] = {0, 0};
  Append(noMenuOrClass, sizeof noMenuOrClass);
  AppendText(caption);
  Append(&points, sizeof points);
  AppendText(face);
}

DialogTemplateBuilder& DialogTemplateBuilder::AddControl(DWORD style, short x, short y, short cx, short cy, WORD id,
                                                         WORD classAtom, const char16_t* text) {
  BeginItem(style, x, y, cx, cy, id);
  const WORD itemClass[] = {0xFFFF, classAtom};
  Append(itemClass, sizeof itemClass);
  EndItem(text);
  return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::AddControl(DWORD style, short x, short y, short cx, short cy, WORD id,
                                                         const char16_t* className, const char16_t* text) {
  BeginItem(style, x, y, cx, cy, id);
  AppendText(className);
  EndItem(text);
  return *this;
}

void DialogTemplateBuilder::BeginItem(DWORD style, short x, short y, short cx, short cy, WORD id) {
  m_block.resize((m_block.size() + 3) & ~size_t{3});
  const DLGITEMTEMPLATE item{style, 0, x, y, cx, cy, id};
  Append(&item, sizeof item);
}

void DialogTemplateBuilder::EndItem(const char16_t* text) {
  AppendText(text);
  const WORD noCreationData = 0;
  Append(&noCreationData, sizeof noCreationData);
  // The item count sits in the header, which the block starts with.
  auto* header = reinterpret_cast<DLGTEMPLATE*>(m_block.data());
  ++header->cdit;
}

void DialogTemplateBuilder::Append(const void* data, size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  m_block.insert(m_block.end(), bytes, bytes + size);
}

void DialogTemplateBuilder::AppendText(const char16_t* text) {
  Append(text, 2 * (std::char_traits<char16_t>::length(text) + 1));
}
