#pragma once
// What the distribution and corporate-action events share: the state record
// of an event that may find its holding gone, and the bonus-table row stored
// at the first free second.
#include "platform/base/CString.h"

namespace Qn::AM::GL {
struct CBonusTabRow;
}  // namespace Qn::AM::GL

namespace Qn::AM::LC {

class CAssetDetails;

// The account-state record of an event on a holding, stamped (date, time),
// or the first second after it that holds no other security's record (at
// most 60 moves). With `found` clear only the security's record there is
// deleted (true); otherwise the record is written from the holding. False without an
// account or its asset-state table, when the holding is missing or the
// insert fails.
bool WriteFoundEventState(CAssetDetails* details, bool found, int securityId, int date, int time, int type,
                          double profit, const CString& remark);

// Stores the row in the account's table for `type` at the first free second
// from (date, time) (at most 10 moves), moved on `daysOn` whole days; the
// row's date becomes the stamp stored. False without the table or when the
// insert fails.
bool InsertBonusRowAtFreeStamp(const CAssetDetails* details, int type, GL::CBonusTabRow& row, int date, int time,
                               int daysOn = 0);

}  // namespace Qn::AM::LC
