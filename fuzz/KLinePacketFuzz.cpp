// The K-line packet on outside bytes. A packet is taken only when its length
// is its totalLength; its data is then the bytes after the head, or exactly
// unpackedLength bytes that decompress from its zlib stream.
#include <cstdint>
#include <cstring>

#include "driver/engine/KLinePacket.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using namespace Qn::Drive;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Mem::MemSlice packet(data, static_cast<unsigned>(size));
  Mem::MemSlice unpacked;
  const bool ok = Engine::UnpackKLinePacket(packet, unpacked);
  FUZZ_CHECK(!ok || Engine::CheckKLinePacket(data, size), "a packet that fails its check was unpacked");
  if (!ok) {
    FUZZ_CHECK(unpacked.IsEmpty(), "a refused packet gave data");
    return 0;
  }
  Engine::KLinePacketHead head;
  FUZZ_CHECK(Engine::ReadKLinePacketHead(data, size, head), "a packet without a head was unpacked");
  if (head.compression != Engine::kKLineZlib) {
    FUZZ_CHECK(unpacked.Size() == size - sizeof head &&
                   (unpacked.Size() == 0 || std::memcmp(unpacked.DataPtr(), data + sizeof head, unpacked.Size()) == 0),
               "plain data differs from the packet's bytes");
    return 0;
  }
  int32_t announced;
  std::memcpy(&announced, data + sizeof head, sizeof announced);
  FUZZ_CHECK(announced >= 0 && unpacked.Size() == static_cast<unsigned>(announced),
             "decompressed data is not of the announced length");
  return 0;
}
