#include "services/DemoExdividendTable.h"
#include "services/DemoFundNavs.h"
#include "services/TableService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoFeeRateTable.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundHoldingLists.h"
#include "services/DemoFundReports.h"
#include "services/DemoReadyMadeTable.h"
#include "services/DemoReportIdTable.h"
#include "services/DemoStockEvents.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTables.h"
#include "services/PieceFiles.h"
#include "services/StandInServer.h"
#include "services/TableFiles.h"
#include "services/tests/ExpectStatuses.h"
#include "services/tests/ZipReader.h"

namespace {

using namespace Qn::Services;

using MultiFieldEntries = std::vector<std::vector<int32_t>>;

// Members are built in the order they are declared, so `temp` has to stand before `server`, whose
// config takes its path, and `client` last, so that it goes before the server does.
class TableServiceTest : public testing::Test {
 protected:
  // The tables are on disk before the server starts, and the client comes after Start because it
  // needs the port.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteDemoTables(universe, temp.Linux("data"), error)) << error;
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  // The result tests false when no answer came at all, which the drop fault relies on.
  httplib::Result Get(const std::string& query) { return client->Get("/pf?t=0&" + query); }

  // The packet's payload; its flags as one int32 in `flags`.
  std::string Payload(const std::string& query, int32_t& flags) {
    const auto result = Get(query);
    // The size is checked before the head is read, since the reads at offsets 0 and 8 need a full
    // head. On failure `flags` keeps the caller's value.
    if (!result || result->status != 200 || result->body.size() < kPacketHeadSize) {
      ADD_FAILURE() << "no packet for " << query;
      return {};
    }
    // The length in the head counts the head itself, not just the payload.
    EXPECT_EQ(GetInt32(result->body, 0), static_cast<int32_t>(result->body.size())) << query;
    flags = GetInt32(result->body, 8);
    return result->body.substr(kPacketHeadSize);
  }

  // A whole file, plain.
  std::string Whole(const std::string& query) {
    // Payload does not touch `flags` when no packet came, so it needs a value of its own here.
    int32_t flags = -1;
    std::string payload = Payload(query, flags);
    EXPECT_EQ(flags, kPacketWhole) << query;
    return payload;
  }

  // An index's entries of `fields` int32 each; its version in `version`.
  MultiFieldEntries Index(const std::string& query, size_t fields, int32_t& version) {
    const std::string index = Whole(query);
    MultiFieldEntries entries;
    // The head holds the index's total size at 0, the number of entries at 4 and the version at 8.
    // With 3 fields an entry takes 12 bytes, so 11 entries must fill exactly 132 bytes after the
    // head. A mismatch leaves `version` as it was and returns no entries.
    if (index.size() < kIndexHeadSize || GetInt32(index, 0) != static_cast<int32_t>(index.size()) ||
        (index.size() - kIndexHeadSize) != static_cast<size_t>(GetInt32(index, 4)) * fields * 4) {
      ADD_FAILURE() << "bad index for " << query;
      return entries;
    }
    version = GetInt32(index, 8);
    for (size_t at = kIndexHeadSize; at < index.size(); at += fields * 4) {
      entries.emplace_back();
      for (size_t field = 0; field < fields; ++field)
        entries.back().push_back(GetInt32(index, at + 4 * field));
    }
    return entries;
  }

  // Reads files of table 1 alone, unzipped, from offset 0.
  std::string Piece(int32_t fileId) { return Whole("st=3&tid=1&fid=" + std::to_string(fileId) + "&v=0&s=0"); }

