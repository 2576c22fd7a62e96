#pragma once
// HeaderListBox: the base of the calculation windows' owner-drawn lists of
// fixed-height entries (the condition list, the drag lists). It shows a
// header band in its non-client area, above the client area and separated
// from it by a two-pixel sunken line, which a derived class draws in
// _DrawHeader; it keeps the entry height and applies it once the window
// exists (message 1025, posted to itself when it is created or subclassed);
// and it lends its derived classes the pieces their painting shares. It
// must be created with LBS_OWNERDRAWFIXED, and its parent must be a CWnd,
// which reflects the drawing requests to it.
#include <cstdint>

#include "parampanel/common/HeaderBand.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CRect.h"

class CDC;

class HeaderListBox : public CListBox {
  DECLARE_DYNAMIC(HeaderListBox)

 public:
  // Posted to itself on creation: applies the entry height once.
  static constexpr UINT kDeferredInit = 1025;
  // The panel colour of the header band and of number strips.
  static constexpr COLORREF kPanelColor = RGB(212, 208, 200);

  // On a live window a change sets the list's entry height, runs the size
  // handling (restored, 0 x 0) and repaints.
  void SetDefaultHeight(int height);
  int GetDefaultHeight() const { return m_itemHeight; }
  // On a live window a change lays the frame out again and repaints.
  void SetHeaderHeight(int height);
  int GetHeaderHeight() const { return m_headerHeight; }
  // On a live window a change lays the frame out again.
  void SetHasHeader(bool has);
  bool HasHeader() const { return m_hasHeader; }

 protected:
  explicit HeaderListBox(int itemHeight);

  void PreSubclassWindow() override;
  // The header's non-client room and painting, the client rectangle on
  // every size change, and the deferred initialisation.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The band above the sunken line, in window coordinates.
  virtual void _DrawHeader(CDC* dc, const CRect& rect) = 0;

  // A push button drawn in an entry, its caption centred in RGB(15, 0, 0).
  static void DrawItemButton(CDC* dc, const CRect& rect, const CString& caption);
  // With a vertical scroll bar, fills the client area below the entries
  // (counted from the top index) with `color`.
  void EraseBelowItems(CDC* dc, COLORREF color) const;
  // Lets the list box draw its entries (through DrawItem) into dc, leaving
  // the area below the last entry as it was.
  void PaintItems(CDC* dc);

  CRect m_clientRect;  // refreshed on every size change
  int32_t m_itemHeight;
  int32_t m_headerHeight = 20;
  bool m_hasHeader = true;
  bool m_initPending = true;

  // Lays the frame out again, so the header band is repainted.
  void RecalcFrame();

 private:
  void OnDeferredInit();
};
