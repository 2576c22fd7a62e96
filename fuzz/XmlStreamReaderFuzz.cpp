// The XML stream reader on outside bytes (a calculation server's reply):
// read to the end, depths step by at most one, and a text the document
// wrapper loads streams as the document's elements, one it refuses fails.
#include <cstdint>
#include <string>
#include <vector>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "data/xml/CXmlStreamReader.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

struct DomElement {
  int depth;
  CString name;
  CString attribute;  // the first attribute's name, empty when none
  CString value;
};

void Collect(Qn::Data::CXmlNodeWrapper node, int depth, std::vector<DomElement>& out) {
  out.push_back({depth, node.Name(), node.GetAttribName(0), node.GetAttribVal(0)});
  for (int i = 0; i < node.NumNodes(); ++i) {
    Qn::Data::CXmlNodeWrapper child(node.GetNode(i));
    if (child.NodeType() == u"element") Collect(child, depth + 1, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The wrapper takes a zero-ended UTF-16 text, so only UTF-8 without a
  // zero that converts back unchanged can be compared.
  const CString wide = FromUtf8(text);
  const bool comparable = text.find('\0') == std::string::npos && ToUtf8(wide.Str()) == text;
  Qn::Data::CXmlDocumentWrapper doc;
  const bool loaded = comparable && doc.LoadXML(wide) == 1;
  std::vector<DomElement> expected;
  if (loaded) Collect(Qn::Data::CXmlNodeWrapper(doc.AsNode()), 0, expected);

  Qn::Data::CXmlStreamReader reader(text);
  size_t index = 0;
  int depth = -1;
  for (; reader.NextElement(); ++index) {
    FUZZ_CHECK(reader.Depth() >= 0 && reader.Depth() <= depth + 1, "a depth that skips a level");
    depth = reader.Depth();
    const CString name = reader.Name();
    reader.Attribute("id");
    if (!loaded) continue;
    FUZZ_CHECK(index < expected.size(), "more elements than the document holds");
    const DomElement& element = expected[index];
    FUZZ_CHECK(depth == element.depth && name == element.name, "an element unlike the document's");
    if (!element.attribute.IsEmpty())
      FUZZ_CHECK(reader.Attribute(ToUtf8(element.attribute.Str()).c_str()) == element.value,
                 "an attribute unlike the document's");
  }
  FUZZ_CHECK(reader.Depth() == -1 && reader.Name().IsEmpty(), "an element after the end");
  if (comparable) FUZZ_CHECK(reader.Failed() == !loaded, "the reader and the document disagree on the text");
  if (loaded) FUZZ_CHECK(index == expected.size(), "fewer elements than the document holds");
  return 0;
}
