// Keystroke to filled list in the keyboard search pop-up over a dictionary
// of 20,000 entries (pinyin initials as candidates), for one- and
// three-letter texts.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/ui/KBWizardWnd.h"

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

}  // namespace

BENCHMARK(BM_OneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeLetters)->Unit(benchmark::kMillisecond);
