#pragma once
// ParamEditIntegerWithUpDown (type 103): an integer edit with a spin button
// on its right edge that steps the number within LOWER to UPPER. A script
// line without the limits leaves the full 32-bit range and is written back
// without them.
#include <memory>

#include "parampanel/param/ParamEditInteger.h"
#include "platform/mfc/CSpinButtonCtrl.h"

class ParamEditIntegerWithUpDown : public ParamEditInteger {
  DECLARE_DYNCREATE(ParamEditIntegerWithUpDown)

 public:
  static constexpr UINT kSpinId = 4098;

  // The range 0 to 1024.
  ParamEditIntegerWithUpDown();
  // Also reads "LOWER" and "UPPER"; absent limits stay INT_MIN and INT_MAX.
  explicit ParamEditIntegerWithUpDown(const CString& script);

  // The smaller number is the lower limit.
  void SetRange(int32_t a, int32_t b);
  int32_t GetLower() const { return m_lower; }
  int32_t GetUpper() const { return m_upper; }

  // The range of an existing spin button is not sent again.
  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadRange(const CString& script);

  std::unique_ptr<CSpinButtonCtrl> m_spin;
  int32_t m_lower;
  int32_t m_upper;
};
