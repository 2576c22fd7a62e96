/*
 * Small value types that hold state and leave its enforcement to their users. Positions compare by
 * value and so can serve as keys in ordered containers. Column settings keep widths from going
 * negative and pack their switches into one word, while comments store permissions beside the
 * text.
 */
#pragma once
// The plain values a grid adapter keeps: a cell position, the settings of
// one column and the comment of one cell.
#include <cstdint>
#include <compare>

#include "platform/base/CString.h"

// A (row, column) pair ordered row first; it keys bookmarks, comments and
// find results.
struct RowCol {
  // Declared before col on purpose: the defaulted comparison follows declaration order, so (1, 9)
  // sorts before (2, 0).
  int32_t row = 0;
  int32_t col = 0;

  RowCol() = default;
  RowCol(int32_t r, int32_t c) : row(r), col(c) {}
  void SetRowCol(int32_t r, int32_t c) {
    row = r;
    col = c;
  }
  friend auto operator<=>(const RowCol& a, const RowCol& b) = default;
};

// Visibility and sizing are separate bits of m_flags, so each setter changes its own and keeps the
// other. A negative width is stored as 0 by both the constructor and SetDefaultWidth.
class GridColInfo {
 public:
  static constexpr uint32_t kVisible = 1;
  static constexpr uint32_t kSizeable = 2;

  GridColInfo() = default;
  GridColInfo(const CString& title, int width, bool visible, bool sizeable)
      : m_title(title), m_width(width < 0 ? 0 : width),
        m_flags((visible ? kVisible : 0) | (sizeable ? kSizeable : 0)) {}

  const CString& GetTitle() const { return m_title; }
  void SetTitle(const CString& title) { m_title = title; }
  int GetDefaultWidth() const { return m_width; }
  void SetDefaultWidth(int width) { m_width = width < 0 ? 0 : width; }
  bool IsVisible() const { return (m_flags & kVisible) != 0; }
  void SetVisible(bool on) { m_flags = on ? m_flags | kVisible : m_flags & ~kVisible; }
  bool IsSizeable() const { return (m_flags & kSizeable) != 0; }
  void SetSizeable(bool on) { m_flags = on ? m_flags | kSizeable : m_flags & ~kSizeable; }

 private:
  CString m_title;
  int32_t m_width = 60;
  uint32_t m_flags = kVisible | kSizeable;
};

// The two permissions are only stored: SetComment replaces the text even when editing is off, so
// callers must check IsEditable first.
class CellComment {
 public:
  CellComment() = default;
  CellComment(const CString& text, bool editable, bool deletable)
      : m_text(text), m_editable(editable), m_deletable(deletable) {}

  const CString& GetComment() const { return m_text; }
  void SetComment(const CString& text) { m_text = text; }
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool on) { m_editable = on; }
  bool IsDeleteable() const { return m_deletable; }
  void SetDeleteable(bool on) { m_deletable = on; }

 private:
  CString m_text;
  bool m_editable = true;
  bool m_deletable = true;
};
