#include "parampanel/param/ParamControlFactory.h"

#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamComboBox.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamDateReport.h"
#include "parampanel/param/ParamEditDouble.h"
#include "parampanel/param/ParamEditDoubleSelRatio.h"
#include "parampanel/param/ParamEditInteger.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamEditSampleAndNumber.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/param/ParamReportSpecial.h"

namespace {

template <class Control>
std::unique_ptr<ParamControlBase> MakeScriptedControl(const CString& line) {
  return std::make_unique<Control>(line);
}

struct ParamControlKind {
  int32_t id;
  std::unique_ptr<ParamControlBase> (*make)(const CString& line);
  bool bothReaders;  // false: built-in parameter pages only
};

constexpr ParamControlKind kParamControlKinds[] = {
    {0, MakeScriptedControl<ParamControlBase>, true},
    {101, MakeScriptedControl<ParamEditString>, true},
    {102, MakeScriptedControl<ParamEditInteger>, true},
    {103, MakeScriptedControl<ParamEditIntegerWithUpDown>, true},
    {104, MakeScriptedControl<ParamEditDouble>, true},
    {105, MakeScriptedControl<ParamEditDoubleSelRatio>, true},
    {106, MakeScriptedControl<ParamEditSample>, false},
    {107, MakeScriptedControl<ParamEditSampleAndNumber>, false},
    {108, MakeScriptedControl<ParamEditNearlyOrNumber>, false},
    {201, MakeScriptedControl<ParamDate>, true},
    {202, MakeScriptedControl<ParamDateEx>, true},
    {301, MakeScriptedControl<ParamRadioGroup>, true},
    {302, MakeScriptedControl<ParamCheckBoxGroup>, true},
    {303, MakeScriptedControl<ParamComboBox>, false},
    {401, MakeScriptedControl<ParamReport>, true},
    {403, MakeScriptedControl<ParamReportSpecial>, true},
    {501, MakeScriptedControl<ParamDateReport>, false},
};

}  // namespace

std::unique_ptr<ParamControlBase> CreateParamControl(const CString& line, ParamPageSource source) {
  int32_t id = 0;
  if (!ParamControlBase::ParseTypeId(line, id)) return nullptr;
  for (const ParamControlKind& kind : kParamControlKinds) {
    if (kind.id != id) continue;
    if (source == ParamPageSource::kScript && !kind.bothReaders) return nullptr;
    return kind.make(line);
  }
  return nullptr;
}
