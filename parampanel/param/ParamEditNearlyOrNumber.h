#pragma once
// ParamEditNearlyOrNumber (type 108): the latest occurrence ("最近一次",
// value 0) or the n-th ("指定次数", value n, stepped from 1 to 50). Made only
// from the built-in pages' lines: it writes no script line and offers no
// property lines.
#include <cstdint>

#include "parampanel/param/NumberEdit.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CSpinButtonCtrl.h"

class ParamEditNearlyOrNumber : public ParamControlBase {
  DECLARE_DYNCREATE(ParamEditNearlyOrNumber)

 public:
  static constexpr UINT kLatestRadioId = 4099;
  static constexpr UINT kCountRadioId = 4100;
  static constexpr UINT kNumberEditId = 4101;
  static constexpr UINT kSpinId = 4102;

  // The latest occurrence (count 0).
  ParamEditNearlyOrNumber();
  // The count is VALUE read as an integer (0 without one).
  explicit ParamEditNearlyOrNumber(const CString& script);

  int32_t GetNumber() const { return m_count; }
  // The parent hears of a changed count.
  void SetNumber(int32_t n);
  // The count from the radio buttons: the edit box's number with "指定次数"
  // checked (the box enabled), else 0 (the box disabled).
  void SetState();

  void ModifyByScript(const CString&, bool) override {}
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString&, bool) const override {}
  void ToGenerateScript(CString&, bool) const override {}

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateWidgets();
  void StoreCount(int32_t count);
  // The count, or 1 for the latest, in the edit box.
  void ShowCount();
  void OnCommand(UINT id, UINT code);

  int32_t m_count = 0;
  CButton m_latestRadio;
  CButton m_countRadio;
  NumberEdit m_numberEdit{NumberEdit::kInteger};
  CSpinButtonCtrl m_spin;
};
