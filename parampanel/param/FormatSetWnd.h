#pragma once
// FormatSetWnd: the strip in which the user picks how a real-valued column
// is shown, its magnitude (none, 千, 万, 百万 or 亿 before the indicator's
// unit) and its decimals (0 to 5). The result is a format word, magnitude
// code in the high 16 bits and decimals in the low 16 bits, the layout of a
// parameter set's format word; the owner copies it into the set when the
// strip tells it of a change (WM_PARAM_DATA_CHANGED, wParam 4, lParam 0).
#include <cstdint>
#include <memory>

#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CWnd.h"

class Ind_Param;

class FormatSetWnd : public CWnd {
  DECLARE_DYNAMIC(FormatSetWnd)

 public:
  static constexpr UINT kMagnitudeListId = 4097;
  static constexpr UINT kDecimalsListId = 4098;
  // The wParam of the change notice.
  static constexpr WPARAM kFormatChanged = 4;

  FormatSetWnd();
  ~FormatSetWnd() override;

  // Keeps the set (not owned) and shows its stored format, or the
  // indicator's default one when the set has none. A set without a
  // real-valued indicator, or a strip without its lists, leaves the lists
  // and the format word as they are.
  void SetParam(Ind_Param* param);
  Ind_Param* GetParam() const { return m_param; }
  int32_t GetFormatWord() const { return m_formatWord; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateLists();
  void Layout();
  void Paint();
  void OnUserChange();

  CString m_title;
  Ind_Param* m_param = nullptr;
  std::unique_ptr<CComboBox> m_magnitudes;
  std::unique_ptr<CComboBox> m_decimals;
  COLORREF m_backColor = RGB(212, 208, 200);
  bool m_refreshing = false;  // set while SetParam fills the lists
  int32_t m_formatWord = 0;
};
