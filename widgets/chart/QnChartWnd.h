#pragma once
// The window a chart tree shows in: the tree takes the client rectangle, is
// rendered into one cached picture, and paints come from that picture.
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

class ChartContainer;

class QnChartWnd : public CWnd {
  DECLARE_DYNAMIC(QnChartWnd)

 public:
  QnChartWnd() = default;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Rebuilds the picture of the whole client area (none when it is empty).
  void _CreateBmp();

  // Created, set and deleted by the deriving window.
  ChartContainer* m_root = nullptr;

 private:
  CBitmap m_picture;
  CRect m_clientRect;
};
