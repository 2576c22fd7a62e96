#include "driver/tables/IntKeyIndex.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <list>
#include <mutex>
#include <utility>

#include "core/base/Exception.h"
#include "driver/engine/FileUpdateEngineException.h"
#include "driver/engine/LocalFile.h"
#include "driver/tables/PieceFileLocator.h"

namespace Qn::Core {

namespace {

// The decimal text of an int32 (at most 11 units: a sign and 10 digits) as a
// number that orders as the text does when the text is followed by "-":
// base 12, each unit a digit ('-' 1, '0' to '9' 2 to 11) and 0 past the end,
// which sorts a text before any longer one it begins ("1-" < "10-").
uint64_t TextOrder(int32_t value) {
  char units[12];
  int count = 0;
  int64_t magnitude = value;
  if (magnitude < 0) {
    units[count++] = 1;
    magnitude = -magnitude;
  }
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (n > 0) units[count++] = static_cast<char>(digits[--n] + 2);
  uint64_t order = 0;
  for (int i = 0; i < 11; ++i) order = order * 12 + (i < count ? static_cast<uint64_t>(units[i]) : 0);
  return order;
}

int DigitCount(int32_t value) {
  static constexpr uint32_t kPowers[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
  // Odd, so that 0 counts as 1 (no power of ten from 10 on lies between).
  const uint32_t magnitude = (value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value)) | 1u;
  // bit_width x log10(2) is the digit count or one less.
  const int guess = (std::bit_width(magnitude) * 1233) >> 12;
  return guess + (magnitude >= kPowers[guess] ? 1 : 0);
}

// Texts of one sign and one digit count order as their values do: the usual
// case needs no text order.
bool TextLess(int32_t a, int32_t b) {
  if ((a < 0) == (b < 0) && DigitCount(a) == DigitCount(b)) return a < b;
  return TextOrder(a) < TextOrder(b);
}

bool ValueLess(const IntKeyRecord& a, const IntKeyRecord& b) { return a.parts < b.parts; }

// What tells one key index file from another without reading it whole.
struct FileIdentity {
  CString path;
  struct stat status {};
  uint8_t head[24] = {};

  bool operator==(const FileIdentity& other) const {
    const auto sameTime = [](const timespec& a, const timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return path == other.path && status.st_dev == other.status.st_dev && status.st_ino == other.status.st_ino &&
           status.st_size == other.status.st_size && sameTime(status.st_mtim, other.status.st_mtim) &&
           sameTime(status.st_ctim, other.status.st_ctim) && std::memcmp(head, other.head, sizeof head) == 0;
  }
};

struct KeptIndex {
  int tableId;
  FileIdentity file;
  std::shared_ptr<const IntKeyIndex> index;
};

// A table's index takes some 30 bytes a key: only the last few are kept.
constexpr size_t kKeptTables = 4;
std::mutex g_keptLock;
std::list<KeptIndex> g_kept;  // most recently asked for first

}  // namespace

std::unique_ptr<IntKeyIndex> IntKeyIndex::Build(int tableId) {
  // A file that cannot be read throws on to the caller.
  CQnPieceFile file;
  if (!file.Open(CurrentPieceFileLocator().IndexFilePath(tableId))) return nullptr;
  try {
    IntKeyRecords records;
    const int parts = file.GetIntKeyRecords(records);
    if (parts == 0) return nullptr;
    return std::make_unique<IntKeyIndex>(std::move(records), static_cast<size_t>(parts));
  } catch (const CQnFileUpdateEngineException&) {
  } catch (const MorLib::Exception&) {
  }
  return nullptr;
}

std::shared_ptr<const IntKeyIndex> IntKeyIndex::Current(int tableId) {
  FileIdentity file{CurrentPieceFileLocator().IndexFilePath(tableId)};
  if (!Drive::Engine::ReadLocalHead(file.path.GetString(), file.head, sizeof file.head, file.status))
    return nullptr;
  const std::lock_guard<std::mutex> hold(g_keptLock);
  const auto kept =
      std::find_if(g_kept.begin(), g_kept.end(), [tableId](const KeptIndex& k) { return k.tableId == tableId; });
  if (kept != g_kept.end()) {
    if (kept->file == file) {
      g_kept.splice(g_kept.begin(), g_kept, kept);
      return kept->index;
    }
    g_kept.erase(kept);
  }
  std::shared_ptr<const IntKeyIndex> index = Build(tableId);
  if (!index)
    return nullptr;
  g_kept.push_front({tableId, std::move(file), index});
  if (g_kept.size() > kKeptTables)
    g_kept.pop_back();
  return index;
}

IntKeyIndex::IntKeyIndex(IntKeyRecords records, size_t parts) : m_keys(std::move(records)), m_parts(parts) {
  // Files are written in key order: usually no sort is needed.
  if (!std::is_sorted(m_keys.begin(), m_keys.end(), ValueLess))
    std::stable_sort(m_keys.begin(), m_keys.end(), ValueLess);
  m_keys.erase(std::unique(m_keys.begin(), m_keys.end(),
                           [](const IntKeyRecord& a, const IntKeyRecord& b) { return a.parts == b.parts; }),
               m_keys.end());
}

PositionList IntKeyIndex::InTextOrder() const {
  PositionList positions;
  positions.reserve(m_keys.size());
  AppendInTextOrder(0, m_keys.size(), 0, positions);
  return positions;
}

PositionList IntKeyIndex::InTextOrder(std::vector<int32_t> firsts) const {
  // Keys of one first part are one run of the index, and the runs of two
  // first parts follow each other in the text order of those parts.
  std::sort(firsts.begin(), firsts.end(), TextLess);
  firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
  PositionList positions;
  for (const int32_t first : firsts) {
    const auto from = std::partition_point(m_keys.begin(), m_keys.end(),
                                           [first](const IntKeyRecord& key) { return key.parts[0] < first; });
    const auto to =
        std::partition_point(from, m_keys.end(), [first](const IntKeyRecord& key) { return key.parts[0] == first; });
    AppendInTextOrder(static_cast<size_t>(from - m_keys.begin()), static_cast<size_t>(to - m_keys.begin()), 0,
                      positions);
  }
  return positions;
}

void IntKeyIndex::AppendInTextOrder(size_t first, size_t last, size_t part, PositionList& positions) const {
  // The keys of the range share their earlier parts, so each value of this
  // part is one run of them; only the runs' order can differ from the values'.
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t begin = first; begin < last;) {
    size_t end = begin + 1;
    while (end < last && m_keys[end].parts[part] == m_keys[begin].parts[part]) ++end;
    runs.emplace_back(begin, end);
    begin = end;
  }
  const auto textLess = [this, part](const std::pair<size_t, size_t>& a, const std::pair<size_t, size_t>& b) {
    return TextLess(m_keys[a.first].parts[part], m_keys[b.first].parts[part]);
  };
  if (!std::is_sorted(runs.begin(), runs.end(), textLess)) std::sort(runs.begin(), runs.end(), textLess);
  for (const auto& [begin, end] : runs)
    if (part + 1 == m_parts)
      positions.push_back(m_keys[begin].pos);  // keys are distinct: a run of the last part is one key
    else
      AppendInTextOrder(begin, end, part + 1, positions);
}

tag_Pos_Info IntKeyIndex::Find(const Key& parts) const {
  const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), parts,
                                   [](const IntKeyRecord& key, const Key& value) { return key.parts < value; });
  return it != m_keys.end() && it->parts == parts ? it->pos : tag_Pos_Info{};
}

}  // namespace Qn::Core
