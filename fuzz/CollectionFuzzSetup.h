#pragma once
// What the collection fuzz targets start with: a home whose system data
// folder holds a kind table (trade entities 1000-1999, the kinds' own
// collections 1-99, collections 7000-7999) and the collections INI, and a
// fresh collection manager over them for each input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "driver/io/File.h"
#include "fuzz/DriverFuzzSetup.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"
#include "services/DataFileRecords.h"

inline CString SystemDataFile(const char16_t* name) {
  return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
}

inline bool WriteSystemDataBytes(const char16_t* name, const void* data, size_t size) {
  return Qn::Drive::IO::File::WriteBytes(SystemDataFile(name).GetString(), static_cast<const uint8_t*>(data),
                                         static_cast<unsigned>(size));
}

// Once: the home, the kind table and an INI naming one index file and one
// start-up sample file for collection 7001.
inline void StartCollectionsForFuzzing() {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  using Qn::Services::EncodeObjectKind;
  const std::string kinds = EncodeObjectKind({1, "entity", 1000, 1999, 0}) + EncodeObjectKind({2, "kinds", 1, 99, 0}) +
                            EncodeObjectKind({3, "sets", 7000, 7999, 0});
  WriteSystemDataBytes(u"globalindex.dat", kinds.data(), kinds.size());
  Qn::Data::ObjectKindTable* table = Qn::Data::ObjectKindTable::CreateInstance();
  table->SetPath(SystemDataFile(u"globalindex.dat"));
  const CString ini = SystemDataFile(u"data_collections.ini");
  WritePrivateProfileString(u"indexfile", u"count", u"1", ini);
  WritePrivateProfileString(u"indexfile", u"if1", u"index.dat", ini);
  WritePrivateProfileString(u"samplefile", u"count", u"1", ini);
  WritePrivateProfileString(u"samplefile", u"sf1", u"samples.dat", ini);
  WritePrivateProfileString(u"samplefile", u"sfbelong1", u"7001", ini);
}

// A fresh process-wide manager after Init over the files; the trees are built.
inline Qn::Data::CollectionManager* InitCollectionsForFuzzing() {
  Qn::Data::CollectionManager::DeleteInstance();
  Qn::Data::CollectionManager* manager = Qn::Data::CollectionManager::CreateInstance();
  manager->Init(SystemDataFile(u"data_collections.ini"));
  manager->WaitForTrees();
  return manager;
}
