// One parameter-UI script line from outside text (UTF-8 decoded), read by
// the control base without a window. The same keys applied to a default
// control give the same fields; a line written back reads as the same fields
// unless a text holds a "|" (which the format cannot carry); a list's items
// are non-empty and written back make a prefix of its value. Every control
// class reads the line with its script constructor and its ModifyByScript,
// writes it back and measures its fit size. Read as a whole script, the text
// splits into lines that make their controls as the parameter pages do.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamComboBox.h"
#include "parampanel/param/ParamControlBase.h"
#include "parampanel/param/ParamControlFactory.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamDateReport.h"
#include "parampanel/param/ParamEditDouble.h"
#include "parampanel/param/ParamEditDoubleSelRatio.h"
#include "parampanel/param/ParamEditInteger.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamEditSampleAndNumber.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/param/ParamReportLatestOrFixed.h"
#include "platform/base/TextConvert.h"
// The keyboard search of the security controls makes its font when constructed.
#include "platform/gui/tests/LeakSuppressions.h"

namespace {

class FuzzParamControl : public ParamControlBase {
 public:
  using ParamControlBase::ParamControlBase;

  bool SameFields(const FuzzParamControl& other) const {
    return m_title == other.m_title && m_promptText == other.m_promptText && m_showTitle == other.m_showTitle &&
           m_promptWidth == other.m_promptWidth && m_boxFlags == other.m_boxFlags &&
           m_borderFlags == other.m_borderFlags && m_anchorTop == other.m_anchorTop && m_value == other.m_value;
  }
  bool CarriesBars() const {
    return m_title.Find(u'|') >= 0 || m_promptText.Find(u'|') >= 0 || m_value.Find(u'|') >= 0;
  }
};

// A control class on the line, without a window.
template <class Control>
void ReadAsControl(const CString& line) {
  const Control read(line);
  CString written;
  read.ToScriptString(written, true);
  CString designer;
  read.ToGenerateScript(designer, true);
  FUZZ_CHECK(read.GetFitSize().cy >= 0, "a negative fit height");
  Control modified;
  modified.ModifyByScript(line, true);
  modified.ToScriptString(written, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString line = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const FuzzParamControl read(line);

  FuzzParamControl modified;
  modified.ModifyByScript(line, true);
  FUZZ_CHECK(modified.SameFields(read), "the script constructor and ModifyByScript disagree");

  CString written;
  read.ToScriptString(written, true);
  int32_t id = -1;
  FUZZ_CHECK(ParamControlBase::ParseTypeId(written, id) && id == read.GetId(), "a written line loses its type id");
  if (!read.CarriesBars()) FUZZ_CHECK(FuzzParamControl(written).SameFields(read), "a written line reads otherwise");

  int32_t lineId = 0;
  FUZZ_CHECK(ParamControlBase::ParseTypeId(line, lineId) == (line.Find(u'|') >= 0), "a type id without a bar");

  CStringArray items;
  CString value;
  if (ParamControlBase::ParseList(line, u"ITEMS", items)) {
    FUZZ_CHECK(ParamControlBase::ParseValue(line, u"ITEMS", value), "a list without its key");
    for (int i = 0; i < items.GetSize(); ++i)
      FUZZ_CHECK(!items[i].IsEmpty() && items[i].Find(u',') < 0, "an empty item or one with a comma");
    FUZZ_CHECK(value.Left(ParamControlBase::JoinList(items).GetLength()) == ParamControlBase::JoinList(items),
               "the items are not the start of the list");
  }

  const CSize fit = read.GetFitSize();
  FUZZ_CHECK(fit.cy >= 23, "a fit height below one row");
  CString designer;
  read.ToGenerateScript(designer, true);
  FUZZ_CHECK(designer.Left(4) == u"101|", "the designer script does not start with the title line");

  ReadAsControl<ParamEditString>(line);
  ReadAsControl<ParamEditInteger>(line);
  ReadAsControl<ParamEditIntegerWithUpDown>(line);
  ReadAsControl<ParamEditDouble>(line);
  ReadAsControl<ParamEditDoubleSelRatio>(line);
  ReadAsControl<ParamRadioGroup>(line);
  ReadAsControl<ParamCheckBoxGroup>(line);
  ReadAsControl<ParamComboBox>(line);
  ReadAsControl<ParamDate>(line);
  ReadAsControl<ParamDateEx>(line);
  ReadAsControl<ParamDateReport>(line);
  ReadAsControl<ParamReport>(line);
  ReadAsControl<ParamReportSpecial>(line);
  ReadAsControl<ParamEditSample>(line);
  ReadAsControl<ParamEditSampleAndNumber>(line);
  ReadAsControl<ParamEditNearlyOrNumber>(line);

  // The text as a whole script: each line makes the control of its type id.
  CStringArray lines;
  SplitParamScript(line, lines);
  for (int i = 0; i < lines.GetSize(); ++i) {
    FUZZ_CHECK(lines[i].Find(u'\n') < 0, "a line holds a line feed");
    const auto builtIn = CreateParamControl(lines[i], ParamPageSource::kBuiltIn);
    const auto script = CreateParamControl(lines[i], ParamPageSource::kScript);
    FUZZ_CHECK(!script || builtIn, "a script page makes a control a built-in page does not");
  }
  return 0;
}
