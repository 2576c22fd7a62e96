// The parameter-UI script grammar and the common keys of ParamControlBase.
#include "parampanel/param/ParamControlBase.h"
#include "widgets/panes/DecimalText.h"

// The bar and the equals sign belong to the search text, so "TITLE" does not match inside
// "|SHOWTITLE=1", nor "PROMPT" inside "|PROMPTWIDTH=60". The search is case-sensitive, and when a
// key occurs twice the first one counts.
bool ParamControlBase::ParseValue(const CString& line, const CString& key, CString& value) {
  const CString marker = u"|" + key + u"=";
  const int at = line.Find(marker);
  if (at < 0) return false;
  const int start = at + marker.GetLength();
  const int end = line.Find(u'|', start);
  // A key with nothing behind it, as in "|TITLE=|PROMPT=x", gives an empty value and still counts
  // as present.
  value = end < 0 ? line.Mid(start) : line.Mid(start, end - start);
  return true;
}

bool ParamControlBase::ParseTypeId(const CString& line, int32_t& id) {
  const int bar = line.Find(u'|');
  if (bar < 0) return false;
  // For "101|TITLE=x" the bar is at 3 and the text is "101". A line that begins with the bar has
  // an empty id text and reads as 0.
  id = ScriptInt(line.Left(bar));
  return true;
}

int32_t ParamControlBase::ScriptInt(const CString& text) { return Qn::UI::DecimalInt(text); }

bool ParamControlBase::ParseInt(const CString& line, const CString& key, int32_t& value) {
  CString text;
  if (!ParseValue(line, key, text)) return false;
  // A key that is present without a leading number still overwrites value, with 0.
  value = ScriptInt(text);
  return true;
}

bool ParamControlBase::ParseBool(const CString& line, const CString& key, bool& value) {
  int32_t number = 0;
  if (!ParseInt(line, key, number)) return false;
  value = number == 1;
  return true;
}

bool ParamControlBase::ParseList(const CString& line, const CString& key, CStringArray& items) {
  CString text;
  if (!ParseValue(line, key, text)) return false;
  items.RemoveAll();
  for (int start = 0;;) {
    const int comma = text.Find(u',', start);
    // One test covers both ends, as Find returns -1 without a comma. "3,5," adds "3" from 0 to 1
    // and "5" from 2 to 3, then finds nothing from 4. "3,5" gives only "3", and so does "3,,5,".
    if (comma <= start) break;  // no comma left, or an empty item
    items.Add(text.Mid(start, comma - start));
    start = comma + 1;
  }
  return true;
}

CString ParamControlBase::JoinList(const CStringArray& items) {
  CString text;
  for (int i = 0; i < items.GetSize(); ++i) text += items[i] + u",";
  return text;
}

// The keys ModifyByScript applies; the script constructor reads "VARNAME" too.
void ParamControlBase::ReadCommonKeys(const CString& script) {
  ParseValue(script, u"TITLE", m_title);
  ParseValue(script, u"PROMPT", m_promptText);
  ParseBool(script, u"SHOWTITLE", m_showTitle);
  ParseInt(script, u"PROMPTWIDTH", m_promptWidth);
  ParseInt(script, u"BOXFLAGS", m_boxFlags);
  ParseInt(script, u"BORDERFLAGS", m_borderFlags);
  ParseBool(script, u"ANCHORTOP", m_anchorTop);
  ParseValue(script, u"VALUE", m_value);
}

CString ParamControlBase::GetValueString(bool asPair) const {
  // The leading bar lets ParseValue find the pair, so the result can serve as a key/value text for
  // ModifyByScript.
  return asPair ? FormatString(u"|%s=%s", m_varName, m_value) : m_value;
}

void ParamControlBase::ModifyByScript(const CString& script, bool relayout) {
  ReadCommonKeys(script);
  if (relayout) _Relayout();
}

// Stores fields only: the flags are not masked, and neither a relayout nor a repaint follows.
void ParamControlBase::ResetStyle(const CStringArray& style) {
  const int count = style.GetSize();
  if (count > 0) m_title = style[0];
  if (count > 1) m_promptText = style[1];
  if (count > 2) m_showTitle = ScriptInt(style[2]) == 1;
  if (count > 3) m_promptWidth = ScriptInt(style[3]);
  if (count > 4) m_boxFlags = ScriptInt(style[4]);
  if (count > 5) m_borderFlags = ScriptInt(style[5]);
  if (count > 6) m_anchorTop = ScriptInt(style[6]) == 1;
}

void ParamControlBase::ToScriptString(CString& out, bool withValue) const {
  // The keys are those ReadCommonKeys reads, so a line written here sets the same fields again. A
  // default base control gives
  // "0|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0".
  out.Format(u"%d|TITLE=%s|PROMPT=%s|SHOWTITLE=%d|PROMPTWIDTH=%d|BOXFLAGS=%d|BORDERFLAGS=%d|ANCHORTOP=%d", m_id,
             m_title, m_promptText, m_showTitle ? 1 : 0, m_promptWidth, m_boxFlags, m_borderFlags,
             m_anchorTop ? 1 : 0);
  if (withValue) out.AppendFormat(u"|VALUE=%s", m_value);
}

void ParamControlBase::ToGenerateScript(CString& out, bool withValue) const {
  struct DesignerLine {
    const char16_t* script;
    CString value;
  };
  // Each line describes a control whose VARNAME is the common key it edits, so its
  // "|VARNAME=value" pair can go straight to ModifyByScript. BOXFLAGS of 7, then 5, then 13 draw
  // one box around the group: the first line has the top side, the last the bottom, and those
  // between only left and right. The items of both flag lines stand in the order of the bits 1, 2,
  // 4 and 8.
  const DesignerLine lines[] = {
      {u"101|TITLE=基本信息|PROMPT=标题文字|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0|"
       u"VARNAME=TITLE",
       m_title},
      {u"302|TITLE=|PROMPT=显示标题|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|ROWCOUNT=1|"
       u"VARNAME=SHOWTITLE|ITEMS=显示,",
       FormatString(u"%d", m_showTitle ? 1 : 0)},
      {u"101|TITLE=|PROMPT=提示文字|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|VARNAME=PROMPT",
       m_promptText},
      {u"103|TITLE=|PROMPT=提示宽度|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
       u"VARNAME=PROMPTWIDTH|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640",
       FormatString(u"%d", m_promptWidth)},
      {u"302|TITLE=|PROMPT=边线标记|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
       u"VARNAME=BOXFLAGS|ROWCOUNT=1|ITEMS=左,上,右,下,",
       FormatString(u"%d", m_boxFlags)},
      {u"302|TITLE=|PROMPT=边距标记|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
       u"VARNAME=BORDERFLAGS|ROWCOUNT=1|ITEMS=左,上,右,下,",
       FormatString(u"%d", m_borderFlags)},
      {u"302|TITLE=|PROMPT=控件行距|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1|"
       u"VARNAME=ANCHORTOP|ROWCOUNT=1|ITEMS=保留,",
       FormatString(u"%d", m_anchorTop ? 1 : 0)},
  };
  bool first = true;
  for (const DesignerLine& line : lines) {
    if (!first) out += u"\n";
    first = false;
    out += line.script;
    if (withValue) out += u"|VALUE=" + line.value;
  }
}
