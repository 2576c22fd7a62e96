// The export of the screening table to a spreadsheet: 10,000 funds by 60
// indicator columns with two-line titles, from the table's text to the
// written workbook (the opener replaced, so nothing is launched). Anchor: the
// in-memory sheet holding the same cells, written with SaveAs. Goal: under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/AnchorPair.h"
#include "bench/ScreeningBenchTable.h"
#include "core/table/CExcel.h"
#include "core/table/DocumentOpener.h"
#include "core/tests/ExportDialogAnswer.h"

namespace {

constexpr int kExportFunds = bench::ScreeningBenchTable::kFunds;
constexpr int kExportColumns = bench::ScreeningBenchTable::kColumns;

struct ExportBenchTable : bench::ScreeningBenchTable {
  // The cells the export writes, put straight into the sheet.
  void Fill(Qn::Core::CExcel& sheet) {
    sheet.SetItemData(1, 1, CString(u"代码"));
    sheet.SetItemData(1, 2, CString(u"简称"));
    for (int col = 0; col < kExportColumns; ++col) sheet.SetItemData(1, col + 3, table.GetColTitle(col));
    for (int row = 0; row < kExportFunds; ++row) {
      sheet.SetItemData(row + 2, 1, samples[row]->GetCode());
      sheet.SetItemData(row + 2, 2, samples[row]->GetName());
      for (int col = 0; col < kExportColumns; ++col)
        sheet.SetItemData(row + 2, col + 3, table.GetCellAsDouble(row, col));
    }
  }

};

std::string g_exported;

void BM_ExcelExport(benchmark::State& state) {
  ExportBenchTable bench;
  const Qn::Core::DocumentOpener old = Qn::Core::SetDocumentOpener(
      {[](const char*) { return true; }, [](const std::string& path, const char*) {
         g_exported = path;
         return Qn::Core::OpenResult::Opened;
       }});
  const FileDialogHook chooser = SetFileDialogHook(Qn::Core::SaveUnderTempFolder());
  Qn::Core::CExcel sheet;
  bench.Fill(sheet);
  const std::string anchorPath = (std::filesystem::temp_directory_path() / "qn-export-anchor.xlsx").string();
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { bench.table.ExportToExcel(false); });
    std::filesystem::remove(g_exported);
    const Measured anchor = Measure([&] { benchmark::DoNotOptimize(sheet.SaveAs(anchorPath)); });
    std::filesystem::remove(anchorPath);
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  Qn::Core::SetDocumentOpener(old);
  SetFileDialogHook(chooser);
  state.SetItemsProcessed(state.iterations() * kExportFunds * (kExportColumns + 2));
}
BENCHMARK(BM_ExcelExport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
