// The function-data facade's sales-agency and institution lookups: an
// ex-file of {security id, institution id} records grouped by security.
#include "data/datafile/DataFileNormal.h"
#include "data/dictionary/CodeTableRecords.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/status/DataStatus.h"
#include "driver/engine/FileHeads.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// DataFileListITI read as {security id, institution id}.
using AgencyFile = DataFileNormal<blk_QnExFile_FileHead, DataFileListITI>;

// Loads the file the keys name, the last record of a security indexed; false when it cannot be loaded.
bool LoadAgencyFile(AgencyFile& file, const CString& fileKey, const CString& itemKey) {
  const CString folder = Core::SystemPath::GetInstance()->GetSystemDataPath();
  const int fileId = DataStatus::GetExFileIdFromIni(folder, fileKey);
  const int itemId = DataStatus::GetExFileIdFromIni(folder, itemKey);
  file.lastKeyWins = true;
  file.invalidIndexPolicy = Invalid_Index_None;
  return file.Load(true, true, itemId, fileId);
}

}  // namespace

bool FunctionDataManager::GetSecurityBySaleAgency(int agencyId, std::vector<int>& out) {
  return GetSecurityByInstitution(u"dir_30007", u"sale_agency", agencyId, out);
}

bool FunctionDataManager::GetSecurityByInstitution(CString fileKey, CString itemKey, int institutionId,
                                                   std::vector<int>& out) {
  out.clear();
  AgencyFile file;
  LoadAgencyFile(file, fileKey, itemKey);
  for (int32_t i = 0; i < file.count; ++i)
    if (file.records[i].value == institutionId) out.push_back(file.records[i].id);
  return true;
}

bool FunctionDataManager::GetInstitutionBySecurity(CString fileKey, CString itemKey, int securityId,
                                                   std::vector<int>& out) {
  out.clear();
  AgencyFile file;
  LoadAgencyFile(file, fileKey, itemKey);
  for (int32_t i = file.loaded ? file.GetIndexByID(securityId) : -1; i >= 0 && file.records[i].id == securityId; --i)
    out.push_back(file.records[i].value);
  return true;
}

}  // namespace Qn::Data
