#include "formula/config/FileSyn.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "driver/http/CSyncUpload.h"
#include "formula/calc/ResultStore.h"
#include "formula/calc/Utf16LeText.h"
#include "formula/config/CalcConfig.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"

namespace {

using FileSynClock = std::chrono::steady_clock;

// The wait up to the tick, in whole milliseconds rounded up.
int32_t FileSynWaitMs(FileSynClock::duration left) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int32_t>(std::min<decltype(ms)>(ms, INT32_MAX));
}

}  // namespace

FileSyn* FileSyn::GetInstance() {
  static FileSyn& instance = *new FileSyn;
  return &instance;
}

FileSyn::FileSyn() : userId(Qn::Core::UserInfo::PrivacyInfo()->GetUserNameW()) { Init(); }

FileSyn::~FileSyn() { EndWork(); }

void FileSyn::Init() { dnsAddress = GetDnsAddress(); }

CString FileSyn::GetDnsAddress() { return ReadCalcConfig(kServiceListAddress); }

ResultStore& FileSyn::Results() { return *ResultStore::Instance(); }

bool FileSyn::StartWork(Qn::Drive::Threading::ThreadRoutine proc) {
  if (!proc || !workerThread.ExitSigal()) return false;
  stopRequested = false;
  stopEvent.Reset();
  syncTimer = FileSynClock::now();
  return workerThread.Start(proc, this, 1, 0) != 0;
}

void FileSyn::EndWork() {
  stopRequested = true;
  stopEvent.Set();
  workerThread.Stop();
  // After the join, so that the worker posts nothing after it.
  uploader.Cancel();
  requestPending = 0;
}

DWORD FileSyn::GetFile(void* instance) {
  FileSyn& self = *static_cast<FileSyn*>(instance);
  while (!self.stopRequested) {
    const FileSynClock::time_point due = self.syncTimer;
    const FileSynClock::time_point now = FileSynClock::now();
    if (now < due) {
      // Woken before the tick: stop is looked at above, a moved tick taken.
      if (self.stopEvent.Wait(FileSynWaitMs(due - now))) self.stopEvent.Reset();
      continue;
    }
    // SetTimer may have moved the tick meanwhile; that one stands.
    FileSynClock::time_point expected = due;
    self.syncTimer.compare_exchange_strong(expected, now + self.syncPeriod);
    self.Tick();
  }
  return 1;
}

void FileSyn::Tick() {
  int idle = 0;
  if (!requestPending.compare_exchange_strong(idle, 1)) return;
  if (!GetAsyRet(GetReq(userId), AsyncCallback, this)) requestPending = 0;
}

void FileSyn::SetTimer(int seconds) {
  syncTimer = FileSynClock::now() + std::chrono::seconds(std::max(seconds, 0));
  stopEvent.Set();
}

CString FileSyn::GetReq(const CString& id) {
  if (id.IsEmpty()) return {};
  Qn::Data::CXmlDocumentWrapper document;
  if (!document.LoadXML(kServiceRequestDocument)) return {};
  Qn::Data::CXmlNodeWrapper root(document.AsNode());
  Qn::Data::CXmlNodeWrapper user(root.InsertNode(0, u"user"));
  user.SetValue(u"id", id.GetString());
  return document.GetXML();
}

bool FileSyn::GetAsyRet(const CString& request, Qn::Drive::Http::ResultCallback callback, void* context) {
  const std::string body = ToUtf16LeBytes(request);
  return uploader.Post(dnsAddress, callback, context, reinterpret_cast<const uint8_t*>(body.data()),
                       static_cast<unsigned>(body.size())) != 0;
}

CString FileSyn::DownLoad(const CString& request) {
  if (request.IsEmpty()) return {};
  const std::string body = ToUtf16LeBytes(request);
  Qn::Drive::Http::CSyncUpload upload;
  if (!upload.Post(dnsAddress, reinterpret_cast<const uint8_t*>(body.data()), static_cast<unsigned>(body.size())) ||
      !upload.Rsp().IsSuccess())
    return {};
  return FromUtf16LeBytes(upload.Rsp().Body().DataPtr(), upload.Rsp().Body().Size());
}

void FileSyn::AsyncCallback(const Qn::Drive::Http::CHttpRsp& response, void* context) {
  FileSyn& self = *static_cast<FileSyn*>(context);
  if (response.IsSuccess() && !response.Body().IsEmpty())
    self.SaveCfg(FromUtf16LeBytes(response.Body().DataPtr(), response.Body().Size()));
  self.requestPending = 0;
}

CString FileSyn::ServerAddress() const {
  const std::lock_guard lock(addressLock);
  return serverAddress;
}
