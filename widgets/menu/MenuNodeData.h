#pragma once
// One item of an owner-drawn menu: its text, the tip a menu bar shows for it,
// a packed flags word (command id, hidden, disabled, has-child, checked,
// separator, an owner's mode byte) and the drawer that measures and paints it.
// Menus are caller-owned trees of these items (MenuNode); the menu windows
// only borrow them.
#include <cstdint>

#include "core/menu/TreeNode.h"
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;
class MenuDrawer;

class MenuNodeData {
 public:
  MenuNodeData() = default;
  MenuNodeData(const CString& text, unsigned short id) : m_text(text), m_flags(id) {}
  MenuNodeData(const CString& text, const CString& tip, unsigned short id) : m_text(text), m_tip(tip), m_flags(id) {}
  virtual ~MenuNodeData() = default;
  // Copies share the drawer pointer.
  MenuNodeData(const MenuNodeData&) = default;
  MenuNodeData& operator=(const MenuNodeData&) = default;

  CString GetMenuText() const { return m_text; }
  CString GetTipText() const { return m_tip; }
  void SetMenuText(const CString& text) { m_text = text; }
  // The character after the text's first single '&', upper-cased; 0 when
  // the text carries none ("&&" is a plain '&').
  char16_t GetMnemonic() const;

  // 0 sends no command.
  unsigned short GetCommandId() const { return static_cast<unsigned short>(m_flags & kCommandMask); }
  void SetCommandId(unsigned short id) { m_flags = (m_flags & ~kCommandMask) | id; }
  // The menu windows do not skip hidden items; builders leave them out.
  bool IsVisible() const { return !(m_flags & kHidden); }
  void SetVisible(bool visible) { SetBit(kHidden, !visible); }
  bool IsEnabled() const { return !(m_flags & kDisabled); }
  void SetEnable(bool enable) { SetBit(kDisabled, !enable); }
  // Only a drawing hint: a pop-up opens a submenu for real children.
  bool HasChild() const { return m_flags & kHasChild; }
  void SetHasChild(bool has) { SetBit(kHasChild, has); }
  bool IsChecked() const { return m_flags & kChecked; }
  void SetCheck(bool check) { SetBit(kChecked, check); }
  bool IsSeparator() const { return m_flags & kSeparator; }
  void SetSeparator(bool separator) { SetBit(kSeparator, separator); }
  // A byte for the item's owner or a derived drawer; only the low 8 bits of
  // the value are kept.
  int GetMode() const { return static_cast<int>(m_flags >> kModeShift); }
  void SetMode(int mode) {
    m_flags = (m_flags & ~kModeMask) | (static_cast<uint32_t>(mode & 0xFF) << kModeShift);
  }
  uint32_t GetFlags() const { return m_flags; }

  // Null restores the default drawer. The drawer is not owned.
  void SetMenuDrawer(MenuDrawer* drawer) { m_drawer = drawer; }
  MenuDrawer* GetMenuDrawer() const { return m_drawer; }

  // State 0 normal, 1 hot, 2 open.
  void Draw(CDC* dc, const CRect& rect, int state) const;
  // The drawer's size; a separator is 0 wide and keeps the height.
  CSize GetFitSize() const;
  void trace() const {}

 private:
  static constexpr uint32_t kCommandMask = 0xFFFF;
  static constexpr uint32_t kHidden = 1u << 16;
  static constexpr uint32_t kDisabled = 1u << 17;
  static constexpr uint32_t kHasChild = 1u << 18;
  static constexpr uint32_t kChecked = 1u << 19;
  static constexpr uint32_t kSeparator = 1u << 20;
  static constexpr int kModeShift = 24;
  static constexpr uint32_t kModeMask = 0xFFu << kModeShift;

  void SetBit(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  MenuDrawer* m_drawer = nullptr;
  CString m_text;
  CString m_tip;
  uint32_t m_flags = 0;
};

using MenuNode = tree_node<MenuNodeData>;
