// The file engine on an outside piece file, read as a table's key index file
// and as an indicator's value file at once: its key map, every element type
// copied from its column 1 at the map's positions and at positions outside
// the file, and its key parts written into parameter columns. Every read
// stays inside the file; rows without a usable record keep their values.
#include <cstdint>
#include <memory>
#include <vector>

#include "driver/tables/FileEngine.h"
#include "driver/tables/PieceFileLocator.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using namespace Qn::Core;

namespace {

constexpr int32_t kTable = 1;
constexpr int32_t kFile = 2;
constexpr uint32_t kIndicator = 9;

class OneFile final : public PieceFileLocator {
 public:
  explicit OneFile(const CString& path) : m_path(path) {}
  CString DataFilePath(int32_t fileId) override { return fileId == kFile ? m_path : CString(); }
  CString IndexFilePath(int32_t tableId) override { return tableId == kTable ? m_path : CString(); }
  int32_t FileIdOf(int32_t indicator) override { return indicator == static_cast<int32_t>(kIndicator) ? kFile : -1; }
  int32_t TableIdOf(int32_t fileId) override { return fileId == kFile ? kTable : -1; }

 private:
  CString m_path;
};

const tagDataType kReadable[] = {dtype_bool,  dtype_char,   dtype_byte,         dtype_int2,      dtype_uint2,
                                 dtype_int4,  dtype_uint4,  dtype_int8,         dtype_uint8,     dtype_float,
                                 dtype_double, dtype_qndatetime, dtype_val_string, dtype_val_unic_string};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"piece.dat", data, size);
  if (path.IsEmpty())
    return 0;
  OneFile locator(path);
  PieceFileLocator* previous = SetPieceFileLocator(&locator);
  FileEngine& engine = *FileEngine::GetInstance();

  PositionList positions = {{}, {-2, 0, 0, 0}, {INT32_MAX, 0, 0, 0}, {1 << 20, 0, 0, 0}};
  std::unique_ptr<Unique_Pos_Map> keys(engine.Build_Unique_Pos_Map(kTable));
  if (keys)
    for (const auto& entry : *keys)
      if (positions.size() < 256) positions.push_back(entry.second);
  const uint32_t rows = static_cast<uint32_t>(positions.size());

  for (tagDataType type : kReadable) {
    Table_Indicator table;
    const uint32_t params[] = {0};
    table.AddParameterColumn(dtype_int4, false);
    table.AddIndicatorColumn(kIndicator, type, params, 1);
    table.AddRow(rows);
    CString before;
    table.GetCellString(1, 0, before);
    engine.ColumnRead(kFile, rows, positions.data(), table.GetColumn(1));
    CString after;
    table.GetCellString(1, 0, after);
    FUZZ_CHECK(after == before, "a row without a position was filled");
  }

  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_val_string, false);
  table.AddParameterColumn(dtype_double, true);
  const uint32_t params[] = {0, 1, 2};
  table.AddIndicatorColumn(kIndicator, dtype_double, params, 3);
  table.AddRow(rows);
  engine.FillParamCol(table, positions);
  CString cell;
  for (uint32_t row = 0; row < rows; ++row) table.GetCellString(1, row, cell);

  SetPieceFileLocator(previous);
  return 0;
}
