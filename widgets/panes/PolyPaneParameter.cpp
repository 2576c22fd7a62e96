/*
 * Turns a pane description file into control records and records back into a file, and looks
 * records up by id or function id. Reading steps through the CONTROL elements, enters each one for
 * its attributes' DATA child, and lets the data type found there choose the list that takes the
 * values. Writing goes through the same nesting in the same order, so the two halves have to
 * change together.
 */
#include "widgets/panes/PolyPaneParameter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/base/NumberParse.h"
#include "widgets/panes/DecimalText.h"
#include "widgets/panes/XmlTextDoc.h"

namespace Qn::UI {

namespace {

// The shortest text that reads back as the same double; '.' whatever the locale.
CString RealText(double value) {
  // The longest shortest form of a double has 24 characters, so 32 are enough. to_chars writes no
  // terminating zero, so the text is bounded by `end`.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return CString(std::u16string(buffer, end));
}

CString Number(int value) {
  CString text;
  text.Format(u"%d", value);
  return text;
}

// Keeps a set top bit out of the sign: 0x80000000 is written as 2147483648, where Number would
// give -2147483648.
CString Unsigned(uint32_t value) {
  CString text;
  text.Format(u"%u", value);
  return text;
}

// The data type must be set before the call. Each search moves on to the next Value, so the loop
// ends even for an unknown type, whose values are passed over.
void ReadValues(XmlTextDoc& doc, PolyPaneControl& control) {
  while (doc.FindChildElement(u"Value")) {
    const CString text = doc.GetChildText();
    switch (control.dataType) {
      case 0: control.intValues.push_back(DecimalInt(text)); break;
      case 1: control.longValues.push_back(DecimalInt(text)); break;
      case 2: control.textValues.push_back(text); break;
      case 3: control.realValues.push_back(ParseDouble(text.View())); break;
      default: break;
    }
  }
}

// Writes the list that the data type selects; values held in the other three do not reach the
// file.
void WriteValues(XmlTextDoc& doc, const PolyPaneControl& control) {
  switch (control.dataType) {
    case 0: for (int32_t v : control.intValues) doc.AppendChildElement(u"Value", Number(v)); break;
    case 1: for (int32_t v : control.longValues) doc.AppendChildElement(u"Value", Number(v)); break;
    case 2: for (const CString& v : control.textValues) doc.AppendChildElement(u"Value", v); break;
    case 3: for (double v : control.realValues) doc.AppendChildElement(u"Value", RealText(v)); break;
    default: break;
  }
}

}  // namespace

void PolyPaneParameter::ReadControlAttribute(CString path) {
  // A text that is not well-formed is read as far as its elements were indexed.
  XmlTextDoc doc;
  doc.LoadFile(path);
  // This is also the way out when nothing could be loaded, as the result of LoadFile is not looked
  // at.
  if (!doc.FindElement()) return;
  while (doc.FindChildElement(u"CONTROL")) {
    auto* control = new PolyPaneControl;
    control->type = DecimalInt(doc.GetChildAttribute(u"Type"));
    control->id = DecimalBits(doc.GetChildAttribute(u"ID"));
    control->windowName = doc.GetChildAttribute(u"WindowName");
    control->className = doc.GetChildAttribute(u"ClassName");
    control->style = DecimalBits(doc.GetChildAttribute(u"Style"));
    control->exStyle = DecimalBits(doc.GetChildAttribute(u"ExStyle"));
    control->x = DecimalInt(doc.GetChildAttribute(u"X"));
    control->y = DecimalInt(doc.GetChildAttribute(u"Y"));
    control->width = DecimalInt(doc.GetChildAttribute(u"Width"));
    control->height = DecimalInt(doc.GetChildAttribute(u"Height"));
    control->funcId = DecimalBits(doc.GetChildAttribute(u"FuncID"));
    doc.EnterElement();
    // Without a DATA child the record keeps data type 0 and empty lists.
    if (doc.FindChildElement(u"DATA")) {
      control->dataType = DecimalInt(doc.GetChildAttribute(u"DataType"));
      doc.EnterElement();
      ReadValues(doc, *control);
      doc.LeaveElement();
    }
    // Each EnterElement needs its LeaveElement, or the next search for CONTROL would run inside
    // this element instead of among its siblings.
    doc.LeaveElement();
    controls.push_back(control);
  }
}

// The list must hold no null pointers, as each entry is dereferenced unchecked.
void PolyPaneParameter::WriteControlAttribute(CString path, std::vector<PolyPaneControl*> controls) {
  XmlTextDoc doc;
  doc.AppendElement(u"PANE");
  for (const PolyPaneControl* control : controls) {
    doc.AppendChildElement(u"CONTROL");
    doc.SetChildAttribute(u"Type", Number(control->type));
    doc.SetChildAttribute(u"ID", Number(static_cast<int>(control->id)));
    doc.SetChildAttribute(u"WindowName", control->windowName);
    doc.SetChildAttribute(u"ClassName", control->className);
    doc.SetChildAttribute(u"Style", Unsigned(control->style));
    doc.SetChildAttribute(u"ExStyle", Unsigned(control->exStyle));
    doc.SetChildAttribute(u"X", Number(control->x));
    doc.SetChildAttribute(u"Y", Number(control->y));
    doc.SetChildAttribute(u"Width", Number(control->width));
    doc.SetChildAttribute(u"Height", Number(control->height));
    doc.SetChildAttribute(u"FuncID", Unsigned(control->funcId));
    doc.EnterElement();
    // Written even for a control without values, because it carries the data type.
    doc.AppendChildElement(u"DATA");
    doc.SetChildAttribute(u"DataType", Number(control->dataType));
    doc.EnterElement();
    WriteValues(doc, *control);
    doc.LeaveElement();
    doc.LeaveElement();
  }
  doc.SaveFile(path);
}

DWORD PolyPaneParameter::GetFunctionID(UINT id) const {
  const PolyPaneControl* control = GetControl(id);
  return control ? control->funcId : 0;
}

PolyPaneControl* PolyPaneParameter::GetControl(UINT id) const {
  for (PolyPaneControl* control : controls) {
    if (control->id == id) return control;
  }
  return nullptr;
}

// The argument's type picks the overload: a UINT is an id, a LONG a function id. All 32 bits must
// match, and the cast lets a negative LONG do so: -2147483646 finds 0x80000002.
PolyPaneControl* PolyPaneParameter::GetControl(LONG funcId) const {
  for (PolyPaneControl* control : controls) {
    if (control->funcId == static_cast<uint32_t>(funcId)) return control;
  }
  return nullptr;
}

}  // namespace Qn::UI
