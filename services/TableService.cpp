/*
 * Answers the table-update queries, with faults on request. Answer checks the parameters, takes
 * the fault set for the query type, has the index or piece read from the data folder and wraps it
 * in a packet. A fault acts at one of three stages: in place of the answer before a file is read,
 * on the content before it is packed, or on the head of the finished packet. ControlTables sets
 * the same faults and zip switch that Answer reads.
 */
#include "services/TableService.h"

#include "services/DataFormats.h"
#include "services/PieceFiles.h"
#include "services/TableFiles.h"

namespace Qn::Services {

namespace {

// The index with its first entry repeated last, all but its key changed.
std::string WithDuplicateKey(std::string index) {
  const int32_t count = GetInt32(index, 4);
  // Without an entry there is nothing to repeat, and the division below needs a count above 0.
  if (count < 1)
    return index;
  // The entry size comes from the index itself, since a table index has seven fields per entry and
  // the other two have three: 60 bytes for 5 entries make 12 each.
  const size_t entrySize = (index.size() - kIndexHeadSize) / static_cast<size_t>(count);
  std::string repeated = index.substr(kIndexHeadSize, entrySize);
  // Starting at 4 leaves the first field alone: {5, 10, 20} is repeated as {5, 11, 21}.
  for (size_t at = 4; at < entrySize; at += 4)
    PutInt32(repeated, at, GetInt32(repeated, at) + 1);
  index += repeated;
  // The head holds the total size at 0 and the count at 4, and both must match the added entry.
  // The version at 8 stays as it was.
  PutInt32(index, 0, static_cast<int32_t>(index.size()));
  PutInt32(index, 4, count + 1);
  return index;
}

// An index answer: empty when the client holds its version.
ScriptedAnswer IndexAnswer(std::string index, int32_t heldVersion, bool zip, const std::string& name,
                           TableFault fault) {
  // The version is compared before the fault is applied, so a client that is up to date gets the
  // empty body even while kDuplicateKey is set.
  if (GetInt32(index, 8) == heldVersion)
    return StatusOnly(200);
  if (fault == TableFault::kDuplicateKey)
    index = WithDuplicateKey(std::move(index));
  return WholeAnswer(index, zip, name);
}

// Reads two bytes, low byte first: 24 and 1 give 24 + 256 = 280. The casts keep bytes above 127
// from turning negative where char is signed.
size_t HeadShort(std::string_view piece, size_t offset) {
  return static_cast<uint8_t>(piece[offset]) | static_cast<size_t>(static_cast<uint8_t>(piece[offset + 1])) << 8;
}

// A key index file whose second record repeats the first.
std::string WithDuplicateRecord(std::string piece) {
  const size_t headLength = HeadShort(piece, 4), recordLength = HeadShort(piece, 6);
  // The piece stays as it is when it is of another kind or too short for two records. With a head
  // of 40 and records of 12, bytes 40 to 51 are copied over 52 to 63, and the length does not
  // change.
  if (static_cast<uint8_t>(piece[kPieceKindOffset]) == kKeyIndexPiece &&
      piece.size() >= headLength + 2 * recordLength)
    piece.replace(headLength + recordLength, recordLength, piece, headLength, recordLength);
  return piece;
}

// The piece is altered before it is packed, so a zipped answer carries the fault as well. The
// caller must pass at least a whole head, because the bytes in it are read and changed without a
// check.
ScriptedAnswer PieceAnswer(std::string piece, bool zip, const std::string& name, TableFault fault) {
  if (fault == TableFault::kDuplicateKey)
    piece = WithDuplicateRecord(std::move(piece));
  if (fault == TableFault::kEmptyTail)
    return PacketAnswer(kPacketAppend, {});
  if (fault == TableFault::kOneByteOff)
    piece += '\0';
  if (fault == TableFault::kHeadLength)
    ++piece[kPieceColumnCountOffset];  // one column more than the head length holds
  return WholeAnswer(piece, zip, name);
}

}  // namespace

TableService::TableService(const std::string& dataFolder) : m_folder(dataFolder) {}

ScriptedAnswer TableService::Answer(const Query& query) {
  int st = 0;
  if (!ReadParam<int>(query, "st", st, std::nullopt))
    return StatusOnly(400);
  // The range is checked before the cast to the enum: st=4 is answered 404, while a missing st was
  // 400 above.
  if (st < 0 || st > static_cast<int>(TableQuery::kPiece))
    return StatusOnly(404);
  const auto type = static_cast<TableQuery>(st);
  int32_t mf = 0, tableId = 0, fileId = 0, v = 0;
  uint32_t s = 0;
  const bool needsTable = type == TableQuery::kTableIndex || type == TableQuery::kPiece;
  // The numbers v and s are read only to refuse bad ones; they do not change the answer.
  if (!ReadParam<int32_t>(query, "mf", mf, 0) ||
      (needsTable && !ReadParam<int32_t>(query, "tid", tableId, std::nullopt)) ||
      (type == TableQuery::kPiece && (!ReadParam<int32_t>(query, "fid", fileId, std::nullopt) ||
                                      !ReadParam<int32_t>(query, "v", v, 0) ||
                                      !ReadParam<uint32_t>(query, "s", s, 0))))
    return StatusOnly(400);
  // Taken after the checks, so a refused query does not use up a fault that is set for a number of
  // queries.
  const TableFault fault = m_faults.Take(st);
  if (fault == TableFault::kNotFound)
    return StatusOnly(404);
  if (fault == TableFault::kEmptyBody)
    return StatusOnly(200);
  if (fault == TableFault::kNoAnswer)
    return NoAnswer();

  const bool zip = m_zip && AsksForZip(query);
  ScriptedAnswer answer;
  switch (type) {
    case TableQuery::kPfIndex:
      answer = IndexAnswer(PfIndex(m_folder), mf, zip, "PFIndex.dat", fault);
      break;
    case TableQuery::kUpdateIndex:
      answer = IndexAnswer(TableUpdateIndex(m_folder), mf, zip, "TabUpdateIndex.dat", fault);
      break;
    case TableQuery::kTableIndex: {
      auto index = TableIndex(m_folder, tableId);
      if (!index)
        return StatusOnly(404);
      answer = IndexAnswer(std::move(*index), mf, zip, std::to_string(tableId) + ".tat", fault);
      break;
    }
    case TableQuery::kPiece: {
      auto piece = ReadPieceFile(m_folder, tableId, fileId);
      if (!piece || piece->size() < kPieceHeadSize)
        return StatusOnly(404);
      answer = PieceAnswer(std::move(*piece), zip, std::to_string(fileId) + ".dat", fault);
      break;
    }
  }
  // An empty body, as for a version the client holds, has no packet head to alter.
  if (answer.body.size() >= kPacketHeadSize) {
    if (fault == TableFault::kAppend)
      answer.body[8] = static_cast<char>(kPacketAppend);
    if (fault == TableFault::kHighFlags)
      answer.body[9] = 1;
  }
  return answer;
}

void TableService::SetFault(TableQuery query, TableFault fault, int times) {
  m_faults.Set(static_cast<int>(query), fault, times);
}

void TableService::SetZip(bool zip) { m_zip = zip; }

void TableService::Clear() {
  m_faults.Clear();
  m_zip = true;
}

bool ControlTables(const Query& query, TableService& service, std::string& error) {
  static const std::pair<const char*, TableFault> kNames[] = {
      {"none", TableFault::kNone},          {"duplicate", TableFault::kDuplicateKey},
      {"flags", TableFault::kHighFlags},    {"append", TableFault::kAppend},
      {"onebyte", TableFault::kOneByteOff}, {"headlength", TableFault::kHeadLength},
      {"emptytail", TableFault::kEmptyTail}, {"empty", TableFault::kEmptyBody},
      {"404", TableFault::kNotFound},       {"drop", TableFault::kNoAnswer},
  };
  // Handles the one parameter this service adds to the ones ControlFaults knows; another name
  // gives false.
  const auto other = [&service](const std::string& name, const std::string& value, Changes& changes) {
    return name == "zip" && QueueSwitch(value, changes, [&service](bool zip) { service.SetZip(zip); });
  };
  return ControlFaults<TableFault>(query, kNames, static_cast<int>(TableQuery::kPiece), service.m_faults,
                                   [&service] { service.Clear(); }, other, error);
}

}  // namespace Qn::Services