  const DemoUniverse universe = MakeDemoUniverse();
  const int32_t abShareFile = DemoBasicsIndicators().front().fileId;
  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

// Versions chain upwards: a piece file's stamps stand in its table's file index, and that index's
// version stands in the table index. The test checks the chain at rest, then moves one piece file
// and looks for the change at both levels.
TEST_F(TableServiceTest, IndexesListTheStampsOfThePieceFiles) {
  int32_t pfVersion = 0, updateVersion = 0, tableVersion = 0;
  MultiFieldEntries listed;
  for (const DemoIndicator& indicator : DemoBasicsIndicators())
    listed.push_back({indicator.indicator, indicator.fileId, kBasicsTable});
  const MultiFieldEntries all = Index("st=0&mf=0", 3, pfVersion);
  EXPECT_EQ(all, DemoIndicatorList(universe));
  ASSERT_GE(all.size(), listed.size());
  EXPECT_EQ(MultiFieldEntries(all.begin(), all.begin() + static_cast<ptrdiff_t>(listed.size())), listed);
  const MultiFieldEntries tables = Index("st=1&mf=0", 3, updateVersion);
  const MultiFieldEntries files = Index("st=2&tid=1&mf=0", 7, tableVersion);
  // The index lists tables by id; the later generators' tables follow the first eleven.
  std::vector<int32_t> laterIds = {kFeeRateTable, kReportIdTable};
  // The braced list works because the four generators share one signature and decay to the same
  // function pointer type.
  for (const auto& generator : {DemoPeriodicReportTables, DemoFundHoldingListTables, DemoStockEventTables,
                                 DemoFundEventTables})
    for (const DemoTable& table : generator(universe)) laterIds.push_back(table.tableId);
  // The ids were gathered generator by generator, so they are sorted to match the index's order.
  std::sort(laterIds.begin(), laterIds.end());
  ASSERT_EQ(tables.size(), 11u + laterIds.size());
  // A row is the table's id, its key file and the version that the table's own file index carries
  // in its head.
  EXPECT_EQ(tables[0], (std::vector<int32_t>{kBasicsTable, kBasicsKeyFile, tableVersion}));
  EXPECT_EQ(tables[1][1], kReportKeyFile);
  EXPECT_EQ(tables[2][1], kHoldingKeyFile);
  EXPECT_EQ(tables[3][1], kCodeKeyFile);
  EXPECT_EQ(tables[4][1], kExdividendKeyFile);
  EXPECT_EQ(tables[5][1], kReadyMadeKeyFile);
  // These key files are numbered table id times 1000, as table 1's key file is 1000.
  EXPECT_EQ(tables[6][1], kStockShareTable * 1000);
  EXPECT_EQ(tables[7][1], kCompanyReportTable * 1000);
  EXPECT_EQ(tables[8][1], kMainIncomeTable * 1000);
  EXPECT_EQ(tables[9][1], kFundNavKeyFile);
  EXPECT_EQ(tables[10][1], kFundDividendKeyFile);
  for (size_t n = 0; n < laterIds.size(); ++n)
    EXPECT_EQ(tables[11 + n][0], laterIds[n]);
  // One file per basics indicator, plus the key index file.
  ASSERT_EQ(files.size(), listed.size() + 1);
  for (const auto& entry : files) {
    SCOPED_TRACE(entry[2]);
    const std::string piece = Piece(entry[2]);
    ASSERT_GE(piece.size(), kPieceHeadSize);
    // Field 2 is the file id; field 4 repeats the int32 at the start of the piece, and fields 0
    // and 1 those at its offsets 16 and 20.
    EXPECT_EQ(entry[4], GetInt32(piece, 0));
    EXPECT_EQ(entry[0], GetInt32(piece, 16));
    EXPECT_EQ(entry[1], GetInt32(piece, 20));
    // Parallel to the key index file: one record per security.
    EXPECT_EQ(GetInt32(piece, 8), static_cast<int32_t>(universe.securities.size()));
  }

  // Held versions are current.
  for (const std::string& query : {"st=0&mf=" + std::to_string(pfVersion), "st=1&mf=" + std::to_string(updateVersion),
                                  "st=2&tid=1&mf=" + std::to_string(tableVersion)}) {
    SCOPED_TRACE(query);
    // Get is used directly because the expected body is empty, and Payload would reject anything
    // shorter than a packet head.
    const auto result = Get(query);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "");
  }

