// The incremental feed (info mines and information items) as a mission reads
// it: any bytes. A head is taken only when the body holds exactly the
// payload it announces; the records of a payload of whole records are read
// within it, and a mine's title never carries a character that could break
// its line in "data_mines.ini".
#include <cstdint>
#include <cstring>
#include <span>

#include "data/missions/MissionPacket.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace Qn::Data;

void CheckMines(std::span<const uint8_t> payload) {
  for (size_t offset = 0; offset + sizeof(InfoMineRecord) <= payload.size(); offset += sizeof(InfoMineRecord)) {
    InfoMineRecord record{};
    std::memcpy(&record, payload.data() + offset, sizeof record);
    const CString title = InfoMineTitle(record.item);
    for (const char16_t ch : title.Str())
      FUZZ_CHECK(ch >= u' ' && ch != u'\x7f', "a control character in a mine's title");
    FUZZ_CHECK(title.IsEmpty() || title.GetAt(title.GetLength() - 1) != u' ', "a trailing space in a mine's title");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> body(data, size);
  const auto head = ReadMissionPacketHead(body);
  if (!head)
    return 0;
  FUZZ_CHECK(head->payloadLength >= 0, "a negative payload taken");
  FUZZ_CHECK(sizeof(MissionPacketHead) + static_cast<size_t>(head->payloadLength) == size,
             "a head that does not announce its body");
  const std::span<const uint8_t> payload = body.subspan(sizeof(MissionPacketHead));
  if (IsWholeRecords(head->payloadLength, sizeof(InfoMineRecord)))
    CheckMines(payload);
  return 0;
}
