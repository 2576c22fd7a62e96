// The XML wrapper on outside bytes: a downloaded page loaded from a file and
// a server's reply parsed as text. Whatever loads has a root, and walking,
// querying and writing it out stays within the tree.
#include <cstdint>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeListWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

void Walk(Qn::Data::CXmlNodeWrapper node, int depth) {
  node.Name();
  node.NodeType();
  for (int i = 0; i < node.NumAttributes(); ++i) FUZZ_CHECK(!node.GetAttribName(i).IsEmpty(), "an unnamed attribute");
  if (depth == 0) return;
  for (int i = 0; i < node.NumNodes() && i < 64; ++i) Walk(Qn::Data::CXmlNodeWrapper(node.GetNode(i)), depth - 1);
}

void Exercise(Qn::Data::CXmlDocumentWrapper& doc, int loaded) {
  Qn::Data::CXmlNodeWrapper root(doc.AsNode());
  FUZZ_CHECK(root.IsValid() == loaded, "a loaded document without a root, or a root after a failure");
  if (!loaded) return;
  Walk(root, 8);
  root.GetText();
  doc.GetXML();
  Qn::Data::CXmlNodeListWrapper all(root.FindNodes(u"//*"));
  FUZZ_CHECK(all.Count() >= 1, "the root is not among all elements");
  Qn::Data::CXmlDocumentWrapper copy(Qn::Data::CXmlNodeListWrapper(root.FindNodes(u"*[position() < 4]")).AsDocument());
  FUZZ_CHECK(copy.IsValid(), "no document of the selected elements");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString path = WriteFuzzFile(u"page.xml", data, size);
  if (!path.IsEmpty()) {
    Qn::Data::CXmlDocumentWrapper doc;
    Exercise(doc, doc.Load(path));
  }
  Qn::Data::CXmlDocumentWrapper reply;
  Exercise(reply, reply.LoadXML(FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size))));
  return 0;
}
