#pragma once
// The toolkit's own small XML document. The whole document is one UTF-16
// text; an element index beside it records where each element starts and
// ends in that text and how elements nest. Reading a file fills the text and
// builds the index in one pass; navigation moves three positions (parent,
// main element, child element) over the index; editing inserts text in place
// and shifts the index. Offsets and lengths count UTF-16 units.
//
// Nothing throws: every failure is a false result plus the result text. A
// document that is not well-formed stays usable on the elements indexed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

// One element of the index; record 0 stands for the document itself.
struct XmlElementRecord {
  static constexpr int kSelfClosing = 0x1;
  static constexpr int kIllFormed = 0x2;  // on record 0: the document

  int start = 0;           // offset of the "<" of the start tag
  int length = 0;          // start tag to the end of the end tag
  int startTagLength = 0;
  int endTagLength = 0;    // 0 for a self-closing or unended element
  int level = 0;
  int flags = 0;
  int parent = 0;
  int firstChild = 0;
  int nextSibling = 0;
  int prevSibling = 0;     // of the first child: the parent's last child
};

class XmlTextDoc {
 public:
  static constexpr int kNoCase = 0x8;  // document flag: names compare ignoring case

  // Options of AppendElement and AppendChildElement.
  static constexpr int kCData = 0x1;
  static constexpr int kNoLineBreak = 0x2;
  static constexpr int kSpaceBeforeSlash = 0x4;
  static constexpr int kStartTagOnly = 0x10;

  // Flags of EncodeEntities.
  static constexpr int kKeepReferences = 0x8;
  static constexpr int kEscapeQuotes = 0x100;

  static constexpr int kSegmentRecords = 65536;

  XmlTextDoc();

  // Rebuilds the index from the document text; true when well-formed.
  bool ParseText();
  // False (text and index unchanged) when the file cannot be read; else the
  // result of ParseText on its text.
  bool LoadFile(const CString& path);
  bool SaveFile(const CString& path);

  const std::u16string& GetDocText() const { return m_text; }
  // Replaces the text and clears the result text; call ParseText to index it.
  void SetDocText(std::u16string_view text);
  int GetDocFlags() const { return m_docFlags; }
  void SetDocFlags(int flags) { m_docFlags = flags; }

  // An empty name matches any element. A move that finds nothing changes no position.
  bool FindElement(const CString& name = CString());
  bool FindChildElement(const CString& name = CString());
  bool EnterElement();
  bool LeaveElement();

  CString GetAttribute(const CString& name) const { return AttributeOf(m_main, name); }
  CString GetChildAttribute(const CString& name) const { return AttributeOf(m_child, name); }
  CString GetElementText() const { return TextOf(m_main); }
  CString GetChildText() const { return TextOf(m_child); }
  CString GetElementName(int index) const;
  const CString& GetResultText() const { return m_result; }

  bool AppendElement(const CString& name, const CString& text = CString(), int options = 0);
  bool AppendChildElement(const CString& name, const CString& text = CString(), int options = 0);
  bool SetAttribute(const CString& name, const CString& value) { return SetAttributeOf(m_main, name, value); }
  bool SetChildAttribute(const CString& name, const CString& value) { return SetAttributeOf(m_child, name, value); }

  static CString EncodeEntities(std::u16string_view text, int flags = 0);
  static CString DecodeEntities(const char16_t* text, int length);
  static CString EncodeCData(std::u16string_view text);
  // Convert `length` source units; with a null target they only count. The
  // UTF-16 target must hold the counted units; the UTF-8 one holds
  // targetSize bytes, and the encoder stops before a character that would
  // not fit and ends with a NUL when there is room.
  static int Utf8ToUtf16(const char* source, char16_t* target, int length);
  static int Utf16ToUtf8(const char16_t* source, char* target, int length, int targetSize = 0);
  static bool ReadUtf8File(const CString& path, std::u16string& text, CString& result);
  static bool WriteUtf8File(const CString& path, std::u16string_view text, CString& result);

 protected:
  int ParentPos() const { return m_parent; }
  int MainPos() const { return m_main; }
  int ChildPos() const { return m_child; }
  int ElementCount() const { return m_freeIndex; }
  const XmlElementRecord& Record(int index) const { return const_cast<XmlTextDoc*>(this)->Rec(index); }

 private:
  XmlElementRecord& Rec(int index) {
    return m_segments[static_cast<size_t>(index / kSegmentRecords)][index % kSegmentRecords];
  }
  void ResetIndex(int capacity);
  int NewRecord();
  void LinkLastChild(int parent, int element);
  void LinkAfter(int previous, int element);
  void EndUnended(int element);

  std::u16string_view NameAt(int offset) const;
  bool NameMatches(int element, const CString& name) const;
  int NextMatching(int first, const CString& name) const;

  CString AttributeOf(int element, const CString& name) const;
  CString TextOf(int element) const;
  bool SetAttributeOf(int element, const CString& name, const CString& value);
  bool InsertElement(int parent, int previous, const CString& name, const CString& text, int options);
  void Splice(int offset, int oldLength, std::u16string_view text, int innermost);
  int OpenSelfClosing(int parent, std::u16string_view element);
  int LastChild(int parent);

  std::u16string m_text;
  CString m_result;
  int m_parent = 0;
  int m_main = 0;
  int m_child = 0;
  int m_freeIndex = 0;
  int m_docFlags = 0;
  std::vector<std::unique_ptr<XmlElementRecord[]>> m_segments;
  int m_capacity = 0;
  // Record order follows text order until an insertion lands before an
  // existing element; while it does, Splice shifts only the tail.
  bool m_ordered = true;
};
