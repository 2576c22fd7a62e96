// Writes the seeds of the archive targets with the system's own writers:
//   make_archive_seeds <fuzz/corpus folder>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/menu/MenuItem.h"
#include "core/table/VariantData.h"
#include "fuzz/FuzzTables.h"
#include "platform/base/TextConvert.h"
#include "profile/ArchiveFileIO.h"
#include "profile/ArchiveFileMethod.h"
#include "profile/ArchiveTableMethod.h"
#include "profile/MenuInfo.h"

namespace {

using namespace Qn::Core;

// Seed reads this folder, so main has to set it before it calls a writer.
std::filesystem::path corpus;

// Makes the target's folder before it returns the path, so a writer can open its file there even
// in an empty corpus.
CString Seed(const char* target, const char* name) {
  std::filesystem::create_directories(corpus / target);
  return FromUtf8((corpus / target / name).string());
}

// archive_read_fuzz: the number of steps, the steps, then the archive.
void WriteArchiveSeed(const char* name, const std::vector<BYTE>& steps, auto write) {
  StoreArchiveFile(Seed("archive_read_fuzz", name), false, [&](CArchive& ar) {
    // The step count is one byte, so a list can hold at most 255 steps. The four steps 0, 0, 1, 0
    // give the bytes 4, 0, 0, 1, 0, and the archive content follows at once.
    ar << static_cast<BYTE>(steps.size());
    ar.Write(steps.data(), static_cast<UINT>(steps.size()));
    write(ar);
  });
}

void WriteArchiveSeeds() {
  // The steps follow the order of the writes: 0 stands beside each of the three strings and 1
  // beside the count. A changed write needs its step changed too.
  WriteArchiveSeed("texts", {0, 0, 1, 0}, [](CArchive& ar) {
    ar << CString(u"基金净值") << CString();
    // 70000 does not fit in 16 bits, so this count takes the archive's longer form.
    ar.WriteCount(70000);
    // The 8-bit form: a length byte and CP936 bytes.
    ar << static_cast<BYTE>(4);
    ar.Write("\xBB\xF9\xBD\xF0", 4);
  });
  WriteArchiveSeed("numbers", {2, 3, 4, 5, 6, 1}, [](CArchive& ar) {
    // The braced types pick the overload and so the number of bytes written; a plain literal could
    // change the layout the steps expect.
    ar << int32_t{-7} << 1.25 << true << int64_t{1} << WORD{0xFFFF};
    ar.WriteCount(3);
  });
  WriteArchiveSeed("values", {7, 7, 7}, [](CArchive& ar) {
    ar << VariantData(int32_t{20240131}) << VariantData(CString(u"华夏")) << VariantData(0.5);
  });
}

// The menu file: the items, then the tree in pre-order, each node its id and
// child count.
void WriteMenuSeed(const char* name, const std::vector<MenuItem>& items, const std::vector<int32_t>& tree) {
  StoreArchiveFile(Seed("menu_file_fuzz", name), false, [&](CArchive& ar) {
    ar << static_cast<int32_t>(items.size());
    for (const MenuItem& item : items) ar << item;
    // The tree goes out without a length of its own; its end follows from the child counts.
    for (int32_t value : tree) ar << value;
  });
}

class SeedMenus : public MenuInfo {
 public:
  CString _GetPath() override { return Seed("menu_file_fuzz", "UserMenu.dat"); }
};

void WriteMenuSeeds() {
  // The tree reads as two nodes at the root, then id 1 with 0 children and id 2 with 0 children.
  WriteMenuSeed("flat", {{1, u"基金", u"", 0, 0}, {2, u"股票", u"全部股票", 3, 0x10002}}, {2, 1, 0, 2, 0});
  // One root node, 10, has two children: 11, which holds 12, and then 12 again. One item thus
  // stands at two places in the tree.
  WriteMenuSeed("nested", {{10, u"A", u"", 0, 0}, {11, u"B", u"", 0, 1}, {12, u"C", u"", 0, 0}},
                {1, 10, 2, 11, 1, 12, 0, 12, 0});
  SeedMenus menus;
  menus.Load();
  menus.Save();
}

void WriteTableSeeds() {
  for (uint32_t rows : {0u, 1u, 3u}) {
    ArchiveTableMethod method;
    // The temporary string lives until the end of the whole statement, so the pointer from c_str()
    // is still valid inside Seed.
    method.SetPath(Seed("table_archive_fuzz", ("table" + std::to_string(rows)).c_str()));
    Table_ADO table = Qn::Fuzz::SampleTable(rows);
    method.SaveTable(&table);
  }
  ArchiveFileMethod method;
  method.SetPath(Seed("table_archive_fuzz", "row"));
  Table_ADO row = Qn::Fuzz::OneRowTable(42, u"投资者");
  method.SaveTable(&row);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_archive_seeds <fuzz/corpus folder>\n");
    return 2;
  }
  corpus = argv[1];
  WriteArchiveSeeds();
  WriteMenuSeeds();
  WriteTableSeeds();
  return 0;
}
