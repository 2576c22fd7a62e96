#pragma once
// Table piece files: a 24-byte head, one 4-byte definition per column, then
// fixed-length records. Key index files map each record's key parts to its
// position; value files are parallel to their table's key index file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/base/HugePageAllocator.h"
#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"

namespace Qn::Core {

// One key index record: its number, column 1's two halves and column 0's low half.
struct tag_Pos_Info {
  int32_t record = -1;
  int32_t col1Low = -1;
  int32_t col1High = -1;
  int32_t col0Low = -1;
};
// The positions of a table's rows: millions for a full-data read.
using PositionList = HugePageVector<tag_Pos_Info>;

// A key index record whose key parts are ints that fit an int32: the parts
// (unused ones 0) and the record's position.
struct IntKeyRecord {
  static constexpr size_t kMaxParts = 5;
  std::array<int32_t, kMaxParts> parts{};
  tag_Pos_Info pos;
};
using IntKeyRecords = HugePageVector<IntKeyRecord>;

}  // namespace Qn::Core

namespace Qn::Drive::Engine::FileSvr {

struct PFDHead {
  int32_t version;  // stamps at 0, 16 and 20 belong to the table-update service
  int16_t headLength;
  int16_t recordLength;
  int32_t recordCount;
  uint8_t columnCount;
  uint8_t reserved1;
  uint8_t fileKind;  // kKeyIndexFile or kValueFile
  uint8_t reserved2;
  int32_t stamp1;
  int32_t stamp2;
};
static_assert(sizeof(PFDHead) == 24);

struct PFColDef {
  char type;  // 'C', 'S', 'D', 'F', 'I' or 'U'
  uint8_t size;
  uint8_t reserved[2];
};
static_assert(sizeof(PFColDef) == 4);

constexpr uint8_t kKeyIndexFile = 1;
constexpr uint8_t kValueFile = 2;

// The rule a head keeps with its file's length: the head inside the file,
// one definition per column in it, and whole records filling the rest. An
// update service checks a file by its head and length alone.
bool PieceHeadFits(const PFDHead& head, uint64_t fileLength);
// The whole rule of a piece file's bytes: the head's, and columns whose
// sizes fit in a record.
bool IsValidPieceFile(const uint8_t* data, size_t length);

}  // namespace Qn::Drive::Engine::FileSvr

class CQnPieceFile {
 public:
  using Pos = Qn::Core::tag_Pos_Info;

  CQnPieceFile() = default;
  CQnPieceFile(const CQnPieceFile&) = default;
  CQnPieceFile& operator=(const CQnPieceFile&) = default;
  ~CQnPieceFile() { Close(); }

  // 1 when the whole file was read and is valid; otherwise the object is
  // empty. A file with bytes that could not be read (no room in the arena,
  // logged, or a read error) throws MorLib::Exception: unlike a missing
  // file, it is the caller's failure.
  int Open(const WCHAR* path);
  int ParseFile(const WCHAR* path) { return Open(path); }
  // As Open, holding only the records named (a few of a large file, read
  // where they lie): each number becomes that record's number in this
  // object, -1 for one the file lacks. When they are a large share of the
  // file (1 in 8 records or more) it is read whole and the numbers stay.
  int OpenRecords(const WCHAR* path, std::vector<int32_t>& records);
  void Close();

  // The text of one field; empty (and 0 from the first form) for a row or
  // column outside the file.
  int GetRecordValue(int row, int col, CString& text) const;
  CString GetRecordValue(long row, long col) const;
  // Column 1 of record pos.record of a value file; empty for any other file.
  CString GetRecordValue(const Pos& pos) const;

  // The head's counts and kind; 0 for an empty object.
  int32_t GetRecordCount() const { return m_offsets.empty() ? 0 : Head().recordCount; }
  int32_t GetColumnCount() const { return static_cast<int32_t>(m_offsets.size()); }
  uint8_t GetFileKind() const { return m_offsets.empty() ? 0 : Head().fileKind; }
  // A column's type letter; 0 outside the file.
  char GetColumnType(int col) const {
    return col >= 0 && col < GetColumnCount() ? ColDef(col).type : '\0';
  }
  // The bytes of one field and their count; null outside the file.
  const uint8_t* GetField(int row, int col, unsigned& size) const;

  // Key parts of columns 2 onward, each followed by "-", to the record's
  // position; the first record of a key keeps it. 0 for another kind of file.
  int GetStrToPosMaps(std::map<CString, Pos>& keys) const;
  // Every record in file order with its key parts as ints, for a key of one
  // to IntKeyRecord::kMaxParts parts that are all ints fitting an int32
  // (signed of 1, 2 or 4 bytes, unsigned of 1 or 2); the part count, or 0
  // for another kind of file or key.
  int GetIntKeyRecords(Qn::Core::IntKeyRecords& records) const;

  // The direct position maps have no source: these fill nothing.
  int GetIdToPosMaps(std::map<int32_t, Pos>&) const { return 0; }
  int GetIdToPosMaps(std::map<std::pair<int32_t, int32_t>, Pos>&) const { return 0; }
  int GetIdToPosMaps(std::map<std::pair<int32_t, CString>, Pos>&) const { return 0; }
  int GetIdToPosMaps(std::map<int32_t, Pos>&, std::vector<std::array<int32_t, 4>>&) const { return 0; }
  int GetIdToPosMaps(std::map<int32_t, Pos>&, std::vector<std::array<int32_t, 3>>&) const { return 0; }
  int GetRecordValue(const Pos&, CString&) const { return 0; }

 protected:
  int Check();
  Qn::Drive::Engine::FileSvr::PFDHead Head() const;
  Qn::Drive::Engine::FileSvr::PFColDef ColDef(int col) const;
  const uint8_t* HeadPtr() const { return m_buffer.DataPtr(); }
  const uint8_t* ColDefPtr() const { return HeadPtr() + sizeof(Qn::Drive::Engine::FileSvr::PFDHead); }
  const uint8_t* RecPtr(int row, int col) const;
  // A key index record's position, as the position maps keep it.
  Pos PositionOf(int row) const;

 private:
  bool HoldsField(int64_t row, int64_t col) const;

  Qn::Drive::Mem::MemSlice m_buffer;
  std::vector<int32_t> m_offsets;  // each column's start within a record
};
