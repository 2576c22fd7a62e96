#include "driver/engine/UpdatePacket.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/engine/KLinePacket.h"
#include "driver/io/CZipWrapper.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"

namespace {

using namespace Qn::Drive::Engine;
using Qn::Drive::Mem::MemSlice;

// An update packet: totalLength, reserved 0, then the four bytes at offset 8
// (flags and three zero bytes unless given), then the payload.
std::string Packet(int32_t totalLength, int32_t mark, const std::string& payload) {
  return Int32s({totalLength, 0, mark}) + payload;
}

std::string Packet(int32_t mark, const std::string& payload) { return PacketBytes(mark, payload); }

TEST(UpdatePacketTest, BothChecksTakeOnlyWholePacketsWithAKnownMark) {
  struct Case {
    const char* name;
    std::string body;
    bool common;
    bool table;
  } cases[] = {
      {"plain", Packet(0x00, "file"), true, true},
      {"append", Packet(0x01, "tail"), true, true},
      {"zip", Packet(0x20, "PK"), true, true},
      {"head only", Packet(0x00, ""), true, true},
      {"zip and append", Packet(0x21, "PK"), false, false},
      {"another bit", Packet(0x02, "file"), false, false},
      // The common check reads one byte of flags; the table check all four.
      {"zip with a byte at offset 9", Packet(0x0120, "PK"), true, false},
      {"totalLength 11", Packet(11, 0, ""), false, false},
      {"body longer than totalLength", Packet(15, 0, "file"), false, false},
      {"body shorter than totalLength", Packet(17, 0, "file"), false, false},
      {"negative totalLength", Packet(-16, 0, "file"), false, false},
      {"shorter than a head", Packet(0, "").substr(0, 11), false, false},
      {"empty", std::string(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckUpdatePacket(BytesOf(c.body), c.body.size()), c.common);
    EXPECT_EQ(CheckTableUpdatePacket(BytesOf(c.body), c.body.size()), c.table);
  }
  EXPECT_TRUE(IsAppendPacket(BytesOf(Packet(0x01, ""))));
  EXPECT_FALSE(IsAppendPacket(BytesOf(Packet(0x20, ""))));
  EXPECT_FALSE(IsAppendPacket(BytesOf(Packet(0x00, ""))));
}

// A K-line packet: totalLength, byte 4, compression, mode, byte 7, then the rest.
std::string KLinePacket(uint8_t compression, uint8_t mode, const std::string& rest) {
  std::string head = Int32s({static_cast<int32_t>(8 + rest.size())});
  head += {'\0', static_cast<char>(compression), static_cast<char>(mode), '\0'};
  return head + rest;
}

std::string Zlib(const std::string& data) {
  std::string packed(Qn::Drive::IO::Zip::CZipWrapper::CompressBound(static_cast<unsigned>(data.size())), '\0');
  unsigned length = static_cast<unsigned>(packed.size());
  Qn::Drive::IO::Zip::CZipWrapper::MemZip(reinterpret_cast<uint8_t*>(packed.data()), length, BytesOf(data),
                                          static_cast<unsigned>(data.size()));
  packed.resize(length);
  return packed;
}

std::string Unpacked(const std::string& body, bool& ok) {
  MemSlice data;
  ok = UnpackKLinePacket(MemSlice(BytesOf(body), static_cast<unsigned>(body.size())), data);
  return data.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(data.DataPtr()), data.Size());
}

TEST(UpdatePacketTest, AKLinePacketGivesItsDataPlainOrDecompressed) {
  ArenaScope arena;
  ASSERT_TRUE(arena.Ready());
  const std::string bars(96, '\x42');
  const std::string stream = Zlib(bars);
  struct Case {
    const char* name;
    std::string body;
    bool ok;
    std::string data;
  } cases[] = {
      {"plain bars", KLinePacket(0, 0, bars), true, bars},
      {"plain, compression other than 2", KLinePacket(1, 1, bars), true, bars},
      {"exactly a head", KLinePacket(0, 1, ""), true, ""},
      {"zlib", KLinePacket(2, 1, Int32s({96}) + stream), true, bars},
      {"zlib of nothing", KLinePacket(2, 1, Int32s({0}) + Zlib("")), true, ""},
      {"seven bytes", KLinePacket(0, 1, "").substr(0, 7), false, ""},
      {"zlib without unpackedLength", KLinePacket(2, 1, "abc"), false, ""},
      // Fewer bytes than announced would leave an undefined tail.
      {"stream gives fewer bytes", KLinePacket(2, 1, Int32s({97}) + stream), false, ""},
      {"stream gives more bytes", KLinePacket(2, 1, Int32s({95}) + stream), false, ""},
      {"negative unpackedLength", KLinePacket(2, 1, Int32s({-1}) + stream), false, ""},
      {"length no stream of that size gives", KLinePacket(2, 1, Int32s({0x7FFFFFFF}) + stream), false, ""},
      {"damaged stream", KLinePacket(2, 1, Int32s({96}) + "not zlib"), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    EXPECT_EQ(Unpacked(c.body, ok), c.data);
    EXPECT_EQ(ok, c.ok);
  }
  const std::string wrongLength = KLinePacket(0, 1, bars) + "x";
  EXPECT_FALSE(CheckKLinePacket(BytesOf(wrongLength), wrongLength.size()));
  KLinePacketHead head{};
  const std::string whole = KLinePacket(2, 1, Int32s({96}) + stream);
  ASSERT_TRUE(ReadKLinePacketHead(BytesOf(whole), whole.size(), head));
  EXPECT_EQ(head.compression, kKLineZlib);
  EXPECT_EQ(head.mode, kKLineWholeFile);
}

TEST(UpdatePacketTest, AKLinePacketLargerThanThePoolIsRefused) {
  ArenaScope arena(4096);
  ASSERT_TRUE(arena.Ready());
  bool ok = true;
  const std::string big(8192, 'z');
  EXPECT_EQ(Unpacked(KLinePacket(2, 1, Int32s({8192}) + Zlib(big)), ok), "");
  EXPECT_FALSE(ok);
}

// The log of the HTTP tests; no request is made.
class KLinePacketLogTest : public HttpTest {};

TEST_F(KLinePacketLogTest, AFailedUnpackSaysWhy) {
  bool ok = true;
  Unpacked(KLinePacket(2, 1, Int32s({96}) + "not zlib"), ok);
  EXPECT_EQ(Logged(u"fail to unzip kline-data."), 1);
  // More than the 16 MB pool holds, from a stream that could give it.
  const std::string big(17'000'000, '\0');
  EXPECT_EQ(Unpacked(KLinePacket(2, 1, Int32s({17'000'000}) + Zlib(big)), ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(Logged(u"fail to alloc mem before unpacket kline-data."), 1);
}

}  // namespace
