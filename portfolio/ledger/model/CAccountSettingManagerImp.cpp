/*
 * Tests stamps against a cut-off: with server date 20240311, a stamp passes when earlier than
 * 15:00:00 on 10 March.
 */
#include "portfolio/ledger/model/CAccountSettingManagerImp.h"

#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

bool CAccountSettingManagerImp::IsBeforeLastCutoff(const CString& stamp) {
  CQnAMDateTime cutoff(GetServerDate(), 150000);
  cutoff.AddSeconds(-86400);
  return CQnAMDateTime(stamp) < cutoff;
}

}  // namespace Qn::AM::LC
