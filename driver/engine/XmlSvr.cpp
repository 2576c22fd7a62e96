#include "driver/engine/XmlSvr.h"

#include <vector>

#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/DataTree.h"
#include "driver/engine/IndexUpdate.h"
#include "driver/engine/PacketUnpack.h"
#include "driver/engine/ServiceQuery.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/UpdatePacket.h"
#include "driver/engine/XmlFileVersion.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/FileContent.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

// The steps every answer of this service passes before it is unpacked: the
// packet check, no appends (documents and indexes come whole), the folders.
bool AcceptXmlPacket(const Mem::MemSlice& body, const CString& target) {
  if (!CheckUpdatePacket(body.DataPtr(), body.Size())) {
    CLog::Write(u"fail to open xml packet (size = %u).", body.Size());
    return false;
  }
  if (IsAppendPacket(body.DataPtr())) {
    CLog::Write(u"error: should be re-trans.");
    return false;
  }
  if (!IO::Directory::CheckPath(target)) {
    CLog::Write(u"fail to check path: %s.", target);
    return false;
  }
  return true;
}

// An index answer: unpacked, parsed into `index` and written only when it
// parses. Each failure has its own log line.
template <class Entry>
bool UnpackXmlIndex(const Mem::MemSlice& body, const CString& target, UpdateIndex<Entry>& index,
                    const WCHAR* unpackFailure, const WCHAR* parseFailure) {
  const IndexUnpack unpacked =
      AcceptXmlPacket(body, target) ? UnpackIndex(body, target, ZipPathOf(target), index) : IndexUnpack::kUnpackFailed;
  if (unpacked == IndexUnpack::kTaken)
    return true;
  CLog::Write(unpacked == IndexUnpack::kInvalid ? parseFailure : unpackFailure);
  return false;
}

}  // namespace

XmlSvr* XmlSvr::GetInstance() {
  static XmlSvr instance;
  return &instance;
}

bool XmlSvr::Start() {
  const SysConfig& config = *SysConfig::GetInstance();
  CString root = config.GetAt(SysConfig::XmlPath);
  if (!IO::Directory::Create(root)) {
    CLog::Write(u"fail to check dir of xml: %s", root);
    return false;
  }
  IO::Directory::FormatPath(root);
  bool loaded;
  {
    // A refresh may run meanwhile (on a restart the timer thread is already
    // running): it takes no answer asked of the old address or index.
    const std::lock_guard lock(m_lock);
    m_root = root;
    m_address = config.GetAt(SysConfig::XmlUrl);
    m_menu.Clear();
    m_menuId = 0;
    loaded = LoadIndexFile(XmlIndexPath(root), m_index);
    ++m_indexTurn;
  }
  if (!loaded)
    RefreshIndex();
  CQnClientDataEngineInit::GetInstance()->RegisterOnce(OnTimer, this, kMissionPeriod, 1);
  return true;
}

void XmlSvr::Stop() {
  const std::lock_guard lock(m_lock);
  m_index.Clear();
  m_menu.Clear();
  m_menuId = 0;
  ++m_indexTurn;
}

void XmlSvr::OnTimer(void* service) { static_cast<XmlSvr*>(service)->RefreshIndex(); }

void XmlSvr::RefreshIndex() {
  CString url;
  uint64_t asked;
  {
    const std::lock_guard lock(m_lock);
    FormatQuery<ServiceQuery::XmlIndex>(url, m_address, m_index.Version());
    asked = m_indexTurn;
  }
  Http::CSyncDnload download;
  if (!SendQuery(download, ServiceQuery::XmlIndex, url)) {
    CLog::Write(u"fail to dnload xml-index(on timer).");
    return;
  }
  const Mem::MemSlice& body = download.Rsp().Body();
  if (body.Size() == 0) {
    CLog::Write(u"xml-index is up-to-date.");
    return;
  }
  const std::lock_guard lock(m_lock);
  // A start, a stop or another refresh replaced the index asked for: this
  // answer, about an older index or another folder, would undo theirs.
  if (asked != m_indexTurn)
    return;
  UpdateIndex<XmlIndexEntry> fresh;
  if (!UnpackXmlIndex(body, XmlIndexPath(m_root), fresh, u"fail to unpacket xml-index.",
                      u"fail to parse xml-index data."))
    return;
  m_menu.Clear();
  m_menuId = 0;
  m_index = std::move(fresh);
  ++m_indexTurn;
}

CString XmlSvr::XmlFile(int32_t code, int32_t menuId) {
  const std::lock_guard lock(m_lock);
  CString path = XmlFilePath(m_root, menuId, code);
  if (CheckMenu(menuId) && CheckDocument(menuId, code, path))
    return path;
  CLog::Write(u"fail to check xml(%ld, %ld).", menuId, code);
  if (!IO::File::Exists(path))
    path.Empty();
  return path;
}

bool XmlSvr::CheckMenu(int32_t menuId) {
  const XmlIndexEntry* listed = m_index.Find(menuId);
  if (!listed) {
    CLog::Write(u"fail to find menu in xml-index: %ld", menuId);
    return false;
  }
  const CString indexPath = MenuIndexPath(m_root, menuId);
  if (m_menuId != menuId) {
    m_menu.Clear();
    m_menuId = LoadIndexFile(indexPath, m_menu) ? menuId : 0;
  }
  if (m_menu.Version() == listed->version)
    return true;
  Http::CSyncDnload download;
  CString url;
  FormatQuery<ServiceQuery::XmlMenuIndex>(url, m_address, menuId, m_menu.Version());
  if (!SendQuery(download, ServiceQuery::XmlMenuIndex, url)) {
    CLog::Write(u"fail to dnload menu-index(xml).");
    return false;
  }
  UpdateIndex<MenuIndexEntry> fresh;
  if (!UnpackXmlIndex(download.Rsp().Body(), indexPath, fresh, u"fail to unpacket xml-menuIndex.",
                      u"fail to parse menu-index(xml)."))
    return false;
  m_menu = std::move(fresh);
  m_menuId = menuId;
  if (m_menu.Version() != listed->version)
    CLog::Write(u"error(xml): flag of %ld is %ld, but %ld in main-index.", menuId, m_menu.Version(), listed->version);
  return true;
}

bool XmlSvr::CheckDocument(int32_t menuId, int32_t code, const CString& path) {
  const MenuIndexEntry* listed = m_menu.Find(code);
  if (!listed) {
    CLog::Write(u"fail to find file-id in menu.");
    return false;
  }
  const int32_t local = ReadXmlFileVersion(path);
  if (local == listed->version)
    return true;
  Http::CSyncDnload download;
  CString url;
  FormatQuery<ServiceQuery::XmlFile>(url, m_address, menuId, code, local);
  if (!SendQuery(download, ServiceQuery::XmlFile, url)) {
    CLog::Write(u"fail to dnload xml.");
    return false;
  }
  const Mem::MemSlice& body = download.Rsp().Body();
  if (!AcceptXmlPacket(body, path) || !UnpackUpdatePacket(body, path, ZipPathOf(path), nullptr)) {
    CLog::Write(u"fail to unpacket xml.");
    return false;
  }
  return true;
}

}  // namespace Qn::Drive::Engine::FileSvr
