/*
 * Narrows the shared report control to one relative period, shown as the caption of row 1, beside
 * the fixed periods.
 */
#include "parampanel/param/ParamReportLatestOrFixed.h"

#include "parampanel/param/CalcConstants.h"

namespace {

constexpr int32_t kReportSpecialLatest = 1;  // 最新一期

}  // namespace

IMPLEMENT_DYNCREATE(ParamReportSpecial, ParamReportBase)

ParamReportSpecial::ParamReportSpecial() { m_id = 403; }

ParamReportSpecial::ParamReportSpecial(const CString& script) : ParamReportBase(script) {
  m_id = 403;
  // Relies on the base constructor having read "USING"; with no codes the whole table passes.
  SetPeriods(WordsInUse(kCalcAllPeriods));
}

int32_t ParamReportSpecial::_SingleRelativeCode() const { return kReportSpecialLatest; }

void ParamReportSpecial::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  out += u"\n";
}
