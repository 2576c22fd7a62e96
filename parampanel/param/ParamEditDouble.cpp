/*
 * Extends the integer edit box to decimals and puts a scale between the stored value and the
 * number on screen. The value goes out multiplied by m_ratio through ShownText and comes back
 * divided by it in _OnEditChange. m_value holds the unscaled text throughout, so scripts and
 * callers don't see the scale.
 */
#include "parampanel/param/ParamEditDouble.h"

#include <cmath>

#include "formula/format/DataToString.h"
#include "platform/base/NumberParse.h"

namespace {

constexpr double kSmallestRatio = 0.00001;
constexpr double kSameValue = 0.0001;

// Six decimals without their trailing zeros, the point kept.
CString FreeDecimals(double value) { return DataToString::F2S(-1, 0, false)->GetFormatString(value); }

// Zero and negative ratios also become 1, so the division in _OnEditChange can't be by zero.
// Ratios reach m_ratio through here, from scripts and from SetRatio alike.
double NormalRatio(double ratio) { return ratio < kSmallestRatio ? 1.0 : ratio; }

}  // namespace

IMPLEMENT_DYNCREATE(ParamEditDouble, ParamEditInteger)

ParamEditDouble::ParamEditDouble() {
  m_id = 104;
  // The base constructor has already set the box to integers; this must come after it to take
  // effect.
  m_edit->SetDataType(NumberEdit::kFloat);
  m_value = FreeDecimals(0.0);
}

ParamEditDouble::ParamEditDouble(const CString& script) : ParamEditInteger(script) {
  m_id = 104;
  m_edit->SetDataType(NumberEdit::kFloat);
  ReadRatio(script);
  // The base constructor has replaced an empty value by "0", so there is a number to rewrite.
  m_value = FreeDecimals(ParseDouble(m_value.View()));
}

CString ParamEditDouble::GetControlName() const { return u"浮点数编辑"; }

void ParamEditDouble::ReadRatio(const CString& script) {
  CString text;
  if (ParseValue(script, u"RATIO", text)) m_ratio = NormalRatio(ParseDouble(text.View()));
}

void ParamEditDouble::SetRatio(double ratio) { m_ratio = NormalRatio(ratio); }

void ParamEditDouble::GetValue(double& value) const { value = ParseDouble(m_value.View()); }

// With a ratio of 100 the value 0.25 is shown as 25.
CString ParamEditDouble::ShownText() const { return FreeDecimals(ParseDouble(m_value.View()) * m_ratio); }

void ParamEditDouble::SetValue(double value) {
  // The unscaled values are compared: from 0.25 a change to 0.25005 is dropped, one to 0.2502 is
  // taken.
  if (std::fabs(ParseDouble(m_value.View()) - value) < kSameValue) return;
  m_value = FreeDecimals(value);
  if (HasEdit()) ShowInEdit(ShownText());
  _NotifyDataChanged();
}

void ParamEditDouble::ModifyByScript(const CString& script, bool relayout) {
  ParamEditInteger::ModifyByScript(script, false);
  // Read before the layout, and a script without "RATIO" keeps the present one.
  ReadRatio(script);
  if (relayout) _Relayout();
}

void ParamEditDouble::ToScriptString(CString& out, bool withValue) const {
  ParamEditInteger::ToScriptString(out, withValue);
  out.AppendFormat(u"|RATIO=%f", m_ratio);
}

void ParamEditDouble::ToGenerateScript(CString& out, bool withValue) const {
  ParamEditInteger::ToGenerateScript(out, withValue);
  out += u"\n104|TITLE=数量级|PROMPT=输入比率|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
         u"|VARNAME=RATIO";
  // Belongs to the ratio's designer line just above, so it must directly follow it.
  if (withValue) out += u"|VALUE=" + FreeDecimals(m_ratio);
}

// Replaces the integer version, which would cut the decimals off. With a ratio of 100 a typed 25
// is stored as 0.25; without an edit box the value becomes that of 0.
void ParamEditDouble::_OnEditChange() {
  double shown = 0.0;
  if (HasEdit()) m_edit->GetValue(shown);
  m_value = FreeDecimals(shown / m_ratio);
  _NotifyDataChanged();
}

// The edit box shows the value in RATIO's scale, not the value text itself.
LRESULT ParamEditDouble::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamEditInteger::WindowProc(message, wParam, lParam);
  // The box exists only after the base has handled WM_CREATE, so its text is replaced here.
  if (message == WM_CREATE && result != -1 && HasEdit()) ShowInEdit(ShownText());
  return result;
}
