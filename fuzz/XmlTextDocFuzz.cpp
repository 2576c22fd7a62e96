// The toolkit's XML document on outside bytes (a pane description file):
// whatever parses, the index stays inside the text, navigation ends, and an
// element appended to a well-formed document indexes as a fresh parse does.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "widgets/panes/XmlTextDoc.h"

namespace {

// Parses arbitrary bytes as an XML document and tests the index of element records built over the
// text. FuzzDoc opens the protected index: CheckIndex tests each record against the text and its
// parent, Tree flattens the linked records into one comparable string. The input is parsed,
// checked and walked; if it is well-formed, a second document gets a child element and must match
// a fresh parse of its own edited text.
class FuzzDoc : public XmlTextDoc {
 public:
  using XmlTextDoc::ElementCount;
  using XmlTextDoc::Record;

  void CheckIndex() const {
    const int size = static_cast<int>(GetDocText().size());
    FUZZ_CHECK(Record(0).length == size, "the document record does not cover the text");
    for (int i = 1; i < ElementCount(); ++i) {
      const XmlElementRecord& r = Record(i);
      FUZZ_CHECK(r.start >= 0 && r.startTagLength > 0 && r.start + r.length <= size, "an element outside the text");
      FUZZ_CHECK(GetDocText()[static_cast<size_t>(r.start)] == u'<', "an element not starting at a tag");
      FUZZ_CHECK(r.length >= r.startTagLength + r.endTagLength, "an element shorter than its tags");
      // The parent test comes first, so the level is read only from an earlier record.
      FUZZ_CHECK(r.parent < i && r.level == Record(r.parent).level + 1, "a parent after its child or a wrong level");
    }
  }

  // Names and extents in document order.
  std::u16string Tree(int element = 0) const {
    std::u16string out;
    // Index 0 is the document itself, so as a link it means no further element.
    for (int e = Record(element).firstChild; e; e = Record(e).nextSibling) {
      const XmlElementRecord& r = Record(e);
      out += GetElementName(e).Str() + u"@" + std::u16string(1, static_cast<char16_t>(r.start)) +
             std::u16string(1, static_cast<char16_t>(r.length)) + u"[" + Tree(e) + u"]";
    }
    return out;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const int length = static_cast<int>(size);
  // The call without a buffer only gives the length, which sizes the string before the second call
  // fills it.
  std::u16string text(static_cast<size_t>(XmlTextDoc::Utf8ToUtf16(bytes, nullptr, length)), u'\0');
  XmlTextDoc::Utf8ToUtf16(bytes, text.data(), length);

  FuzzDoc doc;
  doc.SetDocText(text);
  const bool wellFormed = doc.ParseText();
  doc.CheckIndex();
  // A further child is tried before entering the current one, so the walk only goes down.
  for (int steps = 0; steps < 10000 && (doc.FindChildElement() || doc.EnterElement()); ++steps) {
    doc.GetAttribute(u"ID");
    doc.GetElementText();
    doc.GetChildText();
  }
  if (!wellFormed) return 0;
  FuzzDoc edited;
  edited.SetDocText(text);
  edited.ParseText();
  // The text holds markup characters, so the fresh parse below succeeds only if appending escapes
  // them.
  FUZZ_CHECK(edited.FindElement() && edited.AppendChildElement(u"CONTROL", u"a<&]]>b"), "no root to append to");
  FUZZ_CHECK(edited.SetChildAttribute(u"ID", u"\"1\""), "no appended element");
  edited.CheckIndex();
  FuzzDoc fresh;
  fresh.SetDocText(edited.GetDocText());
  FUZZ_CHECK(fresh.ParseText(), "an edit made the document ill-formed");
  FUZZ_CHECK(fresh.Tree() == edited.Tree(), "the edited index differs from a fresh parse");
  return 0;
}
