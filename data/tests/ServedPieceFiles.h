#pragma once
// The file and data engines reading the demo universe's indicator tables in
// place, from the stand-in's data folder (stock/{table id}/{file id}.dat),
// with the demo's indicator list.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "driver/tables/PieceFileLocator.h"
#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"
#include "services/DemoTables.h"
#include "services/DemoUniverse.h"

class ServedPieceFiles : public Qn::Core::PieceFileLocator {
 public:
  ServedPieceFiles(const Qn::Services::DemoUniverse& universe, const std::string& dataFolder)
      : ServedPieceFiles(Qn::Services::DemoIndicatorList(universe), dataFolder) {}
  // With an indicator list of its own: {indicator id, file id, table id}.
  ServedPieceFiles(const std::vector<std::vector<int32_t>>& indicators, const std::string& dataFolder)
      : m_folder(dataFolder), m_previous(Qn::Core::SetPieceFileLocator(this)) {
    for (const std::vector<int32_t>& entry : indicators) {
      m_fileOf[entry[0]] = entry[1];
      m_tableOf[entry[1]] = entry[2];
    }
  }
  ~ServedPieceFiles() override { Qn::Core::SetPieceFileLocator(m_previous); }
  ServedPieceFiles(const ServedPieceFiles&) = delete;
  ServedPieceFiles& operator=(const ServedPieceFiles&) = delete;

  CString DataFilePath(int32_t fileId) override {
    const auto table = m_tableOf.find(fileId);
    return table == m_tableOf.end() ? CString() : Path(table->second, fileId);
  }
  // Each demo table's key index file is numbered table id x 1000.
  CString IndexFilePath(int32_t tableId) override { return Path(tableId, tableId * 1000); }
  int32_t FileIdOf(int32_t indicator) override {
    const auto file = m_fileOf.find(indicator);
    return file == m_fileOf.end() ? -1 : file->second;
  }
  int32_t TableIdOf(int32_t fileId) override {
    const auto table = m_tableOf.find(fileId);
    return table == m_tableOf.end() ? -1 : table->second;
  }

 private:
  CString Path(int32_t tableId, int32_t fileId) const {
    return FromUtf8(m_folder) + FormatString(u"\\stock\\%d\\%d.dat", tableId, fileId);
  }

  std::string m_folder;
  std::map<int32_t, int32_t> m_fileOf, m_tableOf;
  Qn::Core::PieceFileLocator* m_previous;
};
