#pragma once
// ParamEditDoubleSelRatio (type 105): a decimal typed in a chosen order of
// magnitude: an edit box and, behind it, a list of the magnitudes (one, 千,
// 万, 百万, 亿) each followed by the unit text. Its value is the edit box's
// text, the number in the chosen magnitude; choosing another magnitude
// rewrites the number so that the amount stays the same.
#include <memory>

#include "parampanel/param/ParamEditString.h"
#include "platform/mfc/CComboBox.h"

class ParamEditDoubleSelRatio : public ParamEditString {
  DECLARE_DYNCREATE(ParamEditDoubleSelRatio)

 public:
  static constexpr UINT kMagnitudeListId = 4098;

  ParamEditDoubleSelRatio();
  // Also reads "UNITTEXT" and "CURRATIO" (the index of the magnitude).
  explicit ParamEditDoubleSelRatio(const CString& script);

  // Refills the magnitude list.
  void SetUnitText(const CString& text);
  int32_t GetCurRatio() const { return m_curRatio; }

  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  // The common keys without the value, the class's keys, then with withValue
  // the number as "%f".
  void ToScriptString(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadKeys(const CString& script);
  void FillMagnitudes();
  void OnMagnitudeChange();

  std::unique_ptr<CComboBox> m_magnitudes;
  CString m_unitText;
  int32_t m_curRatio = 0;  // index into the magnitude list, 0 to 4
};
