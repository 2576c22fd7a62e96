/*
 * Adds to the shared report control a switch between ordinary reports and single quarters, and the
 * designer's script for it. The codes in m_using narrow both rows when the control is built from a
 * script, while SetPeriodsOfYear picks the year's periods by m_singlePeriod alone.
 */
#include "parampanel/param/ParamReport.h"

#include "parampanel/param/CalcConstants.h"

namespace {

// The designer's mask holds a bit for each relative period.
constexpr int32_t kReportRelativeCount = static_cast<int32_t>(kCalcSpecialPeriods.size());

}  // namespace

IMPLEMENT_DYNCREATE(ParamReport, ParamReportBase)

ParamReport::ParamReport() { m_id = 401; }

ParamReport::ParamReport(const std::set<int32_t>& codes) {
  m_id = 401;
  m_using = codes;
  StoreReport(FirstCodeInUse());
}

ParamReport::ParamReport(const CString& script) : ParamReportBase(script) {
  m_id = 401;
  // Must be read before the periods are chosen, because SetPeriodsOfYear depends on it.
  ParseBool(script, u"SINGLEPERIOD", m_singlePeriod);
  if (m_using.empty()) SetPeriodsOfYear();
  else SetPeriods(WordsInUse(kCalcAllPeriods));
}

void ParamReport::SetPeriodsOfYear() {
  SetPeriods(CalcYearPeriods(m_singlePeriod));
}

int32_t ParamReport::_SingleRelativeCode() const {
  if (m_using.size() != 1) return 0;
  const int32_t code = *m_using.begin();
  // A sole code that is no relative period gives 0, so row 1 gets a list and no caption.
  return FindParamWord(kCalcSpecialPeriods, code) ? code : 0;
}

void ParamReport::ModifyByScript(const CString& script, bool relayout) {
  ParamReportBase::ModifyByScript(script, false);
  int32_t mask = 0;
  if (ParseInt(script, u"USING", mask)) {
    m_using.clear();
    // Bit 0 stands for code 1: a mask of 5 has bits 0 and 2 and gives codes 1 and 3. A mask of 0
    // leaves no code in use, which WordsInUse takes as no limit.
    for (int32_t bit = 0; bit < kReportRelativeCount; ++bit)
      if (static_cast<uint32_t>(mask) & (1u << bit)) m_using.insert(bit + 1);
  }
  if (ParseBool(script, u"SINGLEPERIOD", m_singlePeriod)) SetPeriodsOfYear();
  if (relayout) _Relayout();
}

void ParamReport::ToScriptString(CString& out, bool withValue) const {
  ParamReportBase::ToScriptString(out, withValue);
  out.AppendFormat(u"|SINGLEPERIOD=%d", m_singlePeriod ? 1 : 0);
}

void ParamReport::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  out += kCalcSinglePeriodDesignerLine;
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_singlePeriod ? 1 : 0);
  out += u"\n302|TITLE=\"特殊报告期\"仅使用以下内容|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=0|BOXFLAGS=15|BORDERFLAGS=15"
         u"|ANCHORTOP=0|VARNAME=USING|ROWCOUNT=4|ITEMS=";
  for (const ParamWord& period : kCalcSpecialPeriods) out += CString(period.text) + u",";
  if (!withValue) return;
  // Only codes 1 to 32 have a bit.
  uint32_t mask = 0;
  // The reverse of ModifyByScript: codes 1 and 3 give 1 + 4 = 5.
  for (const int32_t code : m_using)
    if (code >= 1 && code <= 32) mask |= 1u << (code - 1);
  out.AppendFormat(u"|VALUE=%d", static_cast<int32_t>(mask));
}
