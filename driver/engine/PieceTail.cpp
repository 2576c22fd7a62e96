#include "driver/engine/PieceTail.h"

#include <cstring>
#include <vector>

#include "driver/tables/PieceFile.h"
#include "platform/base/FileContent.h"

namespace Qn::Drive::Engine {

using FileSvr::PFDHead;

bool AppendPieceTail(const CString& path, const uint8_t* tail, size_t tailSize, const TableIndexEntry& entry) {
  std::vector<BYTE> content;
  if (!ReadFileContent(path.GetString(), content) || content.size() < sizeof(PFDHead))
    return false;
  PFDHead head;
  std::memcpy(&head, content.data(), sizeof head);
  if (head.recordLength <= 0 || tailSize % static_cast<size_t>(head.recordLength) != 0)
    return false;
  const int64_t count = int64_t{head.recordCount} + static_cast<int64_t>(tailSize / static_cast<size_t>(head.recordLength));
  if (count > INT32_MAX)
    return false;
  head.recordCount = static_cast<int32_t>(count);
  head.version = entry.e4;
  head.stamp1 = entry.e0;
  head.stamp2 = entry.e1;
  std::memcpy(content.data(), &head, sizeof head);
  content.insert(content.end(), tail, tail + tailSize);
  return FileSvr::IsValidPieceFile(content.data(), content.size()) &&
         ReplaceFileContent(path.GetString(), content.data(), content.size());
}

}  // namespace Qn::Drive::Engine
