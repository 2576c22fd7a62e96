#include "driver/engine/IndexUpdate.h"

#include "driver/engine/PacketUnpack.h"
#include "driver/engine/UpdatePacket.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "driver/io/File.h"
#include "platform/base/FileReplace.h"

namespace Qn::Drive::Engine {

PacketFetch FetchPacket(ServiceQuery query, const CString& url, Mem::MemSlice& body) {
  Http::CSyncDnload download;
  if (!SendQuery(download, query, url))
    return PacketFetch::kFailed;
  body = download.Rsp().Body();
  if (body.Size() == 0 && FormOf(query).emptyMeansCurrent)
    return PacketFetch::kCurrent;
  const bool checked = FormOf(query).serviceType == kTableUpdateService
                           ? CheckTableUpdatePacket(body.DataPtr(), body.Size())
                           : CheckUpdatePacket(body.DataPtr(), body.Size());
  return checked ? PacketFetch::kPacket : PacketFetch::kBadPacket;
}

IndexPacketContent::~IndexPacketContent() {
  if (!m_extracted.IsEmpty())
    IO::File::Delete(m_extracted.GetString());
}

bool IndexPacketContent::Unpack(const Mem::MemSlice& packet, const CString& zipPath) {
  if (!(PacketFlags(packet.DataPtr()) & PACKET_ZIP)) {
    m_content = PacketPayload(packet);
    return true;
  }
  // Without a file beside the target (no folder) the extraction fails and is logged.
  m_extracted = CreateFileBeside(m_target);
  return UnpackUpdatePacket(packet, m_extracted.GetString(), zipPath.GetString(), &m_content);
}

void IndexPacketContent::Keep() {
  const bool kept = m_extracted.IsEmpty()
                        ? ReplaceFileContent(m_target.GetString(), m_content.DataPtr(), m_content.Size())
                        : MoveFileEx(m_extracted.GetString(), m_target.GetString(), MOVEFILE_REPLACE_EXISTING);
  if (kept)
    m_extracted.Empty();
  else
    IO::CLog::Write(u"fail to save file.(%s)", m_target.GetString());
}

}  // namespace Qn::Drive::Engine
