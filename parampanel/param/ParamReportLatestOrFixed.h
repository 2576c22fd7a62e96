#pragma once
// ParamReportSpecial (type 403): 最新一期 or a year and a period of it;
// "USING" limits the periods of the year, by default all six.
#include "parampanel/param/ParamReportBase.h"

class ParamReportSpecial : public ParamReportBase {
  DECLARE_DYNCREATE(ParamReportSpecial)

 public:
  // The four reports as the periods of the year.
  ParamReportSpecial();
  explicit ParamReportSpecial(const CString& script);

  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  int32_t _SingleRelativeCode() const override;
};