  // A changed piece file moves the table index's version and the update index.
  std::string changed = Piece(abShareFile);
  // Raising the first int32 is enough to count as a change; the records stay the same. The server
  // is running while the file is replaced.
  PutInt32(changed, 0, GetInt32(changed, 0) + 1);
  ASSERT_TRUE(WritePieceFile(temp.Linux("data"), kBasicsTable, abShareFile, changed));
  int32_t movedTable = 0, movedUpdate = 0;
  // Sent with the old version, so a full index rather than an empty body shows that the change was
  // noticed.
  Index("st=2&tid=1&mf=" + std::to_string(tableVersion), 7, movedTable);
  EXPECT_NE(movedTable, tableVersion);
  EXPECT_EQ(Index("st=1&mf=" + std::to_string(updateVersion), 3, movedUpdate)[0][2], movedTable);
}

// Row n of a value file belongs to the security in row n of the key index file, so a reader can go
// from one to the other by position.
TEST_F(TableServiceTest, ValueFilesAreParallelToTheKeyIndexFile) {
  const std::string keys = Piece(kBasicsKeyFile);
  const std::string abShare = Piece(abShareFile);
  // Records start after the piece head and the column descriptions, three for the key file and two
  // for the value file. A key record is 16 bytes with the row number at 0 and the security id at
  // 12; a value record is the 4-byte id and one flag byte. Row 2 thus starts 32 bytes into the key
  // records and 10 into the value records.
  const size_t keyRecords = kPieceHeadSize + 3 * kPieceColumnSize, valueRecords = kPieceHeadSize + 2 * kPieceColumnSize;
  ASSERT_EQ(keys.size(), keyRecords + universe.securities.size() * 16);
  ASSERT_EQ(abShare.size(), valueRecords + universe.securities.size() * 5);
  for (size_t row = 0; row < universe.securities.size(); ++row) {
    const DemoSecurity& security = universe.securities[row];
    SCOPED_TRACE(security.id);
    EXPECT_EQ(GetInt32(keys, keyRecords + row * 16), static_cast<int32_t>(row));
    EXPECT_EQ(GetInt32(keys, keyRecords + row * 16 + 12), security.id);
    EXPECT_EQ(GetInt32(abShare, valueRecords + row * 5), security.id);
    const bool stock = security.id < 2000001;
    EXPECT_EQ(abShare[valueRecords + row * 5 + 4], stock ? 1 : 0);
  }
}

// Zipping takes both `zip=1` in the query and the service's own switch. The payload is then a
// complete archive with one entry, saved to a file because the reader takes a path.
TEST_F(TableServiceTest, ZippedWhenAskedAndAllowed) {
  const std::string piece = Piece(kBasicsKeyFile);
  int32_t flags = 0;
  temp.WriteFile("answer.zip", Payload("st=3&tid=1&fid=1000&v=0&s=0&zip=1", flags));
  EXPECT_EQ(flags, kPacketZip);
  std::string name;
  EXPECT_EQ(ReadOnlyEntry(temp.Linux("answer.zip"), name), piece);
  EXPECT_EQ(name, "1000.dat");
  temp.WriteFile("answer.zip", Payload("st=0&mf=0&zip=1", flags));
  EXPECT_EQ(flags, kPacketZip);
  ReadOnlyEntry(temp.Linux("answer.zip"), name);
  EXPECT_EQ(name, "PFIndex.dat");
  // With the switch off, the same query is answered plain, and Whole checks the flag as well as
  // the bytes.
  server.Tables().SetZip(false);
  EXPECT_EQ(Whole("st=3&tid=1&fid=1000&v=0&s=0&zip=1"), piece);
}

// Well-formed queries for something unknown get 404; missing, negative or non-numeric parameters
// get 400. The control request likewise refuses a fault without a known `st` or with an unknown
// name.
TEST_F(TableServiceTest, BadQueriesAndUnknownFiles) {
  ExpectGetStatuses(*client, "/pf?t=0&",
                    {{"st=2&tid=9&mf=0", 404},
                     {"st=3&tid=1&fid=9&v=0&s=0", 404},
                     {"st=3&tid=9&fid=1000&v=0&s=0", 404},
                     {"st=4", 404},
                     {"mf=0", 400},
                     {"st=2&mf=0", 400},
                     {"st=3&tid=1&v=0&s=0", 400},
                     {"st=3&tid=1&fid=1000&v=0&s=-1", 400},
                     {"st=0&mf=x", 400}});
  ExpectControlStatuses(*client, "table",
                        {{"st=3&fault=onebyte&times=1", 204},
                         {"st=4&fault=append", 400},
                         {"fault=append", 400},
                         {"st=0&fault=nonsense", 400},
                         {"zip=2", 400},
                         {"clear=1", 204}});
}

// Good copies are fetched first, then each fault is posted right before the request that should
// play it, so one left unplayed would spoil the next step.
TEST_F(TableServiceTest, FaultsSpoilOneAnswerEach) {
  const std::string piece = Piece(abShareFile);
  int32_t version = 0;
  const MultiFieldEntries indicators = Index("st=0&mf=0", 3, version);
  // Names file 1001 literally, which has to be the first basics indicator's file for the
  // comparisons with `piece` to hold.
  const std::string pieceQuery = "st=3&tid=1&fid=1001&v=0&s=0";
  // A failed ASSERT leaves just the lambda; the test itself goes on.
  const auto post = [this](const std::string& query) {
    const auto result = client->Post("/_control/table?" + query, "", "text/plain");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 204) << query;
  };

