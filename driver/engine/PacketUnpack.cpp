#include "driver/engine/PacketUnpack.h"

#include <cstring>

#include "driver/engine/UpdatePacket.h"
#include "driver/io/CLog.h"
#include "driver/io/CZipWrapper.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/FileContent.h"
#include "platform/base/FileReplace.h"

namespace Qn::Drive::Engine {

namespace {

using IO::CLog;

bool Save(const WCHAR* path, const Mem::MemSlice& bytes) {
  return path && ReplaceFileContent(path, bytes.DataPtr(), bytes.Size());
}

// The whole file in a pool buffer; false when it cannot be read.
bool ReadBack(const WCHAR* path, Mem::MemSlice& content) {
  unsigned size = 0;
  uint8_t* bytes = IO::File::ReadAllBytes(path, size);
  content.Dispose();
  if (!bytes)
    return false;
  content.Takeover(bytes, size);
  return true;
}

int32_t TableMark(const Mem::MemSlice& packet) {
  int32_t mark;
  std::memcpy(&mark, packet.DataPtr() + offsetof(UpdatePacketHead, flags), sizeof mark);
  return mark;
}

}  // namespace

bool UnpackUpdatePacket(const Mem::MemSlice& packet, const WCHAR* target, const WCHAR* zipPath,
                        Mem::MemSlice* content) {
  if (!CheckUpdatePacket(packet.DataPtr(), packet.Size()))
    return false;
  const Mem::MemSlice payload = PacketPayload(packet);
  if (PacketFlags(packet.DataPtr()) & PACKET_ZIP) {
    // The archive is extracted straight from the packet: a .zip written to
    // disk only to be read back and deleted cost a file, its flushes and a
    // look-up of its name per answer. The .zip path still names the failure.
    if (!zipPath) {
      CLog::Write(u"fail to save zipfile to disk.(%s)", zipPath);
      return false;
    }
    if (!IO::Zip::CZipWrapper::UnZipToFile(payload.DataPtr(), payload.Size(), target)) {
      CLog::Write(u"fail to unzip(%s)", zipPath);
      return false;
    }
    if (content && !ReadBack(target, *content)) {
      CLog::Write(u"fail to read file from disk: %s", target);
      return false;
    }
    return true;
  }
  const bool saved = Save(target, payload);
  if (!saved)
    CLog::Write(u"fail to save file.(%s)", target);
  if (!content)
    return saved;
  *content = payload;
  return true;
}

bool UnpackTableUpdatePacket(const Mem::MemSlice& packet, const WCHAR* target, const WCHAR* zipPath,
                             Mem::MemSlice* content) {
  if (!CheckTableUpdatePacket(packet.DataPtr(), packet.Size()))
    return false;
  const Mem::MemSlice payload = PacketPayload(packet);
  if (payload.Size() == 0)
    return false;
  if (TableMark(packet) != kTablePacketZip) {
    const bool saved = IO::Directory::CheckPath(target) && Save(target, payload);
    if (!saved)
      CLog::Write(u"fail to save pf-file: %s.", target);
    if (!content)
      return saved;
    *content = payload;
    return true;
  }
  if (!IO::Directory::CheckPath(zipPath) || !Save(zipPath, payload)) {
    CLog::Write(u"fail to save pf-zip: %s.", zipPath);
    return false;
  }
  const bool extracted = IO::Zip::CZipWrapper::UnZipToFile(zipPath, target);
  if (!extracted)
    CLog::Write(u"fail to unzip pf-zip to %s.", target);
  if (!content)
    return extracted;
  ReadBack(target, *content);
  return true;
}

}  // namespace Qn::Drive::Engine
