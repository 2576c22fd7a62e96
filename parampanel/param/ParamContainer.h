#pragma once
// ParamContainer: the window that holds one page of parameter controls. It
// builds the page from a parameter set (the built-in script of the set's
// indicator, filled with the set's values) or from any script text, stacks
// the controls from top to bottom, shows the display-format strip and the
// condition editor under them when the set's indicator asks for them, and
// writes every change into the bound set before it tells its parent
// (WM_PARAM_DATA_CHANGED, wParam 2, lParam the container's window). Its
// title sits in a header band of the non-client area. There is no
// scrolling: the parent sizes the container so that the page fits.
#include <cstdint>
#include <memory>
#include <vector>

#include "parampanel/param/ParamControlBase.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/mfc/CWnd.h"

class CDC;
class ConditionWnd;
class FormatSetWnd;
class Ind_Param;
class IndicatorInfo;

class ParamContainer : public CWnd {
  DECLARE_DYNAMIC(ParamContainer)

 public:
  static constexpr UINT kFormatStripId = 2304;
  static constexpr UINT kConditionEditorId = 2306;
  // Control i of the page is child kFirstControlId + i.
  static constexpr UINT kFirstControlId = 4097;
  static constexpr int32_t kFormatStripHeight = 21;
  static constexpr int32_t kConditionEditorHeight = 50;

  // Makes the strip and editor objects; their windows come with the
  // container's.
  ParamContainer();
  ~ParamContainer() override;

  // On a live window the frame is laid out again, which repaints the header.
  void SetTitle(const CString& title);
  // Applies at the next page build or window creation.
  void SetShowCondition(bool show);

  // Appends a control; its window is made by the next Reset.
  int AddParam(std::unique_ptr<ParamControlBase> control);
  // Deletes every control and unbinds the set, writing nothing back.
  void ClearParam();
  // Makes the controls' windows anew (when the container has one), lays the
  // page out and shows the strips the bound set asks for.
  void Reset();

  // The page of a parameter set, which stays the caller's and is bound until
  // the next ClearParam. False, with nothing changed, without a set or
  // without indicator; false, with the set bound and the page empty, when an
  // empty value list cannot take the indicator's defaults, the structure
  // has no script or the structure is unknown (outside 0 to 58). A value
  // list shorter than the page first takes the structure's defaults for the
  // missing values.
  bool InitParamUI(Ind_Param* param);
  // A page of any script; the classes only built-in pages use make nothing.
  void InitUIByScript(const CString& script);
  void InitUIGenerate(const CString& title, const CString& script);
  // The fixed pages 3 (report period and report type) and 13 (end date and
  // benchmark); any other id gives an empty page. Always true.
  bool InitUiByParamId(uint32_t id);

  // The built-in script of the indicator's parameter structure, one text per
  // line; false, with lines empty, without indicator or script.
  static bool GetUIScript(const IndicatorInfo* indicator, CStringArray& lines);
  // Each control's value text, in page order.
  void GetParamValue(CStringArray& values) const;
  // Each control's "|VARNAME=value", in page order.
  void GetParamValueScript(CString& script) const;

 protected:
  // The band above the sunken line, in window coordinates.
  virtual void _DrawHeader(CDC* dc, const CRect& rect);
  // A control, the strip or the editor changed: copy the page into the set,
  // then tell the parent.
  virtual void _NotifyDataChanged();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  COLORREF m_backColor = RGB(212, 208, 200);
  int32_t m_hMargin = 12;
  int32_t m_vSpacing = 12;
  bool m_showHeader = true;
  bool m_showCondition = true;
  std::unique_ptr<ConditionWnd> m_conditionEditor;
  bool m_showFormat = true;
  std::unique_ptr<FormatSetWnd> m_formatStrip;
  CString m_title;
  int32_t m_headerHeight = 20;
  std::vector<std::unique_ptr<ParamControlBase>> m_controls;  // control i edits value i of the set
  Ind_Param* m_param = nullptr;                               // bound, not owned

 private:
  void RecalcFrame();
  void Layout();
  void Paint();
  void CreateStrips();
  // The bound set's indicator, null without one.
  const IndicatorInfo* BoundIndicator() const;
  bool FormatWanted() const;
  bool ConditionWanted() const;
  // Lengthens the bound set's value list to `count` values with the
  // structure's defaults (empty texts past them).
  void FillMissingValues(int count);
};
