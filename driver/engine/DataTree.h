#pragma once
// The paths of the data-file tree under each service root. A root is a
// Windows-form folder ending in '\'; numbers are decimal without leading
// zeros. The ids come from our callers and the indexes, never text of a
// reply, so a path cannot leave its root.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

// The temporary file a zipped download passes through: the same path with
// the extension ".zip" instead of its own (added when the name has none).
CString ZipPathOf(const CString& target);

// Ex-file root (ExFileRoot, {Data}\QnExFile\).
CString ExIndexPath(const CString& root);                           // exindex.dat
CString KindIndexPath(const CString& root, int32_t kind);           // {kind}\{kind}.tat
CString ExFilePath(const CString& root, int32_t kind, int32_t id);  // {kind}\{id}.dat

// History-quote root (HisHqPath).
CString KLineIndexPath(const CString& root);                      // Kindex.dat
CString KLineFilePath(const CString& root, int32_t securityId);  // {securityId}.day

// Intraday-history root. Kinds: 0 the index, 1 ".deal", 2 ".hr5", 3 ".mik".
enum IntradayKind : int32_t { IntradayIndex = 0, IntradayDeal = 1, IntradayHr5 = 2, IntradayMik = 3 };
// index\{securityId}.dat
CString IntradayIndexPath(const CString& root, int32_t securityId);
// \{yyyy}\{m}\{d}\{securityId}\{securityId}.deal, .hr5 or .mik: the
// backslash after the root is written even when the root ends in one, and
// the file system takes the double separator. The index path for kind 0,
// empty for any other kind.
CString IntradayFilePath(const CString& root, int32_t kind, int32_t securityId, int32_t date);

// XML root (XmlPath).
CString XmlIndexPath(const CString& root);                                 // xml.dat
CString MenuIndexPath(const CString& root, int32_t menuId);                // {menuId}\{menuId}.dat
CString XmlFilePath(const CString& root, int32_t menuId, int32_t code);  // {menuId}\{code}.xml

// Table-update root (StockRoot, {Data}\stock\).
CString PFIndexPath(const CString& root);                                 // PFIndex.dat
CString TabUpdateIndexPath(const CString& root);                          // TabUpdateIndex.dat
CString TableIndexPath(const CString& root, int32_t tableId);             // {tableId}\{tableId}.tat
CString PieceFilePath(const CString& root, int32_t tableId, int32_t fileId);  // {tableId}\{fileId}.dat

}  // namespace Qn::Drive::Engine
