#pragma once
// A folder of table piece files that the file and data engines read in place
// of the data engine's tree: a test says which table and file each indicator
// lives in, and writes the files with the stand-in's encoder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "driver/tables/PieceFileLocator.h"
#include "platform/base/tests/TempFolder.h"
#include "services/PieceFiles.h"

class PieceFolder : public Qn::Core::PieceFileLocator {
 public:
  PieceFolder() : m_previous(Qn::Core::SetPieceFileLocator(this)) {}
  ~PieceFolder() override { Qn::Core::SetPieceFileLocator(m_previous); }
  PieceFolder(const PieceFolder&) = delete;
  PieceFolder& operator=(const PieceFolder&) = delete;

  // A key index file: column 0 the record number, column 1 eight zero
  // bytes, then the key parts of each record.
  void AddKeyFile(int32_t tableId, int32_t fileId, const std::vector<Qn::Services::PieceColumn>& parts,
                  const std::vector<std::string>& records) {
    std::string bytes;
    for (size_t r = 0; r < records.size(); ++r)
      bytes += Qn::Services::PieceInteger(static_cast<int64_t>(r), 4) + Qn::Services::PieceInteger(0, 8) + records[r];
    std::vector<Qn::Services::PieceColumn> columns = {{'I', 4}, {'I', 8}};
    columns.insert(columns.end(), parts.begin(), parts.end());
    Write(tableId, fileId, Qn::Services::EncodePieceFile({1, Qn::Services::kKeyIndexPiece}, columns, bytes));
    m_keyFiles[tableId] = fileId;
  }

  // A value file of the indicator: column 0 the record number, column 1 the values.
  void AddValueFile(int32_t tableId, int32_t fileId, int32_t indicator, Qn::Services::PieceColumn value,
                    const std::vector<std::string>& values) {
    std::string bytes;
    for (size_t r = 0; r < values.size(); ++r) bytes += Qn::Services::PieceInteger(static_cast<int64_t>(r), 4) + values[r];
    Write(tableId, fileId,
          Qn::Services::EncodePieceFile({1, Qn::Services::kValuePiece}, {{'I', 4}, value}, bytes));
    List(indicator, fileId, tableId);
  }

  // Lists the indicator without writing a file.
  void List(int32_t indicator, int32_t fileId, int32_t tableId) {
    m_fileOf[indicator] = fileId;
    m_tableOf[fileId] = tableId;
  }

  void Write(int32_t tableId, int32_t fileId, const std::string& bytes) {
    m_folder.WriteFile(Relative(tableId, fileId, '/'), bytes);
    m_tableOf[fileId] = tableId;
  }

  int indexPathCalls = 0;

  CString DataFilePath(int32_t fileId) override {
    auto it = m_tableOf.find(fileId);
    return it == m_tableOf.end() ? CString() : m_folder.Windows(FromUtf8(Relative(it->second, fileId, '\\')).GetString());
  }
  CString IndexFilePath(int32_t tableId) override {
    ++indexPathCalls;
    auto it = m_keyFiles.find(tableId);
    return it == m_keyFiles.end() ? CString() : DataFilePath(it->second);
  }
  int32_t FileIdOf(int32_t indicator) override {
    auto it = m_fileOf.find(indicator);
    return it == m_fileOf.end() ? -1 : it->second;
  }
  int32_t TableIdOf(int32_t fileId) override {
    auto it = m_tableOf.find(fileId);
    return it == m_tableOf.end() ? -1 : it->second;
  }

 private:
  static std::string Relative(int32_t tableId, int32_t fileId, char separator) {
    return "stock" + std::string(1, separator) + std::to_string(tableId) + separator + std::to_string(fileId) + ".dat";
  }

  TempFolder m_folder;
  Qn::Core::PieceFileLocator* m_previous;
  std::map<int32_t, int32_t> m_keyFiles;
  std::map<int32_t, int32_t> m_fileOf;
  std::map<int32_t, int32_t> m_tableOf;
};

// A key index record's key parts: an int32 each.
inline std::string Keys(const std::vector<int32_t>& parts) {
  std::string bytes;
  for (const int32_t part : parts) bytes += Qn::Services::PieceInteger(part, 4);
  return bytes;
}
