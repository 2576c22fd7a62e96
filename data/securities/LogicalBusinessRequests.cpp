// The current-quote request of a list of securities.
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityDataMem.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

constexpr int32_t kReferenceIndex = 4000208;
// Code table 33 maps a fund to its indicative-NAV entry.
constexpr int kIopvTable = 33;

}  // namespace

CString LogicalBusiness::SecuritysTradeDataRequest(const std::vector<int>& ids, int limit) {
  if (ids.empty() || static_cast<int64_t>(ids.size()) > limit || !gpSecurityDataMem)
    return CString();
  Security* reference = gpSecurityDataMem->FindSecurity(kReferenceIndex);
  const int32_t market = reference ? reference->GetInnerBourseId() : 0;
  if (market <= 0)
    return CString();
  CString server = Core::UserInfo::SysInfo()->GetServerAddr(u"HQ", FormatString(u"%d", market));
  server.MakeLower();
  const int query = server.Find(u'?');
  if (query < 0)
    return CString();
  CString codes;
  for (const int id : ids) {
    Security* security = gpSecurityDataMem->FindSecurity(id);
    if (!security)
      continue;
    if (!codes.IsEmpty())
      codes += u"|";
    codes += security->GetCode(true);
    const int iopv = TypeMapManage::GetInstance()->GetValueByIDITI(kIopvTable, id);
    if (Security* entry = iopv == INT_MIN ? nullptr : gpSecurityDataMem->FindSecurity(iopv))
      codes += u"|" + entry->GetCode(true);
  }
  if (codes.IsEmpty())
    return CString();
  return FormatString(u"%s?t=customReals&c=", server.Left(query)) + codes;
}

}  // namespace Qn::Data
