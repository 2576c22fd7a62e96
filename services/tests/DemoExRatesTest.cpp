// The demo's exchange-rate files as the file service hands them out, read
// back byte by byte, and their three faults.
#include "services/DemoExRates.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/StandInServer.h"

namespace {

using namespace Qn::Services;

// Serves a freshly written data folder over HTTP and judges the rate files by what a client
// downloads. SetUp writes the files, starts the server and then connects; Listed reads the index
// and Download fetches one file, both dropping the packet head, after which the tests skip the
// file's own head. Faults are set either directly on the server's files or through the control
// endpoint, and are then observed through the same two helpers. Each test gets its own folder and
// server, so a fault does not reach the next test.
constexpr double kDollarDefault = 6.84;
constexpr double kHongKongDefault = 0.883;

// Puts the eight bytes together with the lowest first, whatever the host's byte order. The step
// through uint8_t matters where char is signed: 0x80 would otherwise widen with its upper bits set
// and spoil the bytes above it. The caller ensures offset + 8 lies within the string.
double GetFloat64(const std::string& bytes, size_t offset) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class DemoExRatesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteDemoExRates(universe, Data(), error)) << error;
    ASSERT_NE(server.Start(), 0);
    // The client can be made only now, as it needs the port of the started server.
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  std::string Data() const { return temp.Linux("data"); }

  // The ids the per-kind index of 30007 lists.
  std::set<int32_t> Listed() {
    const auto result = client->Get("/PIEFile?t=5&st=1&fnid=30007");
    std::set<int32_t> ids;
    if (!result || result->status != 200) {
      // ASSERT macros return void and cannot be used in a function with a result, hence the
      // recorded failure and the empty set.
      ADD_FAILURE() << "no per-kind index";
      return ids;
    }
    const std::string index = result->body.substr(kPacketHeadSize);
    // Entries are 16 bytes with the id in the first four. The bound skips an incomplete tail: 40
    // bytes after the head give two entries.
    for (size_t at = kIndexHeadSize; at + 16 <= index.size(); at += 16)
      ids.insert(GetInt32(index, at));
    return ids;
  }

  // The status of the whole file's download and, when 200, the file.
  int Download(int32_t id, std::string& file) {
    const auto result = client->Get("/PIEFile?t=5&st=2&fnid=30007&s=0&fid=" + std::to_string(id));
    if (!result)
      return 0;
    // On another status or a body shorter than the head, file keeps what the caller passed in. No
    // response at all gives 0 above, which matches no expected status.
    if (result->status == 200 && result->body.size() >= kPacketHeadSize)
      file = result->body.substr(kPacketHeadSize);
    return result->status;
  }

  // Declared before the server, which takes its path from it. Members are destroyed in reverse
  // order, so client and server are gone before the folder.
  TempFolder temp;
  const DemoUniverse universe = MakeDemoUniverse();
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DemoExRatesTest, EachFileHasARecordOfTwelveBytesPerDemoTradeDate) {
  const struct {
    int32_t id;
    double deflt, low, high;
  } files[] = {{kUsDollarRateFileId, kDollarDefault, 6.5, 7.0}, {kHongKongDollarRateFileId, kHongKongDefault, 0.8, 0.9}};
  for (const auto& row : files) {
    SCOPED_TRACE(row.id);
    std::string file;
    ASSERT_EQ(Download(row.id, file), 200);
    ASSERT_GE(file.size(), kExFileHeadSize);
    EXPECT_EQ(GetInt32(file, 8), kExRateFileKind) << "structId";
    const std::string records = file.substr(kExFileHeadSize);
    ASSERT_EQ(records.size(), universe.tradeDates.size() * kExRateRecordSize);
    for (size_t k = 0; k < universe.tradeDates.size(); ++k) {
      // A record is a four-byte date followed by an eight-byte rate: record 2 has its date at 24
      // and its rate at 28.
      const size_t at = k * kExRateRecordSize;
      ASSERT_EQ(GetInt32(records, at), universe.tradeDates[k]) << k;
      const double rate = GetFloat64(records, at + 4);
      ASSERT_GT(rate, row.low) << k;
      ASSERT_LT(rate, row.high) << k;
      ASSERT_NE(rate, row.deflt) << "a rate from the file must not pass for the default";
    }
  }
  EXPECT_TRUE(DemoExRates(universe, 30213).empty());
}

TEST_F(DemoExRatesTest, FaultsTakeOneFileAndNoneRestoresIt) {
  std::string sound;
  // Taken before the first fault, as the reference for both the broken file and each restored one.
  ASSERT_EQ(Download(kUsDollarRateFileId, sound), 200);
  const struct {
    const char* name;
    ExRateFault fault;
    bool listed;
    int status;
  } faults[] = {
      {"missing", ExRateFault::kMissing, false, 404},
      {"broken length", ExRateFault::kBrokenLength, true, 200},
      {"download fails", ExRateFault::kDownloadFails, true, 404},
  };
  for (const auto& row : faults) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(SetExRateFault(server.ExFiles(), universe, Data(), kUsDollarRateFileId, row.fault));
    EXPECT_EQ(Listed().count(kUsDollarRateFileId), row.listed ? 1u : 0u);
    std::string file;
    EXPECT_EQ(Download(kUsDollarRateFileId, file), row.status);
    if (row.fault == ExRateFault::kBrokenLength) {
      ASSERT_GT(file.size(), sound.size());
      // The surplus must not amount to whole records: 24 bytes of records plus 5 leave a remainder
      // of 5 when divided by 12.
      EXPECT_NE((file.size() - kExFileHeadSize) % kExRateRecordSize, 0u);
      EXPECT_EQ(file.substr(kExFileHeadSize, sound.size() - kExFileHeadSize), sound.substr(kExFileHeadSize))
          << "the sound records come first";
    }
    std::string other;
    EXPECT_EQ(Download(kHongKongDollarRateFileId, other), 200) << "the other file is untouched";
    // Clearing the fault at the end of each row lets the next one start from the sound file.
    ASSERT_TRUE(SetExRateFault(server.ExFiles(), universe, Data(), kUsDollarRateFileId, ExRateFault::kNone));
    std::string restored;
    ASSERT_EQ(Download(kUsDollarRateFileId, restored), 200);
    EXPECT_EQ(restored, sound);
  }
  EXPECT_FALSE(SetExRateFault(server.ExFiles(), universe, Data(), 30213, ExRateFault::kMissing)) << "no rate file";
}

TEST_F(DemoExRatesTest, TheControlEndpointFailsADownloadUntilReset) {
  // A kind alone is refused with 400; only kind and file id together, joined by a colon, are
  // accepted and set the failure.
  const std::pair<const char*, int> controls[] = {{"fail_file=30007", 400}, {"fail_file=30007:30254", 204}};
  for (const auto& [query, status] : controls) {
    SCOPED_TRACE(query);
    const auto result = client->Post(std::string("/_control/exfile?") + query, "", "text/plain");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
  }
  std::string file;
  EXPECT_EQ(Download(kHongKongDollarRateFileId, file), 404);
  // The failure concerns the download alone, so the index still lists the file.
  EXPECT_EQ(Listed().count(kHongKongDollarRateFileId), 1u);
  ASSERT_TRUE(client->Post("/_control/reset", "", "text/plain"));
  EXPECT_EQ(Download(kHongKongDollarRateFileId, file), 200);
}

}  // namespace
