/*
 * Hands requests to the update service that owns the file family and returns its path or bytes and
 * its status. For the XML, table and intraday calls it adds one rule: a path of 260 characters or
 * more is not passed on. The string calls then answer empty, while the intraday calls answer 0
 * and, where there is a status, ask for a retry. Calls for files without a service give fixed
 * empty answers.
 */
#include "driver/engine/ClientDataEngine.h"

#include "driver/engine/CheckStatus.h"
#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/EngineInit.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/XmlSvr.h"

using Qn::Drive::Engine::CEngineInit;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Engine::FileSvr::HisRealSvr;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Engine::FileSvr::PfSvr;
using Qn::Drive::Engine::FileSvr::XmlSvr;

namespace {

// Paths are built as in buffers of 260 characters.
bool Fits(const CString& path) { return path.GetLength() < 260; }

// An intraday answer whose path does not fit is a failed check, as when
// the file could not be saved under that name.
int Refused(int* status) {
  if (status)
    *status = Qn::Drive::Engine::kRetry;
  return 0;
}

// With 259 characters the service's result and status pass unchanged; with 260 the path is emptied
// and the service's status is overwritten.
int RefuseLongPath(int result, CString& path, int* status) {
  if (Fits(path))
    return result;
  path.Empty();
  return Refused(status);
}

}  // namespace

// The engine is made once, also when threads race for it, and never destroyed, so it can still be
// used while other statics are torn down.
CQnClientDataEngine* CQnClientDataEngine::GetInstance(typeEngine) {
  static CQnClientDataEngine& engine = *new CQnClientDataEngine;
  return &engine;
}

int CQnClientDataEngine::Init() { return CEngineInit::Init(); }

void CQnClientDataEngine::UnInit() { CQnClientDataEngineInit::GetInstance()->UnInit(); }

void CQnClientDataEngine::GetExFilePath(int32_t kind, int32_t id, CString& path, int* status) {
  ExFileSvr::GetInstance().CheckFile(kind, id, path, status);
}

CString CQnClientDataEngine::GetXmlFile(int32_t code, int32_t menuId) {
  const CString path = XmlSvr::GetInstance()->XmlFile(code, menuId);
  return Fits(path) ? path : CString();
}

int CQnClientDataEngine::GetKLineBuf(int32_t securityId, Qn::Drive::Mem::MemSlice& data, int* status) {
  return KLineSvr::GetInstance().GetBuf(securityId, data, status);
}

// The type of the second argument picks the overload: a MemSlice reaches the service, an unsigned
// gets this fixed null.
void* CQnClientDataEngine::GetKLineBuf(int32_t, unsigned&, int*) { return nullptr; }

void CQnClientDataEngine::GetKLineFile(int32_t, CString& path, int*) { path.Empty(); }

void CQnClientDataEngine::GetNavFile(int32_t, CString& path) { path.Empty(); }

CString CQnClientDataEngine::GetHisDayFile(int32_t) { return CString(); }

CString CQnClientDataEngine::GetSortedIndexFilePath(int32_t) { return CString(); }

CString CQnClientDataEngine::TranslateFileIDToName(int32_t) { return CString(); }

int CQnClientDataEngine::GetHishqIndexFilePath(int32_t securityId, CString& path) {
  // `path` is passed by reference, so the length test sees what the service wrote, in whichever
  // order the arguments are evaluated.
  return RefuseLongPath(HisRealSvr::GetInstance()->IndexPath(securityId, path), path, nullptr);
}

int CQnClientDataEngine::GetHishqFilePath(int32_t kind, int32_t securityId, int32_t date, CString& path,
                                          int* status) {
  return RefuseLongPath(HisRealSvr::GetInstance()->FilePath(kind, securityId, date, path, status), path, status);
}

int CQnClientDataEngine::GetHishqFilePath(uint32_t securityId, uint32_t date, CStringArray& paths, int* status) {
  const int result = HisRealSvr::GetInstance()->DayPaths(static_cast<int32_t>(securityId),
                                                          static_cast<int32_t>(date), paths, status);
  // One long path drops the whole list, so a caller sees no partial day.
  for (int i = 0; i < paths.GetSize(); ++i)
    if (!Fits(paths.GetAt(i))) {
      paths.RemoveAll();
      return Refused(status);
    }
  return result;
}

CString CQnClientDataEngine::GetDataFilePath(int32_t fileId) {
  const CString path = PfSvr::GetInstance().DataFilePath(fileId);
  // With no status to set, an empty path is the only sign of failure.
  return Fits(path) ? path : CString();
}

CString CQnClientDataEngine::GetIndexFilePath(int32_t tableId) {
  const CString path = PfSvr::GetInstance().IndexFilePath(tableId);
  return Fits(path) ? path : CString();
}

int32_t CQnClientDataEngine::TranslateIIDToFileID(int32_t indicatorId) {
  return PfSvr::GetInstance().FileIdOf(indicatorId);
}

int32_t CQnClientDataEngine::TranslateFileIDToTableID(int32_t fileId) {
  return PfSvr::GetInstance().TableIdOf(fileId);
}

int CQnClientDataEngine::CheckHisDayFileHead(const CString&) { return 0; }
