#include "data/records/BaseInfoRecords.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "data/records/FieldText.h"

namespace Qn::Data {

CString ObjectMapInfo::Name() const { return FieldText(name, kNameUsed); }

CString WithoutMarketSuffix(const CString& code) {
  const int point = code.Find(u'.');
  return point > 0 ? code.Left(point) : code;
}

CString ObjectMapInfo::Code(bool withSuffix) const {
  if (!withSuffix) {
    // An ASCII code is cut in the field itself, so that the short text it
    // gives is made without the heap.
    const std::string_view field(code, strnlen(code, kCodeUsed));
    const std::string_view head = field.substr(0, field.find('.'));
    if (head.size() < field.size() &&
        std::all_of(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      CString text = FromAnsi(head);
      text.MakeUpper();
      text.TrimLeft();
      if (!text.IsEmpty())
        return text;
    }
  }
  CString text = FieldText(code, kCodeUsed);
  text.MakeUpper();
  text.Trim();
  return withSuffix ? text : WithoutMarketSuffix(text);
}

CString IndexSearch::Name() const { return FieldText(name, sizeof name); }

CString IndexSearch::CodeOf(int32_t id) {
  CString text;
  text.Format(u"%06d.INDEX", id - kFirstId);
  return text;
}

}  // namespace Qn::Data
