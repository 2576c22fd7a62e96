// The profile's saved-table readers on outside bytes: the whole-table archive
// and the one-row archive. A table that loads, saved and loaded again, saves
// the same bytes; a failed load leaves the table as it was.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTables.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/ArchiveFileIO.h"
#include "profile/ArchiveFileMethod.h"
#include "profile/ArchiveTableMethod.h"

namespace {

using Qn::Core::Table_ADO;

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

// The one-row archive reads only files that no one else may have written.
void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  CMemFile file;
  file.Write(data, static_cast<UINT>(size));
  Qn::Core::WriteMemFile(file, Folder().Windows(FromUtf8(name).Str()), true);
}

template <class Method>
void CheckLoad(const std::string& name, const uint8_t* data, size_t size, const Table_ADO& start) {
  Method method;
  method.SetPath(Folder().Windows(FromUtf8(name).Str()));
  auto saved = [&](Table_ADO table) {
    FUZZ_CHECK(method.SaveTable(&table), "a table could not be saved");
    return Folder().ReadFile(name);
  };
  const std::string before = saved(start);
  WriteInput(name, data, size);
  Table_ADO table = start;
  if (!method.LoadTable(&table)) {
    FUZZ_CHECK(saved(table) == before, "a failed load changed the table");
    return;
  }
  const std::string first = saved(table);
  Table_ADO reloaded = start;
  FUZZ_CHECK(method.LoadTable(&reloaded), "a saved table does not load");
  FUZZ_CHECK(saved(reloaded) == first, "a saved table loads as another table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckLoad<Qn::Core::ArchiveTableMethod>("Table.dat", data, size, Qn::Fuzz::SampleTable(3));
  CheckLoad<Qn::Core::ArchiveFileMethod>("Login.bin", data, size, Qn::Fuzz::OneRowTable(7, u"user"));
  return 0;
}
