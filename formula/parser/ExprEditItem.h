#pragma once
// One item of the formula editor: a piece of a formula of one item kind
// (ExprParser::GenerateValidString, GenerateEditItems), with the place the
// editor gives it.
#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"
#include "platform/mfc/CRect.h"

class CDC;

class ExprEditItem {
 public:
  // Kind 1 (error), text "?".
  ExprEditItem() = default;
  ExprEditItem(int kind, const CString& text) : kind(kind), text(text) {}
  ExprEditItem(const ExprEditItem&) = default;
  ExprEditItem& operator=(const ExprEditItem&) = default;
  virtual ~ExprEditItem() = default;

  // The width the editor gives the item: 16 for a parenthesis; for a date
  // its text's width in the formula font plus 6, at least 32; else 32.
  virtual int GetFitWidth() const;
  // Draws the item in rect on light grey, framed in red when selected, its
  // text centred and cut with an ellipsis in the item's colour.
  void Draw(CDC* dc, bool selected) const;
  // The editor's colour of an item kind.
  static COLORREF GetExprTextColor(int kind);

  int kind = 1;
  CString text = u"?";
  CRect rect;  // set by the editor
};
