#pragma once
// ParamEditDouble (type 104): an edit box that takes decimal numbers. Its
// value is written with free decimals, the point kept ("3." for 3, "0.25"),
// as the calculation reads it. RATIO is the factor from the value to what
// the edit box shows: the box shows value × RATIO, and a typed number is
// divided by RATIO to give the value; script lines and GetValue/SetValue
// carry the value itself. A RATIO below 0.00001 counts as 1.
#include "parampanel/param/ParamEditInteger.h"

class ParamEditDouble : public ParamEditInteger {
  DECLARE_DYNCREATE(ParamEditDouble)

 public:
  ParamEditDouble();
  // Also reads "RATIO"; the value is rewritten with free decimals.
  explicit ParamEditDouble(const CString& script);

  using ParamEditInteger::GetValue;
  void GetValue(double& value) const;
  // A number within 0.0001 of the value changes nothing.
  void SetValue(double value);
  void SetRatio(double ratio);
  double GetRatio() const { return m_ratio; }

  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _OnEditChange() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadRatio(const CString& script);
  CString ShownText() const;

  double m_ratio = 1.0;
};
