/*
 * Maps a type id to the control class that implements it through one constant table.
 * CreateParamControl reads the id from the line, finds its row and hands the whole line to the
 * stored maker, while CreateDefaultParamControl searches the same rows and uses the maker without
 * arguments. A new control type therefore needs just one row, and the caller owns the object it
 * gets back.
 */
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
#include "parampanel/param/ParamReportLatestOrFixed.h"

namespace {

template <class Control>
std::unique_ptr<ParamControlBase> MakeScriptedControl(const CString& line) {
  return std::make_unique<Control>(line);
}

template <class Control>
std::unique_ptr<ParamControlBase> MakeDefaultControl() {
  return std::make_unique<Control>();
}

struct ParamControlKind {
  int32_t id;
  // Constructors have no address, so the rows hold instances of the two maker templates, which
  // share one signature across the classes.
  std::unique_ptr<ParamControlBase> (*make)(const CString& line);
  std::unique_ptr<ParamControlBase> (*makeDefault)();
  bool bothReaders;  // false: built-in parameter pages only
};

template <class Control>
constexpr ParamControlKind Kind(int32_t id, bool bothReaders) {
  return {id, MakeScriptedControl<Control>, MakeDefaultControl<Control>, bothReaders};
}

// The search is linear and stops at the first match, so the order is free but an id must not occur
// twice.
constexpr ParamControlKind kParamControlKinds[] = {
    Kind<ParamControlBase>(0, true),
    Kind<ParamEditString>(101, true),
    Kind<ParamEditInteger>(102, true),
    Kind<ParamEditIntegerWithUpDown>(103, true),
    Kind<ParamEditDouble>(104, true),
    Kind<ParamEditDoubleSelRatio>(105, true),
    Kind<ParamEditSample>(106, false),
    Kind<ParamEditSampleAndNumber>(107, false),
    Kind<ParamEditNearlyOrNumber>(108, false),
    Kind<ParamDate>(201, true),
    Kind<ParamDateEx>(202, true),
    Kind<ParamRadioGroup>(301, true),
    Kind<ParamCheckBoxGroup>(302, true),
    Kind<ParamComboBox>(303, false),
    Kind<ParamReport>(401, true),
    Kind<ParamReportSpecial>(403, true),
    Kind<ParamDateReport>(501, false),
};

}  // namespace

std::unique_ptr<ParamControlBase> CreateParamControl(const CString& line, ParamPageSource source) {
  int32_t id = 0;
  // A line such as "abc|TITLE=x" passes this test with id 0 and makes the bare base control.
  if (!ParamControlBase::ParseTypeId(line, id)) return nullptr;
  for (const ParamControlKind& kind : kParamControlKinds) {
    if (kind.id != id) continue;
    // Ids are unique, so a row barred for this source ends the search: a script line starting with
    // 106 yields null.
    if (source == ParamPageSource::kScript && !kind.bothReaders) return nullptr;
    return kind.make(line);
  }
  return nullptr;
}

std::unique_ptr<ParamControlBase> CreateDefaultParamControl(int32_t id) {
  // The bare base is no control a page would offer.
  if (id == 0) return nullptr;
  for (const ParamControlKind& kind : kParamControlKinds)
    if (kind.id == id) return kind.bothReaders ? kind.makeDefault() : nullptr;
  return nullptr;
}
