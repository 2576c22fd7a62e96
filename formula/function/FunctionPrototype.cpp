#include "formula/function/FunctionPrototype.h"

#include <string_view>
#include <utility>

#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(FunctionPrototype, CObject)

namespace {

int TypeOfLetter(char16_t letter) {
  switch (letter) {
    case u'I': return kTypeInteger;
    case u'F': return kTypeReal;
    case u'S': return kTypeText;
    case u'B': return kTypeBool;
    case u'D': return kTypeDate;
    default: return kTypeNone;
  }
}

// The declared count: a leading decimal integer ("07", "-1"); 0 when none.
int ReadCount(std::u16string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (negative || (!text.empty() && text[0] == u'+')) ++i;
  int count = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) count = count * 10 + (text[i] - u'0');
  return negative ? -count : count;
}

}  // namespace

FunctionPrototype::FunctionPrototype(const CString& text) {
  const std::u16string_view all(text.GetString(), text.GetLength());
  size_t start = 0;
  while (start <= all.size()) {
    size_t bar = all.find(u'|', start);
    if (bar == std::u16string_view::npos) bar = all.size();
    const std::u16string_view piece = all.substr(start, bar - start);
    if (piece.size() > 3) {
      Version version;
      version.resultType = TypeOfLetter(piece[0]);
      version.count = ReadCount(piece.substr(1, 2));
      for (char16_t letter : piece.substr(3)) version.types.push_back(TypeOfLetter(letter));
      m_versions.push_back(std::move(version));
    }
    start = bar + 1;
  }
}

bool FunctionPrototype::GetPrototypeInfo(std::vector<int>& types, int& resultType, int& count, int index) const {
  if (index < 0 || index >= GetVersionCount()) return false;
  const Version& version = m_versions[index];
  types = version.types;
  resultType = version.resultType;
  count = version.count;
  return true;
}

bool FunctionPrototype::GetPrototypeInfo(std::vector<int>& types, int& count, int resultType) const {
  for (const Version& version : m_versions) {
    if (version.resultType != resultType) continue;
    types = version.types;
    count = version.count;
    return true;
  }
  return false;
}

bool FunctionPrototype::CheckParameters(const std::vector<int>& argTypes, int& resultType) const {
  resultType = kTypeNone;
  for (const Version& version : m_versions) {
    const std::vector<int>& listed = version.types;
    const size_t n = listed.size();
    bool matches = false;
    if (version.count == static_cast<int>(n)) {
      matches = argTypes == listed;
    } else if (version.count < 0 && argTypes.size() >= n) {
      // The listed types lead; every further argument repeats the last one.
      matches = true;
      for (size_t i = 0; i < argTypes.size() && matches; ++i)
        matches = argTypes[i] == listed[i < n ? i : n - 1];
    }
    if (matches) {
      resultType = version.resultType;
      return true;
    }
  }
  return false;
}

CString FunctionPrototype::TypeLetter(int type) {
  static const char16_t* const kLetters[] = {u"V", u"I", u"F", u"S", u"B", u"D"};
  return type >= 0 && type <= 5 ? CString(kLetters[type]) : CString();
}

CString FunctionPrototype::GetIDStamp() const {
  CString stamp;
  for (const Version& version : m_versions) {
    if (!stamp.IsEmpty()) stamp += u"|";
    stamp += TypeLetter(version.resultType);
    if (version.count < 0)
      stamp += u"-1";
    else
      stamp.AppendFormat(u"%02d", version.count);
    for (int type : version.types) stamp += TypeLetter(type);
  }
  return stamp;
}

PrototypeMap::PrototypeMap() {
  for (const char16_t* text : {u"F01F", u"F-1F|I-1I|D-1D", u"I03BII|F03BFF|D03BDD|S03BSS"}) Find(text, true);
}

PrototypeMap* PrototypeMap::_GetInstance() {
  static PrototypeMap instance;
  return &instance;
}

FunctionPrototype* PrototypeMap::GetPrototype(const CString& text, bool create) {
  return _GetInstance()->Find(text, create);
}

FunctionPrototype* PrototypeMap::Find(const CString& text, bool create) {
  auto found = m_prototypes.find(text);
  if (found != m_prototypes.end()) return found->second.get();
  if (!create) return nullptr;
  return m_prototypes.emplace(text, std::make_unique<FunctionPrototype>(text)).first->second.get();
}
