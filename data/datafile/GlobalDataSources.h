#pragma once
// Where each global slot's object is loaded from (Security::LoadGlobalData
// loads it): a file of the System folder (with or without the 20-byte head),
// or an ex-file whose folder and file numbers are fixed or named by keys of
// section "exfiles" of "data_exfile.ini" in the System folder (a missing key
// reads as 0). Slots without an entry load nothing.
#include <cstdint>

#include "data/status/DataStatus.h"

namespace Qn::Data {

struct GlobalDataSource {
  int32_t kind;
  const char16_t* systemFile;  // "name" of the System folder; null for an ex-file
  bool hasHead;
  const char16_t* folderKey;   // null: `folder` is fixed
  int32_t folder;
  const char16_t* fileKey;     // null: `file` is fixed
  int32_t file;
};

inline constexpr GlobalDataSource kGlobalDataSources[] = {
    {0, nullptr, true, nullptr, 30007, nullptr, 30007002},
    {1, u"007_BasicInfoNew.dat", true, nullptr, 0, nullptr, 0},
    {2, nullptr, true, u"dir_30007", 0, u"stock_new_info", 0},
    {3, nullptr, true, u"dir_30007", 0, u"fund_new_info", 0},
    {4, nullptr, true, u"dir_30007", 0, u"bond_new_info", 0},
    {5, nullptr, true, u"dir_30007", 0, u"institution_new_info", 0},
    {6, nullptr, true, u"dir_30007", 0, u"warrant_basic_info", 0},
    {7, u"IndexSearch.dat", false, nullptr, 0, nullptr, 0},
    {9, u"Stop_halt.dat", false, nullptr, 0, nullptr, 0},
    {11, nullptr, true, u"dir_30007", 0, u"security_latest_date", 0},
    {12, nullptr, true, nullptr, 30007, nullptr, 30127},
    {13, nullptr, true, u"fund_issue_Info", 0, u"fund_close_issue_info", 0},
    {14, nullptr, true, u"fund_issue_Info", 0, u"fund_open_issue_info", 0},
};

// The entry of the kind; null when it has none.
const GlobalDataSource* GlobalDataSourceOf(tag_GlobalData_type kind);
// The Windows path of a System folder file.
CString SystemDataFile(const char16_t* name);

}  // namespace Qn::Data
