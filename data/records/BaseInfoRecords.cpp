#include "data/records/BaseInfoRecords.h"

#include "data/records/FieldText.h"

namespace Qn::Data {

CString ObjectMapInfo::Name() const { return FieldText(name, kNameUsed); }

CString ObjectMapInfo::Code() const {
  CString text = FieldText(code, kCodeUsed);
  text.MakeUpper();
  text.Trim();
  return text;
}

CString IndexSearch::Name() const { return FieldText(name, sizeof name); }

CString IndexSearch::CodeOf(int32_t id) {
  CString text;
  text.Format(u"%06d.INDEX", id - kFirstId);
  return text;
}

}  // namespace Qn::Data
