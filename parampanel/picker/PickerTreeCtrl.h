#pragma once
// PickerTreeCtrl: what the picker trees share. The image list of bitmap 5000
// is made with the object and attached once the window exists (message 1025,
// posted to itself when the window is created or subclassed); an optional
// header band with the tree's title lies above the client area, in the
// non-client area.
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CTreeCtrl.h"

class PickerTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(PickerTreeCtrl)

 public:
  // Posted to itself: attaches the image list once.
  static constexpr UINT kAttachImages = 1025;

  ~PickerTreeCtrl() override = default;

  // Takes effect for a window made afterwards.
  void SetHasHeader(bool has) { m_hasHeader = has; }
  bool HasHeader() const { return m_hasHeader; }
  int GetHeaderHeight() const { return m_headerHeight; }
  bool IsImageListPending() const { return m_imagesPending; }
  CImageList& Images() { return m_images; }

 protected:
  explicit PickerTreeCtrl(const char16_t* title);

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const char16_t* m_title;
  bool m_imagesPending = true;
  bool m_hasHeader = true;
  int m_headerHeight = 20;
  CImageList m_images;
};
