/*
 * Loads a table piece file into one buffer and decodes its records into raw fields, texts, int
 * keys or key maps. Open reads the file whole and OpenRecords only the records asked for; both end
 * in Check, which tests head and columns and fills m_offsets with each column's start. The readers
 * depend on that: they test m_offsets, directly or through HoldsField, before they touch the
 * buffer, so a closed object or a refused file yields nothing. Close drops both, and each opening
 * starts with it.
 */
#include "driver/tables/PieceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/base/Exception.h"
#include "driver/io/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathConvert.h"

using Qn::Drive::Engine::FileSvr::kKeyIndexFile;
using Qn::Drive::Engine::FileSvr::kValueFile;
using Qn::Drive::Engine::FileSvr::PFColDef;
using Qn::Drive::Engine::FileSvr::PFDHead;
using Qn::Drive::Engine::FileSvr::PieceHeadFits;

namespace {

// Fields sit at whatever offset the columns before them add up to, so the bytes are copied out;
// reading through a cast pointer could be misaligned.
template <class T>
T Load(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// A text field: UTF-16LE units up to the first 0 unit or the field's end.
CString Utf16FieldText(const uint8_t* field, unsigned size) {
  std::u16string text;
  // The bound i + 1 < size leaves out an odd last byte: a field of 5 bytes gives at most two
  // units.
  for (unsigned i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(field[i] | field[i + 1] << 8);
    if (unit == 0)
      break;
    text.push_back(unit);
  }
  return CString(std::move(text));
}

// An int field that fits an int32: signed of 1, 2 or 4 bytes or unsigned
// of 1 or 2; its value, as its text shows it.
bool IsInt32Field(const PFColDef& def) {
  // An unsigned field of 4 bytes is left out because values above 2147483647 do not fit.
  return (def.type == 'I' && (def.size == 1 || def.size == 2 || def.size == 4)) ||
         (def.type == 'U' && (def.size == 1 || def.size == 2));
}

// Only for definitions IsInt32Field accepts, so the default case is the signed 4-byte field. Bytes
// FF FF give -1 as 'I' and 65535 as 'U'.
int32_t Int32Field(const PFColDef& def, const uint8_t* field) {
  switch (def.size) {
    case 1: return def.type == 'I' ? Load<int8_t>(field) : Load<uint8_t>(field);
    case 2: return def.type == 'I' ? Load<int16_t>(field) : Load<uint16_t>(field);
    default: return Load<int32_t>(field);
  }
}

// These texts also become the key parts in GetStrToPosMaps, so another format here changes every
// key built from such a column. A type and size pair without a rule gives an empty text.
CString FieldText(const PFColDef& def, const uint8_t* field) {
  switch (def.type) {
    case 'C':
    case 'S':
      return Utf16FieldText(field, def.size);
    case 'D':
      return def.size == 8 ? FormatString(u"%f", Load<double>(field)) : CString();
    case 'F':
      return def.size == 4 ? FormatString(u"%f", static_cast<double>(Load<float>(field))) : CString();
    case 'I':
      switch (def.size) {
        case 1: return FormatString(u"%d", static_cast<int32_t>(Load<int8_t>(field)));
        case 2: return FormatString(u"%d", static_cast<int32_t>(Load<int16_t>(field)));
        case 4: return FormatString(u"%d", Load<int32_t>(field));
        case 8: return FormatString(u"%I64d", Load<int64_t>(field));
        default: return CString();
      }
    case 'U':
      switch (def.size) {
        case 1: return FormatString(u"%u", static_cast<uint32_t>(Load<uint8_t>(field)));
        case 2: return FormatString(u"%u", static_cast<uint32_t>(Load<uint16_t>(field)));
        case 4: return FormatString(u"%u", Load<uint32_t>(field));
        case 8: return FormatString(u"%I64u", Load<uint64_t>(field));
        default: return CString();
      }
    default:
      return CString();
  }
}

// Each column's start within a record; false when the file breaks the head
// rule or its columns do not fit in a record, so every field read stays in
// the buffer.
bool ColumnOffsets(const uint8_t* data, size_t length, std::vector<int32_t>& offsets) {
  if (!data || length < sizeof(PFDHead))
    return false;
  const PFDHead head = Load<PFDHead>(data);
  if (!PieceHeadFits(head, length))
    return false;
  offsets.assign(head.columnCount, 0);
  int64_t sum = 0;
  for (size_t col = 0; col < head.columnCount; ++col) {
    // Sizes 4, 8 and 6 give offsets 0, 4 and 12 and a sum of 18. A record may be longer than the
    // sum, and its extra bytes are not read.
    offsets[col] = static_cast<int32_t>(sum);
    sum += Load<PFColDef>(data + sizeof(PFDHead) + col * sizeof(PFColDef)).size;
  }
  return sum <= head.recordLength;
}

// A file opened for reading, closed on leaving.
class ReadOnlyFile {
 public:
  // A failed open leaves -1, which Length reports as false; ask Length before ReadAt.
  explicit ReadOnlyFile(const WCHAR* path) : m_fd(::open(ToLinuxPath(path).c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  // A copy would close the same descriptor a second time.
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // The length of a regular file; false for anything else.
  bool Length(uint64_t& length) const {
    struct stat status;
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))
      return false;
    length = static_cast<uint64_t>(status.st_size);
    return true;
  }
  // All `count` bytes from `offset`.
  bool ReadAt(uint8_t* to, uint64_t count, uint64_t offset) const {
    // pread may deliver less than asked, so the loop goes on from where it stopped. A result of 0
    // means the file ended early and counts as failure; a count of 0 succeeds without reading.
    while (count > 0) {
      const ssize_t got = ::pread(m_fd, to, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        return false;
      to += got;
      offset += static_cast<uint64_t>(got);
      count -= static_cast<uint64_t>(got);
    }
    return true;
  }

 private:
  int m_fd;
};

// Records at least this share (1 in N) of a file read it whole: one
// sequential read then costs less than scattered ones.
constexpr uint64_t kWholeReadShare = 8;

// A file with bytes, unlike a missing or empty one or a folder.
bool HasBytes(const WCHAR* path) {
  Qn::Drive::IO::FileStatus status;
  return Qn::Drive::IO::File::GetStatus(path, status) && status.m_size > 0 &&
         !(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

namespace Qn::Drive::Engine::FileSvr {

// All sums in 64 bits.
bool PieceHeadFits(const PFDHead& head, uint64_t fileLength) {
  const int64_t length = fileLength > uint64_t{INT64_MAX} ? INT64_MAX : static_cast<int64_t>(fileLength);
  const int64_t headLength = head.headLength;
  if (headLength < int64_t{sizeof(PFDHead)} || headLength > length || head.recordLength < 0 || head.recordCount < 0)
    return false;
  // The length must match exactly, so a truncated or extended file is refused. A head of 36 bytes
  // with 3 records of 20 needs 96 bytes, and its column count must be (36 - 24) / 4 = 3.
  if (headLength + int64_t{head.recordLength} * head.recordCount != length)
    return false;
  // The count is kept in 8 bits, so its definitions always lie inside the head.
  return head.columnCount == static_cast<uint8_t>((headLength - 24) / 4);
}

bool IsValidPieceFile(const uint8_t* data, size_t length) {
  std::vector<int32_t> offsets;
  return ColumnOffsets(data, length, offsets);
}

}  // namespace Qn::Drive::Engine::FileSvr

// Returns 1 with the file loaded, or 0 with the object closed. The old content is dropped first,
// so it is gone even when the call throws.
int CQnPieceFile::Open(const WCHAR* path) {
  Close();
  unsigned size = 0;
  uint8_t* bytes = Qn::Drive::IO::File::ReadAllBytes(path, size);
  if (!bytes) {
    if (HasBytes(path))
      throw MorLib::Exception(FormatString(u"错误：数据文件无法读取(%s)！", path));
    return 0;
  }
  m_buffer.Takeover(bytes, size);
  if (Check())
    return 1;
  Close();
  return 0;
}

// Rewrites `records` from file record numbers to rows of the shortened buffer, with -1 for a
// record the file lacks. For a file of 100 records, {7, 3, 7, 900} loads records 3 and 7 and
// becomes {1, 0, 1, -1}. When the whole file is read instead, the list stays as given, since rows
// and record numbers are then the same; numbers out of range are left for HoldsField to refuse.
int CQnPieceFile::OpenRecords(const WCHAR* path, std::vector<int32_t>& records) {
  Close();
  // Anything but a valid head of a regular file takes the whole read's way.
  const ReadOnlyFile file(path);
  uint64_t length = 0;
  PFDHead head;
  if (!file.Length(length) || length < sizeof head || !file.ReadAt(reinterpret_cast<uint8_t*>(&head), sizeof head, 0) ||
      !PieceHeadFits(head, length))
    return Open(path);
  // The list counts with its duplicates: 100 entries against 800 records read the whole file,
  // against 801 they do not. A file without records also goes this way.
  if (records.size() * kWholeReadShare >= static_cast<uint64_t>(head.recordCount))
    return Open(path);
  std::vector<int32_t> wanted;  // distinct records the file holds, ascending
  for (const int32_t record : records)
    if (record >= 0 && record < head.recordCount)
      wanted.push_back(record);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  const uint64_t recordLength = static_cast<uint64_t>(head.recordLength);
  const uint64_t size = static_cast<uint64_t>(head.headLength) + wanted.size() * recordLength;
  // The buffer's size is passed as an unsigned, which a larger sum would overflow.
  if (size > UINT32_MAX)
    return Open(path);

  m_buffer.New(static_cast<unsigned>(size));
  uint8_t* const bytes = m_buffer.DataPtr();
  bool read = bytes && file.ReadAt(bytes, static_cast<uint64_t>(head.headLength), 0);
  // Each run of adjacent records is one read.
  for (size_t first = 0; read && first < wanted.size();) {
    // For wanted records 3, 4, 5 and 9 the first read fills buffer rows 0 to 2 and the second
    // fills row 3.
    size_t last = first + 1;
    while (last < wanted.size() && wanted[last] == wanted[last - 1] + 1)
      ++last;
    read = file.ReadAt(bytes + head.headLength + first * recordLength, (last - first) * recordLength,
                       head.headLength + static_cast<uint64_t>(wanted[first]) * recordLength);
    first = last;
  }
  if (!read) {
    // Closed before throwing, so no partly filled buffer stays behind.
    Close();
    throw MorLib::Exception(FormatString(u"错误：数据文件无法读取(%s)！", path));
  }
  // Check compares the head with the buffer's size, so the count must be that of the copied
  // records. This has to follow the reads, since the first one puts the file's own head there.
  head.recordCount = static_cast<int32_t>(wanted.size());
  std::memcpy(bytes, &head, sizeof head);
  // Can still fail here: PieceHeadFits does not compare the column sizes with the record length.
  if (!Check()) {
    Close();
    return 0;
  }
  // Done last, so a call that returns 0 or throws leaves the caller's list unchanged.
  for (int32_t& record : records) {
    const auto at = std::lower_bound(wanted.begin(), wanted.end(), record);
    record = at != wanted.end() && *at == record ? static_cast<int32_t>(at - wanted.begin()) : -1;
  }
  return 1;
}

void CQnPieceFile::Close() {
  m_offsets.clear();
  m_buffer.Dispose();
}

int CQnPieceFile::Check() {
  std::vector<int32_t> offsets;
  if (!ColumnOffsets(m_buffer.DataPtr(), m_buffer.Size(), offsets))
    return 0;
  m_offsets = std::move(offsets);
  return 1;
}

PFDHead CQnPieceFile::Head() const { return Load<PFDHead>(HeadPtr()); }

PFColDef CQnPieceFile::ColDef(int col) const {
  return Load<PFColDef>(ColDefPtr() + static_cast<size_t>(col) * sizeof(PFColDef));
}

// Checks no range; callers make sure the row and column exist. With a head of 36 bytes, records of
// 20 and a column offset of 4, row 2 starts at 36 + 40 + 4 = 80.
const uint8_t* CQnPieceFile::RecPtr(int row, int col) const {
  const PFDHead head = Head();
  return HeadPtr() + head.headLength + static_cast<int64_t>(row) * head.recordLength +
         m_offsets[static_cast<size_t>(col)];
}

// The offsets are tested first because Head reads the buffer, which is empty after Close. The
// 64-bit parameters let a long be tested before it is narrowed to int.
bool CQnPieceFile::HoldsField(int64_t row, int64_t col) const {
  return !m_offsets.empty() && col >= 0 && col < static_cast<int64_t>(m_offsets.size()) && row >= 0 &&
         row < Head().recordCount;
}

// The pointer leads into the buffer and is valid until the next Close or opening. `size` is the
// column's full width, or 0 with a null result.
const uint8_t* CQnPieceFile::GetField(int row, int col, unsigned& size) const {
  size = 0;
  if (!HoldsField(row, col))
    return nullptr;
  size = ColDef(col).size;
  return RecPtr(row, col);
}

// The result tells an empty text in an existing field (1) from a field that is not there (0).
int CQnPieceFile::GetRecordValue(int row, int col, CString& text) const {
  text = GetRecordValue(static_cast<long>(row), static_cast<long>(col));
  return HoldsField(row, col) ? 1 : 0;
}

CString CQnPieceFile::GetRecordValue(long row, long col) const {
  if (!HoldsField(row, col))
    return CString();
  return FieldText(ColDef(static_cast<int>(col)), RecPtr(static_cast<int>(row), static_cast<int>(col)));
}

CString CQnPieceFile::GetRecordValue(const Pos& pos) const {
  if (m_offsets.size() != 2 || Head().fileKind != kValueFile)
    return CString();
  return GetRecordValue(static_cast<long>(pos.record), 1L);
}

// Parts 12 and 7 make the key "12-7-"; the "-" after each part keeps 1, 23 apart from 12, 3. A
// repeated key keeps its first record's position, because try_emplace does not overwrite.
int CQnPieceFile::GetStrToPosMaps(std::map<CString, Pos>& keys) const {
  keys.clear();
  if (m_offsets.empty())
    return 0;
  const PFDHead head = Head();
  const PFColDef first = ColDef(0);
  if (head.fileKind != kKeyIndexFile || first.type != 'I' || (first.size != 4 && first.size != 8))
    return 0;
  const int columns = static_cast<int>(m_offsets.size());
  for (int row = 0; row < head.recordCount; ++row) {
    CString key;
    for (int col = 2; col < columns; ++col) {
      key += FieldText(ColDef(col), RecPtr(row, col));
      key += u"-";
    }
    keys.try_emplace(std::move(key), PositionOf(row));
  }
  return 1;
}

// Returns the number of key parts, or 0 with no records when the file is no key index or a part is
// not an int32. Repeated keys stay, in file order; the IntKeyIndex constructor drops the later
// ones, which matches GetStrToPosMaps.
int CQnPieceFile::GetIntKeyRecords(Qn::Core::IntKeyRecords& records) const {
  records.clear();
  if (m_offsets.empty())
    return 0;
  const PFDHead head = Head();
  const PFColDef first = ColDef(0);
  const int columns = static_cast<int>(m_offsets.size());
  if (head.fileKind != kKeyIndexFile || first.type != 'I' || (first.size != 4 && first.size != 8) || columns < 3 ||
      columns - 2 > static_cast<int>(Qn::Core::IntKeyRecord::kMaxParts))
    return 0;
  // The key parts are columns 2 onwards.
  const size_t partCount = static_cast<size_t>(columns - 2);
  std::array<PFColDef, Qn::Core::IntKeyRecord::kMaxParts> parts;
  for (size_t i = 0; i < partCount; ++i) {
    parts[i] = ColDef(static_cast<int>(i) + 2);
    if (!IsInt32Field(parts[i]))
      return 0;
  }
  // The list was cleared above, so each record is new and its parts beyond partCount hold no
  // values from an earlier call.
  records.resize(static_cast<size_t>(head.recordCount));
  const uint8_t* bytes = HeadPtr() + head.headLength;
  for (int row = 0; row < head.recordCount; ++row, bytes += head.recordLength) {
    Qn::Core::IntKeyRecord& record = records[static_cast<size_t>(row)];
    for (size_t i = 0; i < partCount; ++i)
      record.parts[i] = Int32Field(parts[i], bytes + m_offsets[i + 2]);
    record.pos = PositionOf(row);
  }
  return columns - 2;
}

// Reads 4 bytes of column 0 without a check; both callers have first required that column to be 4
// or 8 bytes wide.
CQnPieceFile::Pos CQnPieceFile::PositionOf(int row) const {
  // Column 1 is read only from its own bytes; a missing or short one reads as zeros.
  const unsigned col1Size = m_offsets.size() > 1 ? ColDef(1).size : 0;
  // With a column 1 of 4 bytes the second int is 0; with 6 bytes it takes bytes 4 and 5 and two
  // zeros.
  uint8_t col1[8] = {};
  if (col1Size > 0)
    std::memcpy(col1, RecPtr(row, 1), col1Size < sizeof col1 ? col1Size : sizeof col1);
  return Pos{row, Load<int32_t>(col1), Load<int32_t>(col1 + 4), Load<int32_t>(RecPtr(row, 0))};
}
