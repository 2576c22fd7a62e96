/*
 * Gives a tree control its pictures and a title band cut from the top of its window. The
 * constructor makes the image list before there is a window; a message the control posts to itself
 * attaches it later. WM_NCCALCSIZE takes the band's height from the client area and WM_NCPAINT
 * fills it, both under m_hasHeader.
 */
#include "parampanel/picker/PickerTreeCtrl.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/common/HeaderBand.h"
#include "parampanel/picker/PickerBitmaps.h"

IMPLEMENT_DYNAMIC(PickerTreeCtrl, CTreeCtrl)

PickerTreeCtrl::PickerTreeCtrl(const char16_t* title) : m_title(title) {
  // A list that could not be filled is dropped: the tree then shows no pictures.
  if (!CreatePickerImageList(m_images) && m_images.m_hImageList) m_images.DeleteImageList();
}

void PickerTreeCtrl::PreSubclassWindow() {
  PostMessage(kAttachImages);
  CTreeCtrl::PreSubclassWindow();
}

LRESULT PickerTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      PostMessage(kAttachImages);
      return result;
    }
    case kAttachImages:
      // Creation can post the message twice, from PreSubclassWindow and from WM_CREATE; the flag
      // lets only the first one act.
      if (m_imagesPending) {
        m_imagesPending = false;
        SetImageList(m_images.m_hImageList ? &m_images : nullptr, TVSIL_NORMAL);
        Invalidate(FALSE);
      }
      break;
    case WM_NCCALCSIZE: {
      // The base works out the client area first; a top of 0 then becomes 20.
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      // Both forms of the message hold the proposed client rectangle first.
      if (m_hasHeader) reinterpret_cast<RECT*>(lParam)->top += m_headerHeight;
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      if (!m_hasHeader) return result;
      const char16_t* title = m_title;
      PaintHeaderBand(*this, kCalcPanelColor,
                      [title](CDC* dc, const CRect& band) { DrawHeaderTitle(dc, band, kCalcPanelColor, title); });
      return 1;
    }
    default:
      break;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}
