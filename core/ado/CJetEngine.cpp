/*
 * Compacts a database by having SQLite write a fresh copy to the destination file, and reports
 * whether a connection is open; database errors come back as 0.
 */
#include "core/ado/CJetEngine.h"

#include "core/ado/AdoConnection.h"
#include "core/ado/ComError.h"
#include "core/ado/ConnectionString.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

int CJetEngine::CompactDatabase(const CString& source, const CString& destination) {
  const CString target = DatabaseFileOf(destination);
  if (target.IsEmpty()) return 0;
  try {
    ADODB::Connection connection;
    connection.Open(source);
    // The path is bound as a parameter, so quotes in it need no escaping.
    connection.Execute(u"VACUUM INTO ?", {_variant_t(FromUtf8(ToLinuxPath(target.View())))});
  } catch (const _com_error&) {
    return 0;
  }
  return 1;
}

int CJetEngine::RefreshCache(ADODB::Connection* connection) { return connection && connection->IsOpen() ? 1 : 0; }
