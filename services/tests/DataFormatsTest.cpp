/*
 * Compares the encoders' output with byte strings written out by hand, so a field that moves,
 * changes width or swaps its byte order fails. A table covers the small layouts; the day snapshot,
 * the compressed packet and the patching of single integers have tests of their own. The
 * compressed packet is unpacked with zlib itself and not with the project's code, which keeps the
 * check independent of the encoder.
 */
#include "services/DataFormats.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// Values are chosen so their bytes tell the order: 0x01020304 must come out as 4, 3, 2, 1, and
// 30281, which is 0x7649, as 0x49, 0x76. Negative numbers appear in two's complement, -2 as 0xFE
// followed by three 0xFF.
TEST(DataFormatsTest, WritesEachLayoutLittleEndianAtItsOffsets) {
  struct Case {
    const char* name;
    std::string written;
    std::string expected;
  };
  // Leading lengths count the head too: an update packet with 2 payload bytes says 12 + 2 = 14, a
  // plain K-line packet with 3 says 8 + 3 = 11. Both index entry forms reach 28, as two entries of
  // 8 or one of 16 after the 12-byte head.
  const Case cases[] = {
      {"ex-file head: version, revision, structId, 8 reserved",
       EncodeExFileHead({0x01020304, -2, 30281}),
       Bytes({4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0x49, 0x76, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"K-line head: headLength 32, size at 12, count at 16, version at 28",
       EncodeKLineHead({48, 3, 0x0A0B0C0D}),
       Bytes({32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 48, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
              0x0D, 0x0C, 0x0B, 0x0A})},
      {"ex-file index of two kinds: 12 + 2 x 8 bytes",
       EncodeIndex(7, {{30281, 5}, {30007, -1}}),
       Bytes({28, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 0x49, 0x76, 0, 0, 5, 0, 0, 0, 0x37, 0x75, 0, 0,
              0xFF, 0xFF, 0xFF, 0xFF})},
      {"per-kind index entry: id, version, revision, structId",
       EncodeIndex(-3, {{4000208, 1, 2, 3}}),
       Bytes({28, 0, 0, 0, 1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0xD0, 0x09, 0x3D, 0, 1, 0, 0, 0, 2, 0, 0, 0,
              3, 0, 0, 0})},
      {"empty index: the head alone", EncodeIndex(9, {}), Bytes({12, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0})},
      {"intraday-history index: dates, no head", EncodeDateList({20120507, 20120508}),
       Bytes({0xBB, 0x03, 0x33, 0x01, 0xBC, 0x03, 0x33, 0x01})},
      {"zipped update packet: totalLength, reserved, flags 0x20, three zeros, payload",
       EncodePacket(kPacketZip, "ab"), Bytes({14, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 'a', 'b'})},
      {"appending packet with an empty payload", EncodePacket(kPacketAppend, ""),
       Bytes({12, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0})},
      {"plain K-line packet of a whole file", EncodeKLinePacket(KLineMode::kWhole, false, "xyz"),
       Bytes({11, 0, 0, 0, 0, 0, 1, 0, 'x', 'y', 'z'})},
      {"plain K-line packet of bars, no data", EncodeKLinePacket(KLineMode::kAppend, false, ""),
       Bytes({8, 0, 0, 0, 0, 0, 0, 0})},
      {"daily bar: date, five float32 prices, float64 volume and amount, 8 zero bytes",
       EncodeKLineBar({20240104, 1.0f, 2.0f, -2.0f, 0.5f, 10.0f, 1.0, -2.0}),
       Bytes({0xE8, 0xD6, 0x34, 0x01, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F, 0, 0, 0x20, 0x41,
              0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"deal: time, float32 price, float64 volume and amount", EncodeDeal({93000, 1.0f, 2.0, 1.0}),
       Bytes({0x48, 0x6B, 0x01, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {"minute: time, four float32 prices, float64 volume and amount",
       EncodeMinuteBar({931, 1.0f, 2.0f, 0.5f, -2.0f, 1.0, 2.0}),
       Bytes({0xA3, 0x03, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0,
              0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40})},
  };
  for (const Case& c : cases) {
    // The case name goes into the failure message, and EXPECT lets the remaining rows run after a
    // mismatch.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, c.expected);
  }
}

TEST(DataFormatsTest, DaySnapshotIsThreeHundredBytesWithItsFieldsFirst) {
  const std::string snapshot = EncodeDaySnapshot({1000001, 20241231, 2.0f});
  ASSERT_EQ(snapshot.size(), 300u);
  EXPECT_EQ(snapshot.substr(0, 12), Bytes({0x41, 0x42, 0x0F, 0, 0x4F, 0xDB, 0x34, 0x01, 0, 0, 0, 0x40}));
  // The three fields take 12 bytes and the other 288 must be zero, so stray bytes in the unused
  // part fail.
  EXPECT_EQ(snapshot.substr(12), std::string(288, '\0'));
}

TEST(DataFormatsTest, CompressedKLinePacketCarriesTheUnpackedLengthAndAZlibStream) {
  // Five bars' worth of one repeated byte, 240 in all.
  const std::string data(48 * 5, 'b');
  const std::string packet = EncodeKLinePacket(KLineMode::kAppend, true, data);
  // Stops before the packet.size() - 12 below, which is unsigned and would wrap to a huge length
  // for a shorter packet.
  ASSERT_GT(packet.size(), 12u);
  EXPECT_EQ(GetInt32(packet, 0), static_cast<int32_t>(packet.size()));
  // The second byte, 2, marks the compressed form; the plain appending packet in the table above
  // has zero there. Compression also lengthens the head from 8 to 12 bytes, for the unpacked size
  // at offset 8.
  EXPECT_EQ(packet.substr(4, 4), Bytes({0, 2, 0, 0}));
  EXPECT_EQ(GetInt32(packet, 8), static_cast<int32_t>(data.size()));
  // zlib itself reads the stream back, into a buffer of exactly the announced size.
  std::string unpacked(data.size(), '\0');
  // Goes in as the room in the buffer and comes back as the number of bytes written. A stream
  // longer than announced makes uncompress fail, and a shorter one shows up in the length check.
  uLongf length = unpacked.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &length,
                       reinterpret_cast<const Bytef*>(packet.data() + 12), packet.size() - 12),
            Z_OK);
  EXPECT_EQ(length, data.size());
  EXPECT_EQ(unpacked, data);
}

TEST(DataFormatsTest, PutAndGetInt32SpoilAndReadAnyField) {
  std::string packet = EncodePacket(kPacketWhole, "abc");
  // The packet is 12 + 3 = 15 bytes long, so this writes 16, a length one too high.
  PutInt32(packet, 0, static_cast<int32_t>(packet.size()) + 1);
  EXPECT_EQ(packet.substr(0, 4), Bytes({16, 0, 0, 0}));
  // The smallest value has just its top bit set, so a sign lost on the way in or out would show.
  PutInt32(packet, 4, INT32_MIN);
  EXPECT_EQ(GetInt32(packet, 4), INT32_MIN);
  // Flags and payload must be untouched: a write covers its own four bytes and nothing beyond
  // them.
  EXPECT_EQ(packet.substr(8), Bytes({0, 0, 0, 0, 'a', 'b', 'c'}));
}

}  // namespace
