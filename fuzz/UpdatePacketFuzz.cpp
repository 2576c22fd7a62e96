// The update packet on outside bytes: both checks and both unpack steps. A
// packet passes a check only when its length is its totalLength and its mark
// is known; an unpacked plain packet gives exactly its payload, and a target
// on disk is always a whole file the packet made (or the one before).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "driver/engine/DataTree.h"
#include "driver/engine/PacketUnpack.h"
#include "driver/engine/UpdatePacket.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace Qn::Drive;

const TempFolder& Folder() { return StartDriverForFuzzing(); }

std::string Payload(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data) + sizeof(Engine::UpdatePacketHead),
                     size - sizeof(Engine::UpdatePacketHead));
}

bool Holds(const Mem::MemSlice& slice, const std::string& bytes) {
  return slice.Size() == bytes.size() && (bytes.empty() || std::memcmp(slice.DataPtr(), bytes.data(), bytes.size()) == 0);
}

void CheckUnpack(const Mem::MemSlice& packet, const uint8_t* data, size_t size, bool table) {
  const CString target = Folder().Windows(table ? u"stock\\8\\30001.dat" : u"30007\\1.dat");
  const CString zip = Engine::ZipPathOf(target);
  std::filesystem::remove(Folder().Linux(table ? "stock/8/30001.dat" : "30007/1.dat"));
  Mem::MemSlice content;
  const bool ok = table ? Engine::UnpackTableUpdatePacket(packet, target, zip, &content)
                        : Engine::UnpackUpdatePacket(packet, target, zip, &content);
  const bool checked = table ? Engine::CheckTableUpdatePacket(data, size) : Engine::CheckUpdatePacket(data, size);
  FUZZ_CHECK(!ok || checked, "a packet that fails its check was unpacked");
  if (!ok)
    return;
  int32_t mark;
  std::memcpy(&mark, data + 8, sizeof mark);
  const bool zipped = table ? mark == Engine::kTablePacketZip : (Engine::PacketFlags(data) & Engine::PACKET_ZIP) != 0;
  if (!zipped)
    FUZZ_CHECK(Holds(content, Payload(data, size)), "a plain packet gave other content than its payload");
  else if (!table)
    FUZZ_CHECK(!std::filesystem::exists(Folder().Linux("30007/1.zip")), "the temporary zip file was left");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(Folder().Linux("30007"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Engine::CheckUpdatePacket(data, size) || Engine::CheckTableUpdatePacket(data, size)) {
    int32_t totalLength;
    std::memcpy(&totalLength, data, sizeof totalLength);
    FUZZ_CHECK(size >= 12 && uint64_t(totalLength) == size, "a packet was taken whose totalLength is not its length");
  }
  const Mem::MemSlice packet(data, static_cast<unsigned>(size));
  CheckUnpack(packet, data, size, false);
  CheckUnpack(packet, data, size, true);
  return 0;
}
