// XmlTextDoc against libxml2 on the same 10 MB pane-like file (read, decode
// and index it; libxml2 builds and frees its tree), and building a document
// of 10,000 elements by appending, each insertion shifting the index.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "platform/base/tests/TempFolder.h"
#include "widgets/panes/XmlTextDoc.h"

namespace {

// About 10 MB of controls with attributes, values and a few non-ASCII titles.
class LargeFile {
 public:
  LargeFile() {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<PANE Width=\"800\" Height=\"600\">\r\n";
    for (int i = 0; text.size() < 10'000'000; ++i) {
      const std::string id = std::to_string(i);
      text += "<CONTROL ID=\"" + id + "\" Type=\"" + std::to_string(i % 17) + "\" Title=\"\xE5\x90\x8D\xE7\xA7\xB0 " + id +
              " &amp; more\" Left=\"4\" Top=\"" + id + "\" Width=\"120\" Height=\"20\">\r\n<DATA Column=\"" +
              std::to_string(i % 40) + "\" Func=\"0\"/>\r\n<Value>" + id + ".25</Value>\r\n</CONTROL>\r\n";
    }
    text += "</PANE>\r\n";
    m_folder.WriteFile("large.xml", text);
  }
  CString Windows() const { return m_folder.Windows(u"large.xml"); }
  std::string Linux() const { return m_folder.Linux("large.xml"); }

 private:
  TempFolder m_folder;
};

const LargeFile& File() {
  static const LargeFile file;
  return file;
}

void BM_XmlTextDocLoad10MB(benchmark::State& state) {
  const CString path = File().Windows();
  for (auto _ : state) {
    XmlTextDoc doc;
    if (!doc.LoadFile(path)) state.SkipWithError("the document did not parse");
    benchmark::DoNotOptimize(doc.GetDocText().data());
  }
}
BENCHMARK(BM_XmlTextDocLoad10MB)->Unit(benchmark::kMillisecond);

void BM_LibXml2Read10MB(benchmark::State& state) {
  const std::string path = File().Linux();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc) state.SkipWithError("libxml2 did not parse");
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_LibXml2Read10MB)->Unit(benchmark::kMillisecond);

void BM_XmlTextDocAppend10000(benchmark::State& state) {
  for (auto _ : state) {
    XmlTextDoc doc;
    doc.AppendElement(u"PANE");
    for (int i = 0; i < 10000; ++i) {
      doc.AppendChildElement(u"CONTROL");
      doc.SetChildAttribute(u"ID", u"12345");
    }
    benchmark::DoNotOptimize(doc.GetDocText().data());
  }
}
BENCHMARK(BM_XmlTextDocAppend10000)->Unit(benchmark::kMillisecond);

}  // namespace
