// The first build of the indicator dictionary and its quick-find entries on
// the stand-in's scaled catalogue (5,000 indicators in 200 categories three
// levels deep): indicator.xml and type.xml read, the category tree filled
// and the pinyin initials of every name made. The process's objects are
// built once, so each iteration builds fresh ones on the same constructor
// paths. Anchor: the same two files loaded as XML documents and nothing read
// from them. Goal: under 100 ms.
#include <benchmark/benchmark.h>

#include "bench/AnchorPair.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "platform/base/tests/TempFolder.h"
#include "services/CalcIndicatorCatalogue.h"

namespace {

class BenchIndicatorDictionary : public IndInfoManager {
 public:
  BenchIndicatorDictionary(const CString& indicatorXml, const CString& typeXml)
      : IndInfoManager(indicatorXml, typeXml) {}
};

class BenchQuickFind : public IndDict {
 public:
  explicit BenchQuickFind(const IndInfoManager& manager) : IndDict(manager) {}
};

void BM_IndicatorDictionaryFirstBuild(benchmark::State& state) {
  const TempFolder folder;
  if (!Qn::Services::WriteScaledIndicatorCatalogue(folder.Linux("")))
    return state.SkipWithError("the catalogue was not written");
  const CString indicatorXml = folder.Windows(u"indicator.xml");
  const CString typeXml = folder.Windows(u"type.xml");
  Pair pair;
  int indicators = 0;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      const BenchIndicatorDictionary dictionary(indicatorXml, typeXml);
      const BenchQuickFind quickFind(dictionary);
      indicators = quickFind.GetCount(u"");
    });
    const Measured anchor = Measure([&] {
      Qn::Data::CXmlDocumentWrapper indicatorDocument;
      Qn::Data::CXmlDocumentWrapper typeDocument;
      benchmark::DoNotOptimize(indicatorDocument.Load(indicatorXml) + typeDocument.Load(typeXml));
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["indicators"] = indicators;
  state.counters["goal_ms"] = 100;
}

}  // namespace

BENCHMARK(BM_IndicatorDictionaryFirstBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
