// Keystroke to filled list in the keyboard search pop-up over a dictionary
// of 20,000 entries (pinyin initials as candidates), for one- and
// three-letter texts; and over the market's securities (below).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/SecurityWorld.h"
#include "control/SecurityKBDict.h"
#include "core/ui/KBWizardWnd.h"
#include "data/securities/DataLayer.h"

using Qn::Core::KBWizardDictionary;
using Qn::Core::KBWizardWnd;

namespace {

class InitialsDictionary : public KBWizardDictionary {
 public:
  explicit InitialsDictionary(int count) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> length(3, 6);
    std::uniform_int_distribution<int> letter(0, 25);
    for (int i = 0; i < count; ++i) {
      CString initials;
      for (int n = length(random); n > 0; --n) initials += static_cast<char16_t>(u'A' + letter(random));
      m_initials.push_back(initials);
    }
  }
  int GetCount(const CString&) override { return static_cast<int>(m_initials.size()); }
  bool GetItem(int index, CString& candidate, ULONG& id, const CString&) override {
    candidate = m_initials[static_cast<size_t>(index)];
    id = static_cast<ULONG>(index);
    return true;
  }
  CString GetDisplayText(ULONG id) override {
    CString line;
    line.Format(u"%06lu  %s", id, static_cast<LPCTSTR>(m_initials[id]));
    return line;
  }

 private:
  std::vector<CString> m_initials;
};

void Keystroke(benchmark::State& state, const char16_t* text) {
  InitialsDictionary dict(20000);
  KBWizardWnd wnd;
  wnd.SetDict(&dict);
  wnd.Show(u"");
  for (auto _ : state) {
    wnd.Edit().SetSel(0, -1);
    wnd.Edit().ReplaceSel(text);
    benchmark::DoNotOptimize(wnd.List().GetCount());
  }
  state.counters["lines"] = wnd.List().GetCount();
}

void BM_OneLetter(benchmark::State& state) { Keystroke(state, u"H"); }
void BM_ThreeLetters(benchmark::State& state) { Keystroke(state, u"HXC"); }

// The keyboard search of the main frame over the market: the funds and
// indices dictionary (control/SecurityKBDict.h) filled from a started data
// layer with the benchmark universe's 10,000 funds, 5,000 stocks and its
// indices, under their codes and names. A keystroke is timed from the
// edit's change to the filled list. Anchor: a plain linear substring scan of
// the same candidate texts that copies the display line of each match.
// Goal: under 20 ms a keystroke. "Y" matches every name (all are "演示…",
// initials "YS…"), "YSJJ12" the funds numbered 12…, "5101" a code prefix.
class MarketSearchWorld {
 public:
  MarketSearchWorld() {
    WriteUniverseWorld(m_folder, Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse),
                       [](const Qn::Services::DemoSecurity&) { return true; });
    m_ready = SecurityInit();
    if (!m_ready)
      return;
    FillKBDicts();
    Qn::Core::KBWizardDictionary& dict = *FundIndexKBDict::GetInstance();
    CString candidate;
    ULONG id = 0;
    for (int i = 0; i < dict.GetCount(u""); ++i)
      if (dict.GetItem(i, candidate, id, u""))
        m_entries.push_back({std::u16string(candidate.View()), std::u16string(dict.GetDisplayText(id).View())});
  }
  ~MarketSearchWorld() {
    ClearKBDicts();
    SecurityEnd();
  }

  bool Ready() const { return m_ready && !m_entries.empty(); }
  size_t Entries() const { return m_entries.size(); }
  // The anchor: the display lines of the candidates that hold the text.
  std::vector<std::u16string> Scan(const std::u16string& typed) const {
    std::vector<std::u16string> lines;
    for (const auto& [candidate, display] : m_entries)
      if (candidate.find(typed) != std::u16string::npos)
        lines.push_back(display);
    return lines;
  }

 private:
  struct Entry {
    std::u16string candidate;
    std::u16string display;
  };
  TempFolder m_folder;
  bool m_ready = false;
  std::vector<Entry> m_entries;
};

void MarketKeystroke(benchmark::State& state, const char16_t* text) {
  static MarketSearchWorld world;
  if (!world.Ready())
    return state.SkipWithError("the data layer did not start");
  KBWizardWnd wnd;
  wnd.SetDict(FundIndexKBDict::GetInstance());
  wnd.Show(u"");
  Pair pair;
  size_t anchorLines = 0;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      wnd.Edit().SetSel(0, -1);
      wnd.Edit().ReplaceSel(text);
    });
    const Measured anchor = Measure([&] { anchorLines = world.Scan(text).size(); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["entries"] = static_cast<double>(world.Entries());
  state.counters["lines"] = wnd.List().GetCount();
  state.counters["anchor_lines"] = static_cast<double>(anchorLines);
  state.counters["goal_ms"] = 20;
}

void BM_MarketOneLetter(benchmark::State& state) { MarketKeystroke(state, u"Y"); }
void BM_MarketSixLetters(benchmark::State& state) { MarketKeystroke(state, u"YSJJ12"); }
void BM_MarketCodePrefix(benchmark::State& state) { MarketKeystroke(state, u"5101"); }

}  // namespace

BENCHMARK(BM_OneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketOneLetter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketSixLetters)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketCodePrefix)->UseManualTime()->Unit(benchmark::kMillisecond);
