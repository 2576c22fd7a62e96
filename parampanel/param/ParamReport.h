#pragma once
// ParamReport (type 401): a relative report period (最新一期, 去年年报, ...)
// or a year and a period of it. "USING" limits both the relative periods
// and the periods of the year; without it the periods are the four reports
// or, with "SINGLEPERIOD", the four single quarters. The designer edits
// "USING" as a mask of the relative periods, bit code - 1 for each.
#include <set>

#include "parampanel/param/ParamReportBase.h"

class ParamReport : public ParamReportBase {
  DECLARE_DYNCREATE(ParamReport)

 public:
  ParamReport();
  // The codes in use; the report code is the smallest of them, or 1.
  explicit ParamReport(const std::set<int32_t>& codes);
  // Also reads "SINGLEPERIOD".
  explicit ParamReport(const CString& script);

  bool IsSinglePeriod() const { return m_singlePeriod; }

  // "USING" is read as the designer's mask; "SINGLEPERIOD" also chooses the
  // periods of the year anew (the list follows at the next creation).
  void ModifyByScript(const CString& script, bool relayout) override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  int32_t _SingleRelativeCode() const override;

 private:
  void SetPeriodsOfYear();

  bool m_singlePeriod = false;
};
