// A security's information items: the items of its file and those added
// while the program runs, their dates and the pages of the information server.
#include <cstring>

#include "data/datafile/DataFileKinds.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

constexpr tag_DataFile_type kFileItems{16};
constexpr tag_DataFile_type kItemDates{15};

}  // namespace

// The total spans both sources, and GetSecurityCookiesByIndex numbers the items in the same way:
// those of the file first, then the added ones.
int Security::GetSecurityCookiesCount() { return GetDataCount(kFileItems) + GetDataCount(kAddedItems); }

int Security::GetCurSecurityCookies() { return GetDataCount(kAddedItems); }

bool Security::GetSecurityCookiesByIndex(int index, SecurityCookies& item) {
  const int inFile = GetDataCount(kFileItems);
  if (index < 0)
    return false;
  // Indexes past the file's items continue into the added ones. With 5 items in the file, index 5
  // becomes added item 0 and index 7 added item 2.
  if (index >= inFile)
    return GetCurSecurityCookiesByIndex(index - inFile, item);
  auto* file = static_cast<SecurityDataFileOf<16>*>(GetDataPointer(kFileItems, true));
  const SecurityCookies* record = file ? file->GetDataByIndex(index) : nullptr;
  if (!record)
    return false;
  // The caller gets a copy of the record; on the failing paths above, its item is not written
  // here.
  std::memcpy(&item, record, sizeof item);
  return true;
}

bool Security::GetCurSecurityCookiesByIndex(int index, SecurityCookies& item) {
  auto* added = static_cast<SecurityDataFileOf<17>*>(GetDataPointer(kAddedItems, true));
  const SecurityCookies* record = added ? added->GetAt(index) : nullptr;
  if (!record)
    return false;
  std::memcpy(&item, record, sizeof item);
  return true;
}

bool Security::AddSecurityCookies(SecurityCookies* items, int n) {
  if (!items || n < 1)
    return false;
  auto* added = static_cast<SecurityDataFileOf<17>*>(GetDataPointer(kAddedItems, true));
  return added && added->AddRange(n, items);
}

// Resets the file's kind alone; the call does not name the kind of the added items.
void Security::ResetSecurityCookies() { Reset(kFileItems); }

// A date counts if the date list holds it, shown by an index of zero or more. Added items are
// checked separately and make the server's current date count too.
bool Security::IsSecurityCookiesDate(int date) {
  if (GetDataIntValue(kItemDates, date, DataFileReturn_IndexById) >= 0)
    return true;
  return date == GetServerCurDate() && GetCurSecurityCookies() > 0;
}

// Builds the page address. Date 20240315 with id 77 gives the base followed by
// "2024/03/2024031577.htm"; a date of -1 gives the base followed by "77.htm". The base is joined
// without a separator, and an empty base gives an empty result.
CString Security::GetSecurityInfoById(int infoId, int date) {
  const CString base = Core::UserInfo::SysInfo()->GetServerAddr(u"Info", u"info_server");
  if (base.IsEmpty())
    return {};
  if (date == -1)
    return FormatString(u"%s%d.htm", base, infoId);
  return FormatString(u"%s%d/%02d/%d%d.htm", base, date / 10000, date / 100 % 100, date, infoId);
}

CString Security::GetSecurityCookiesFileByIndex(int index) {
  SecurityCookies item{};
  return GetSecurityCookiesByIndex(index, item) ? GetSecurityInfoById(item.itemId, item.date) : CString();
}

}  // namespace Qn::Data
