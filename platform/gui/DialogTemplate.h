#pragma once
// Builds an in-memory dialog template as a resource compiler lays one out:
// the header with no menu and the default class, the caption and the font,
// then one DWORD-aligned item per control of a system class. Dialogs whose
// template lives in code make it here and keep the block until the dialog
// has been created from it.
#include <vector>

#include "platform/gui/Dialog.h"

// The predefined class atoms of dialog items; other classes go by name.
inline constexpr WORD kButtonClassAtom = 0x0080;
inline constexpr WORD kEditClassAtom = 0x0081;
inline constexpr WORD kStaticClassAtom = 0x0082;
inline constexpr WORD kListBoxClassAtom = 0x0083;
inline constexpr WORD kComboBoxClassAtom = 0x0085;

class DialogTemplateBuilder {
 public:
  // Sizes in dialog units; DS_SETFONT is added to the style.
  DialogTemplateBuilder(DWORD style, short width, short height, const char16_t* caption, WORD points,
                        const char16_t* face);

  // Appends a control; the style is taken as given (WS_CHILD, WS_VISIBLE
  // included), without creation data.
  DialogTemplateBuilder& AddControl(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
                                    const char16_t* text);
  DialogTemplateBuilder& AddControl(DWORD style, short x, short y, short cx, short cy, WORD id,
                                    const char16_t* className, const char16_t* text);

  const std::vector<BYTE>& Block() const { return m_block; }
  LPCDLGTEMPLATE Template() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_block.data()); }

 private:
  // The item's header; its class, text and creation data follow.
  void BeginItem(DWORD style, short x, short y, short cx, short cy, WORD id);
  void EndItem(const char16_t* text);
  void Append(const void* data, size_t size);
  void AppendText(const char16_t* text);

  std::vector<BYTE> m_block;
};
