#pragma once
// The world of the data-file tests: the system log in a temporary folder,
// record types laid out as the data services write them, the files the
// stand-in's encoders make, and a data file whose engine answers are scripted.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRecords.h"
#include "data/records/FundShareRecords.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DataFileRecords.h"

#pragma pack(push, 1)
// A record keyed at offset 4.
struct Keyed {
  static constexpr size_t kKeyOffset = 4;
  int32_t before;
  int32_t key;
  int32_t value;
};
#pragma pack(pop)
static_assert(sizeof(Keyed) == 12);

using Nav = Qn::Data::FundNetValueData;
using ShareRatio = Qn::Data::FundShareRatio;
using NavFile = DataFileNormal<blk_QnExFile_FileHead, Nav>;
using KeyedFile = DataFileNormal<blk_QnExFile_FileHead, Keyed>;

// NAV records on the dates, their figures drawn from the date.
std::string NavRecords(const std::vector<int32_t>& dates);
// Keyed records with the keys; `value` is the record's index.
std::string KeyedRecords(const std::vector<int32_t>& keys);
// Writes "data_load.ini" into the System folder: Shanghai (listed first)
// switches on the global kinds 1, 2, 7 and 15 and the security kinds 0 and
// 68, Shenzhen the global kind 1; "2" under Shanghai's global kind 3.
void WriteDataLoadIni();
// Switches on the security kinds (or the global kinds) for Shanghai in
// "data_load.ini", the others staying as they are, and reloads the switches.
void EnableKinds(std::initializer_list<int> kinds);
void EnableGlobalKinds(std::initializer_list<int> kinds);
// An ex-file: a 20-byte head, then the body.
std::string WithHead(const std::string& body);

class DataFileTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log's messages so far, as UTF-8.
  std::vector<std::string> Messages() const;
  // How many messages hold the text.
  int Logged(const std::string& text) const;
  // Writes a file into the temporary folder; its Windows path.
  CString Write(const std::string& name, const std::string& content) const;

  TempFolder temp;
};

// A NAV file whose engine answers are scripted: DownloadDataFile returns
// `result`, sets the status word to `status` and the path to `path`.
class ScriptedNavFile : public NavFile {
 public:
  bool DownloadDataFile(CString& answer, int32_t, int32_t, int* status) override {
    entryStatuses.push_back(*status);
    *status = this->status;
    answer = path;
    return result;
  }
  bool result = true;
  int status = 0;
  CString path;
  std::vector<int> entryStatuses;  // one per question
};
