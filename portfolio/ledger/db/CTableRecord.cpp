/*
 * Fills the four system-table records from one row's texts, purely by position. Each FromValues
 * checks the count, then assigns every field of its record, so nothing of an earlier row survives
 * a successful read. A wrong count returns before the first assignment and leaves the old
 * contents, so callers go by the answer and not by IsEmpty.
 */
#include "portfolio/ledger/db/CTableRecord.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

int ToInt(const CString& text) { return ParseDecimalLong(text.View()); }
double ToDouble(const CString& text) { return ParseDouble(text.View()); }

}  // namespace

void CSysAccountTabRec::Clear() { *this = CSysAccountTabRec(); }

bool CSysAccountTabRec::FromValues(const std::vector<CString>& values) {
  if (values.size() != kValueCount) return false;
  account = values[0];
  type = ToInt(values[1]);
  detailKey = values[2];
  eventKey = values[3];
  settingKey = values[4];
  createTime = values[5];
  creator = values[6];
  // Relies on createTime having been read from values[5] just above.
  modifyTime = values[7].IsEmpty() ? createTime : values[7];
  lastVisitor = values[8];
  lastVisitTime = values[9];
  return !IsEmpty();
}

void CSysAccountDetailTabRec::Clear() { *this = CSysAccountDetailTabRec(); }

bool CSysAccountDetailTabRec::FromValues(const std::vector<CString>& values) {
  if (values.size() != kValueCount) return false;
  key = values[0];
  // The indexes are the only link between a text and its field: a changed column order has to be
  // followed here, since swapped amounts would still parse.
  totalCash = ToDouble(values[1]);
  usableCash = ToDouble(values[2]);
  stockValue = ToDouble(values[3]);
  cashInterest = ToDouble(values[4]);
  assetShares = ToDouble(values[5]);
  investItems = values[6];
  hisOutline = values[7];
  hisDetail = values[8];
  // False for an empty key, though the other fields have been filled by then.
  return !IsEmpty();
}

void CSysAssetEventTabRec::Clear() { *this = CSysAssetEventTabRec(); }

bool CSysAssetEventTabRec::FromValues(const std::vector<CString>& values) {
  if (values.size() != kValueCount) return false;
  key = values[0];
  fund = values[1];
  trade = values[2];
  interestToCash = values[3];
  bonus = values[4];
  right = values[5];
  assetState = values[6];
  return !IsEmpty();
}

void CSysSettingTabRec::Clear() { *this = CSysSettingTabRec(); }

bool CSysSettingTabRec::FromValues(const std::vector<CString>& values) {
  if (values.size() != kValueCount) return false;
  key = values[0];
  mainSetting = values[1];
  interestRate = values[2];
  interestPay = values[3];
  chargeRate = values[4];
  return !IsEmpty();
}

}  // namespace Qn::AM::GL
