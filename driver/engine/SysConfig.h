#pragma once
// The engine's configuration table: the local root folder and the service
// address of each update service, filled once at start-up. Every service
// copies the entries it needs when it starts, so a later change of the
// table does not reach a running service. The table is not guarded: it is
// filled on the start-up thread before any service starts.
#include "platform/base/CStringArray.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

class SysConfig {
 public:
  // The 14 entries; the reserved ones are never set.
  enum Type {
    XmlPath = 0,      // the XML folder
    HisHqPath = 1,    // the history-quote (daily K-line) folder
    ExFileRoot = 2,   // data folder + "QnExFile\"
    Reserved3 = 3,
    ExePath = 4,      // the program folder
    StockRoot = 5,    // data folder + "stock\"
    Reserved6 = 6,
    XmlUrl = 7,       // the file service
    KLineUrl = 8,     // the K-line service
    ExFileUrl = 9,    // the file service
    Reserved10 = 10,
    UpdateUrl = 11,   // the update service
    PfUrl = 12,       // the file service
    Reserved13 = 13,
  };
  static constexpr int kEntries = 14;

  // The process-wide table, made with 14 empty entries on first use.
  static SysConfig* GetInstance();

  // Sets the proxy of the logged-on user's login on the HTTP sessions (when
  // it names a host), then fills the entries from the program's folders and
  // the user's server list; an entry beyond the table's size is skipped.
  void Init();
  // Shrinks the table to no entries.
  void UnInit();

  // The entry's text; null at or beyond the table's size. A negative type
  // throws CInvalidArgException.
  const WCHAR* GetAt(Type type) const;
  // Replaces the entry; ignored beyond the table's size, and a negative type
  // throws CInvalidArgException.
  void SetAt(Type type, const WCHAR* text);
  // Whether the type lies below the table's size.
  bool CheckType(Type type) const;

 private:
  SysConfig();

  static void SetProxy();

  CStringArray m_entries;
};

}  // namespace Qn::Drive::Engine
