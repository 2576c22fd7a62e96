// One keystroke in the quick-find pop-up over the stand-in's scaled
// indicator catalogue (5,000 names, fixed seed), searched by their pinyin
// initials: timed from the input's change to the filled list. Anchor: the
// keyboard search pop-up (core/ui/KBWizardWnd.h) over the same entries.
// Goal: under 20 ms a keystroke. "J" matches many names, "JJ" fewer, "ZZZQ"
// almost none, so the list's inserts and the matching weigh differently.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AnchorPair.h"
#include "core/ui/KBWizardWnd.h"
#include "formula/pinyin/HZPY.h"
#include "formula/quickfind/QFindWnd.h"
#include "platform/base/TextConvert.h"
#include "services/CalcIndicatorCatalogue.h"

namespace {

struct QFindBenchEntry {
  CString initials;
  CString name;
};

const std::vector<QFindBenchEntry>& CatalogueEntries() {
  static const std::vector<QFindBenchEntry> entries = [] {
    std::vector<QFindBenchEntry> all;
    for (const auto& indicator : Qn::Services::ScaledIndicatorCatalogue().indicators) {
      const CString name = FromUtf8(indicator.name);
      all.push_back({HZPY::GetPinYin(name), name});
    }
    return all;
  }();
  return entries;
}

class CatalogueQFindDict : public QFindDictionary {
 public:
  int GetCount(const CString&) const override { return static_cast<int>(CatalogueEntries().size()); }
  bool GetItem(int index, CString& text, ULONG& value, const CString&) const override {
    text = CatalogueEntries()[static_cast<size_t>(index)].initials;
    value = static_cast<ULONG>(index);
    return true;
  }
  CString GetDisplayText(ULONG value) override { return CatalogueEntries()[value].name; }
};

class CatalogueKBDict : public Qn::Core::KBWizardDictionary {
 public:
  int GetCount(const CString&) override { return static_cast<int>(CatalogueEntries().size()); }
  bool GetItem(int index, CString& candidate, ULONG& id, const CString&) override {
    candidate = CatalogueEntries()[static_cast<size_t>(index)].initials;
    id = static_cast<ULONG>(index);
    return true;
  }
  CString GetDisplayText(ULONG id) override { return CatalogueEntries()[id].name; }
};

// Replaces the input's text, which searches at once.
void Retype(Qn::Core::SearchPopupWnd& wnd, const char16_t* text) {
  wnd.Edit().SetSel(0, -1);
  wnd.Edit().ReplaceSel(text);
}

void Keystroke(benchmark::State& state, const char16_t* text) {
  CatalogueQFindDict qfindDict;
  QFindWnd qfind;
  qfind.SetDict(&qfindDict);
  qfind.Show(u"?");
  CatalogueKBDict kbDict;
  Qn::Core::KBWizardWnd kb;
  kb.SetDict(&kbDict);
  kb.Show(u"?");
  Pair pair;
  for (auto _ : state) {
    Retype(qfind, u"");
    Retype(kb, u"");
    const Measured project = Measure([&] { Retype(qfind, text); });
    const Measured anchor = Measure([&] { Retype(kb, text); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["entries"] = static_cast<double>(CatalogueEntries().size());
  state.counters["lines"] = qfind.List().GetCount();
  state.counters["anchor_lines"] = kb.List().GetCount();
  state.counters["goal_ms"] = 20;
}

void BM_QFindOneLetter(benchmark::State& state) { Keystroke(state, u"J"); }
void BM_QFindTwoLetters(benchmark::State& state) { Keystroke(state, u"JJ"); }
void BM_QFindFourLetters(benchmark::State& state) { Keystroke(state, u"ZZZQ"); }

}  // namespace

BENCHMARK(BM_QFindOneLetter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QFindTwoLetters)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QFindFourLetters)->UseManualTime()->Unit(benchmark::kMillisecond);
