#pragma once
// Indicator columns computed by the calculation service. A screening or
// export window owns one ReqSend, gives it its progress display and its own
// window as the status window, and calls Calc2 with its table: every column
// is keyed by its indicator and translated parameters, the keys the result
// store lacks are posted in one request, the reply is stored, and the table
// is filled from the store, after which the status window gets
// WM_CALC_DATA_ARRIVED (or WM_CALC_FAILED after a failure).
//
// Everything runs on the thread that called Calc2, which must pump
// messages: the network callbacks only hand the reply and the download
// progress to that thread through a ticket (ThreadRelay). Destroying the
// ReqSend, cancelling or starting a new post withdraws the ticket, so a
// reply on its way then touches nothing. The callers still keep away from
// the table and from a new start while `isBusy` is set.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/http/CAsyncUpload.h"
#include "driver/http/CHttpRsp.h"
#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

class CalParamManager;
class Ind_Param;
class IndSampleTable;
class ProgressInterface;
class ResultStore;
class ThreadRelay;

namespace Qn::Data {
class CXmlDocumentWrapper;
class CXmlNodeWrapper;
}  // namespace Qn::Data

inline constexpr UINT WM_CALC_DATA_ARRIVED = 1130;
inline constexpr UINT WM_CALC_FAILED = 1132;

class ReqSend {
 public:
  ReqSend();
  ReqSend(IndSampleTable* table, HWND wnd);
  virtual ~ReqSend();
  ReqSend(const ReqSend&) = delete;
  ReqSend& operator=(const ReqSend&) = delete;

  void SetProgressInterface(ProgressInterface* progressInterface) { progress = progressInterface; }
  // Stores `wnd` as the status window, whatever the name says; true.
  bool GetStatusHandle(HWND& wnd);
  bool AttachTable(IndSampleTable* target);
  bool DetachTable();
  // Empties the log lines and the maps, clears the busy flag, forgets the table.
  void Clear();

  // Starts a calculation of every column of the table that carries a
  // parameter set and returns at once.
  void Calc2(IndSampleTable* target);
  void Calc1(std::vector<Ind_Param*> params, IndSampleTable* target);
  // The request text of the sets' uncached columns ("" when every one is
  // stored); false when there are no sets or on a cancel.
  bool BuildReq1(CString& out, const std::vector<Ind_Param*>& params, IndSampleTable* target);
  // Only while busy: stops the post and clears the progress display.
  void Cancel();

  // The service's code of a stored parameter value of the business type.
  static CString TranslateParam(CString value, int businessType);
  // Relative report periods and dates, counted from today.
  static int TransReport(int kind);
  static int TransDate(int kind);
  // config.ini [Svr] Address.
  static CString GetSvrAdress();

  // Posts the request; 1 when queued. The callbacks get `context`.
  int GetAsyRet(const CString& request, Qn::Drive::Http::ResultCallback callback, void* context);
  // Posts the request and waits; the reply text, empty on any failure.
  CString GetRet(CString request);
  // Network-thread callbacks; `context` is the ticket GetAsyRet's caller was given.
  static void AsyncCallback(const Qn::Drive::Http::CHttpRsp& response, void* context);
  static int32_t ProgressNodify(void* context, uint32_t received, int32_t total);

  bool StoreWebRet(CString reply);
  bool ShowDataFromStore();
  // Older calculation: the reply straight into the table.
  bool ParseRet(CString reply);
  bool ParseRet(CString reply, IndSampleTable* target);
  bool Calc(std::vector<Ind_Param*> params, IndSampleTable* target);
  bool BuildReq(CString& out, const std::vector<Ind_Param*>& params, IndSampleTable* target);

  void FailClear(const CString& text);
  // Appends the lines to IndLog.log (CP936) and empties them; when the file
  // cannot be opened they stay. True.
  bool SaveRecord(std::vector<CString>& lines);
  // Reads reqTest.xml and discards it; true.
  bool Test();

  // A calculation runs; the screening window reads it directly.
  bool isBusy = false;

 protected:
  // A request object over a dictionary and a store of the caller's, which
  // must outlive it.
  ReqSend(const CalParamManager& dictionary, ResultStore& resultStore);

  // A piece of download progress, on the calling thread.
  void OnProgress(uint32_t received, int32_t total);

  std::vector<CString> logLines;
  std::map<int, int> ordinalToColumn;
  std::map<int, CString> columnToKey;
  std::vector<CString> requestedKeys;
  std::vector<CString> columnKeys;
  HWND statusWindow = nullptr;
  ProgressInterface* progress = nullptr;
  IndSampleTable* table = nullptr;
  Qn::Drive::Http::CAsyncUpload uploader;

 private:
  enum class StoreOutcome { kStored, kNoRoot, kCancelled };

  // Marks the calculation busy and unfinished and starts the request document.
  void BeginRequest(Qn::Data::CXmlDocumentWrapper& document);
  // The set's values one per line, translated for the service or as stored.
  CString JoinedParams(const Ind_Param& param, bool translated) const;
  static CString CacheKey(const Ind_Param& param, const CString& joined);
  // The request element of one set.
  void AppendRequest(Qn::Data::CXmlDocumentWrapper& document, const Ind_Param& param, const CString& joined) const;
  // A new ticket for the callbacks of the next post; the older one is withdrawn.
  void* NewTicket();
  // The older calculation's reply callback, which hands the reply to ParseRet.
  static void AsyncParseCallback(const Qn::Drive::Http::CHttpRsp& response, void* context);
  // A reply, on the calling thread.
  void OnReply(const Qn::Drive::Http::CHttpRsp& response, bool older);
  // The reply text in UTF-8.
  StoreOutcome StoreReply(std::string utf8);
  // The reply's values under the request ordinals' columns of `target`,
  // then those columns into the store; false on a cancel.
  bool ParseInto(Qn::Data::CXmlNodeWrapper& root, IndSampleTable& target, bool typesFromReply, bool clearMarks);
  // Writes a stored text into a cell by the column's type; false, leaving
  // the cell as it was, for a real text without a figure (CalcReplyReal).
  static bool WriteCell(IndSampleTable& target, int row, int col, int type, const CString& text);
  // The most unpacked bytes a reply may state: config.ini [Svr] MaxReply.
  uint32_t ReplyLimit() const;
  void ClearProgress();
  void SendStatus(UINT message) const;
  ProgressInterface& Progress() const;
  const CalParamManager& Dictionary() const;
  ResultStore& Store() const;
  static CString CommonFile(const char16_t* name);

  // Null: the process's.
  const CalParamManager* dictionaryOverride = nullptr;
  ResultStore* storeOverride = nullptr;
  std::unique_ptr<ThreadRelay> relay;  // made by the first post, on its thread
};
