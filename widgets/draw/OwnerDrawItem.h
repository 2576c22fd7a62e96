#pragma once
// Small clickable areas that a window painting its own caption or menu strip
// lays out: 3-D buttons, the caption's close, minimise and maximise/restore
// buttons, menu-strip items in three looks, a flat button and a button with
// a drop-down arrow. Each knows its rectangle (owner client coordinates),
// draws itself in a state (0 normal, 1 current, 2 current and pressed) and
// answers hits. Every Draw leaves the DC's font, text colour and mode as it
// found them. OwnerDrawItemGroup keeps a row of them.
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;
class CWnd;

class OwnerDrawItem {
 public:
  virtual ~OwnerDrawItem() = default;
  // In the rectangle; the code is left as it was.
  virtual bool HitTest(CPoint point, UINT& code) const;
  virtual void Draw(CDC*, int) {}
  virtual CSize GetFitSize() const { return CSize(0, 0); }
  virtual bool WindowProc(CWnd*, UINT, UINT, long) { return false; }

  CRect m_rect;
  int m_state = 0;  // written by the group
};

class OwnerDrawButton : public OwnerDrawItem {
 public:
  void Draw(CDC* dc, int state) override;
  int m_value = 0;  // the owner's own
};

class OwnerDrawCloseButton : public OwnerDrawButton {
 public:
  void Draw(CDC* dc, int state) override;
};

class OwnerDrawMinButton : public OwnerDrawButton {
 public:
  void Draw(CDC* dc, int state) override;
};

class OwnerDrawMaxButton : public OwnerDrawButton {
 public:
  void Draw(CDC* dc, int state) override;
  bool m_maximize = true;  // false draws the restore glyph
};

class OwnerDrawMenuItem : public OwnerDrawButton {
 public:
  void Draw(CDC* dc, int state) override;
  // The text in the bold font.
  CSize GetFitSize() const override;
  CString m_text;
  bool m_active = false;  // the derived looks draw it bold on a white face
};

// The tab look.
class OwnerDrawMenuItem_1 : public OwnerDrawMenuItem {
 public:
  void Draw(CDC* dc, int state) override;
};

// The flat look.
class OwnerDrawMenuItem_2 : public OwnerDrawMenuItem {
 public:
  void Draw(CDC* dc, int state) override;
};

class OwnerDrawFloatButton : public OwnerDrawButton {
 public:
  OwnerDrawFloatButton() = default;
  explicit OwnerDrawFloatButton(const CString& text) : m_text(text) {}
  void Draw(CDC* dc, int state) override;
  CString m_text;
};

class OwnerDrawDropdownButton : public OwnerDrawButton {
 public:
  static constexpr int nDropdownButtonWidth = 13;
  struct MenuEntry {
    CString text;
    UINT id = 0;
  };

  // Code 1 on the text part, 2 on the arrow part (the right 13 pixels), 0 outside.
  bool HitTest(CPoint point, UINT& code) const override;
  void Draw(CDC* dc, int state) override;
  // Shows the entries as a native pop-up menu right-aligned under the
  // button; the owner receives the chosen command. Nothing without an owner
  // window or entries.
  virtual void PopMenu(CWnd* owner);

  CString m_text;
  std::vector<MenuEntry> m_entries;
};