  // On an index the fault adds an entry with the first one's indicator but another file id. The
  // head's count and size grow with it, or Index would refuse the answer.
  post("st=0&fault=duplicate&times=1");
  MultiFieldEntries duplicated = Index("st=0&mf=0", 3, version);
  ASSERT_EQ(duplicated.size(), indicators.size() + 1);
  EXPECT_EQ(duplicated.back()[0], indicators.front()[0]);
  EXPECT_NE(duplicated.back()[1], indicators.front()[1]);
  EXPECT_EQ(Index("st=0&mf=0", 3, version), indicators);  // played once

  const std::string keys = Piece(kBasicsKeyFile);
  const size_t keyRecords = kPieceHeadSize + 3 * kPieceColumnSize, recordLength = 16;
  // On a piece file the second record is overwritten with the first, so the length stays and the
  // records from the third on are untouched.
  post("st=3&fault=duplicate&times=1");
  const std::string repeated = Whole("st=3&tid=1&fid=1000&v=0&s=0");
  ASSERT_EQ(repeated.size(), keys.size());
  EXPECT_EQ(repeated.substr(keyRecords + recordLength, recordLength), keys.substr(keyRecords, recordLength));
  EXPECT_EQ(repeated.substr(keyRecords + 2 * recordLength), keys.substr(keyRecords + 2 * recordLength));

  int32_t flags = 0;
  // The append flag comes back even though the query asks for a zip.
  post("st=1&fault=append&times=1");
  Payload("st=1&mf=0&zip=1", flags);
  EXPECT_EQ(flags, kPacketAppend);

  post("st=3&fault=flags&times=1");
  EXPECT_EQ(Payload(pieceQuery, flags), piece);
  EXPECT_EQ(flags, 0x100);

  // The packet head counts the extra zero byte, as Payload's length check still passes.
  post("st=3&fault=onebyte&times=1");
  EXPECT_EQ(Whole(pieceQuery), piece + '\0');

  // The column count is raised by one while no column is added, so the count no longer fits the
  // unchanged bytes after it.
  post("st=3&fault=headlength&times=1");
  const std::string skewed = Whole(pieceQuery);
  ASSERT_EQ(skewed.size(), piece.size());
  EXPECT_EQ(skewed[kPieceColumnCountOffset], piece[kPieceColumnCountOffset] + 1);
  EXPECT_EQ(skewed.substr(kPieceColumnCountOffset + 1), piece.substr(kPieceColumnCountOffset + 1));

  // A valid packet head with nothing behind it, unlike the empty fault below, which sends no head
  // either.
  post("st=3&fault=emptytail&times=1");
  EXPECT_EQ(Payload(pieceQuery, flags), "");
  EXPECT_EQ(flags, kPacketAppend);

  // Posted without `times`, as is the drop after it; the Reset below brings normal answers back.
  post("st=2&fault=empty");
  const auto empty = Get("st=2&tid=1&mf=0");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->body, "");
  post("st=2&fault=drop");
  EXPECT_FALSE(Get("st=2&tid=1&mf=0"));
  server.Reset();
  EXPECT_EQ(Index("st=2&tid=1&mf=0", 7, version).size(), DemoBasicsIndicators().size() + 1);
}

}  // namespace
