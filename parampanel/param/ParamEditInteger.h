#pragma once
// ParamEditInteger (type 102): an edit box that takes only integers, with an
// optional unit label behind it; its value is the integer in decimal, "0"
// when the script gives none. The base of the spin-button and decimal edits.
#include <memory>

#include "parampanel/param/ParamEditString.h"
#include "platform/mfc/CStatic.h"

class ParamEditInteger : public ParamEditString {
  DECLARE_DYNCREATE(ParamEditInteger)

 public:
  static constexpr UINT kUnitId = 4100;

  ParamEditInteger();
  // Also reads "UNITTEXT" and "UNITWIDTH"; an empty value becomes "0".
  explicit ParamEditInteger(const CString& script);

  using ParamEditString::GetValue;
  // The value text read as a decimal integer (0 when it starts with none).
  void GetValue(int32_t& value) const;
  // An equal integer changes nothing; otherwise as ParamEditString::SetValue.
  void SetValue(int32_t value);
  void SetUnitText(const CString& text);
  // Relayout follows (posted). The name is the one callers use.
  void SetUintWidth(int32_t width);

  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  void _OnEditChange() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::unique_ptr<CStatic> m_unit;
  CString m_unitText;
  int32_t m_unitWidth = 0;  // 0 shows no label

 private:
  void ReadUnitKeys(const CString& script);
};
