#pragma once
// ParamControlBase: the common base of the parameter controls, each made
// from one line of a parameter-UI script. A line is the type id, then for
// each key "|", the key, "=" and the value: "101|TITLE=周期|PROMPT=天数|VALUE=5".
// There is no escaping: a value runs to the next "|" or to the end of the
// line, and a carriage return left on the line stays in its last value.
// The base reads and writes the common keys, lays out and paints the title
// row, the frame, the prompt column and the content area that the derived
// classes fill with their widgets, and tells the parent of value changes.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/mfc/CSize.h"
#include "platform/mfc/CWnd.h"

class CDC;

// Sent to the parent when a control's value changed: wParam 2, lParam the
// control's window handle.
constexpr UINT WM_PARAM_DATA_CHANGED = 1225;

class ParamControlBase : public CWnd {
  DECLARE_DYNAMIC(ParamControlBase)

 public:
  // Frame and margin bits of "BOXFLAGS" and "BORDERFLAGS".
  static constexpr int32_t kSideLeft = 1;
  static constexpr int32_t kSideTop = 2;
  static constexpr int32_t kSideRight = 4;
  static constexpr int32_t kSideBottom = 8;

  // Every field at its initial value, the variable name "VAR".
  ParamControlBase();
  // The variable name starts empty; the common keys present in the line are
  // read as they stand (no masking of the flags).
  explicit ParamControlBase(const CString& script);
  ~ParamControlBase() override;

  // --- The script grammar ---------------------------------------------------
  // The value of the first "|key=" in line, up to the next "|" or the end.
  // False, and value untouched, when the key does not occur.
  static bool ParseValue(const CString& line, const CString& key, CString& value);
  // The type id: the number before the first "|", read as _wtoi reads it.
  // False when the line has no "|" (such a line makes no control).
  static bool ParseTypeId(const CString& line, int32_t& id);
  // A number read as _wtoi reads it (0 when the text starts with none).
  static int32_t ScriptInt(const CString& text);
  // An integer key; value untouched when the key is absent.
  static bool ParseInt(const CString& line, const CString& key, int32_t& value);
  // A boolean key: true only for an integer of exactly 1; value untouched
  // when the key is absent.
  static bool ParseBool(const CString& line, const CString& key, bool& value);
  // A comma-terminated list ("日,周,月,"): the items up to the first empty one
  // or to a rest without its comma. items is replaced only when the key occurs.
  static bool ParseList(const CString& line, const CString& key, CStringArray& items);
  // The list text of items, each followed by ",".
  static CString JoinList(const CStringArray& items);

  // --- Accessors --------------------------------------------------------------
  int32_t GetId() const { return m_id; }
  CString GetTitle() const { return m_title; }
  CString GetPromptText() const { return m_promptText; }
  bool IsAnchorTop() const { return m_anchorTop; }

  // --- Setters (relayout: re-run the size handling when the window exists) ---
  // Relayout at once and repaint.
  void SetTitle(const CString& title, bool showTitle);
  void SetShowTitle(bool showTitle);
  // Repaints.
  void SetPromptText(const CString& text);
  // These post a size message: the layout follows later.
  void SetPromptWidth(int32_t width);
  // True also clears the top frame bit, which false does not bring back.
  void SetAnchorTop(bool anchorTop);
  // Keep the low four bits.
  void SetBoxFlags(int32_t flags);
  void SetBorderFlags(int32_t flags);
  // Stored upper case.
  void SetVarName(const CString& name);

  // The value text; as a pair "|VARNAME=value".
  CString GetValueString(bool asPair) const;

  // --- Virtual operations, in this order ------------------------------------
  // Applies the keys present in a script line or a key/value text; absent
  // keys leave their fields. With relayout, calls _Relayout (no resize, no
  // repaint). Derived classes call the base with false, read their own keys,
  // then relayout themselves when asked.
  virtual void ModifyByScript(const CString& script, bool relayout);
  // By position: title, prompt text, show title, prompt width, box flags,
  // border flags, anchor top; a shorter list sets fewer fields.
  virtual void ResetStyle(const CStringArray& style);
  virtual CString GetControlName() const;
  // The space the control needs: derived classes add their widgets'.
  virtual CSize GetFitSize() const;
  // Replaces out with the control's script line ("VARNAME" is never written);
  // derived classes append their keys behind the base's.
  virtual void ToScriptString(CString& out, bool withValue) const;
  // Appends the designer lines that edit the common properties, joined by
  // "\n" with no line feed after the last; derived classes append "\n" and
  // their own lines.
  virtual void ToGenerateScript(CString& out, bool withValue) const;

 protected:
  // Background, frame lines, title band and prompt.
  virtual void _DrawClient(CDC& dc);
  // Places the class's widgets inside m_rcContent; nothing in the base.
  virtual void _Relayout();
  // Sends WM_PARAM_DATA_CHANGED to the parent, when there is one.
  virtual void _NotifyDataChanged();

  // WM_SIZE lays out, WM_PAINT paints everything, WM_ERASEBKGND erases nothing.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CString m_title;
  CString m_promptText;
  bool m_showTitle = true;
  int32_t m_promptWidth = 60;
  int32_t m_boxFlags = 15;
  int32_t m_borderFlags = 15;
  bool m_anchorTop = false;
  CString m_varName;
  CString m_value;  // each class keeps it equal to its current value
  COLORREF m_backColor = RGB(212, 208, 200);
  int32_t m_hMargin = 8;
  int32_t m_vMargin = 8;
  int32_t m_id = 0;
  CRect m_rcClient;
  CRect m_rcFrame;
  CRect m_rcTitle;  // empty without a title row
  CRect m_rcPrompt;
  CRect m_rcContent;
  bool m_widgetsCreated = false;
  bool m_updating = false;  // set while the class pushes a value into its widgets

 private:
  void ReadCommonKeys(const CString& script);
  void Layout();
  void Paint();
  // Runs the size handling now (synchronous) or later (posted).
  void SendSize();
  void PostSize();
};
