#pragma once
// ConditionWnd: the condition strip of a parameter page. It shows the
// comparison of one parameter set: a list of the operators the indicator
// allows, one value field (two for 介于: number edits, or date pickers for a
// date indicator) and a magnitude list for real values. Its result is its
// comparison word (operator low, magnitude code high) and its limit text,
// which the page copies into the set; only a change of operator is written
// into the set at once. After each change by the user it tells its parent
// WM_PARAM_DATA_CHANGED (wParam 4, lParam 0).
#include <cstdint>
#include <memory>

#include "parampanel/param/NumberEdit.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CWnd.h"

class Ind_Param;

class ConditionWnd : public CWnd {
  DECLARE_DYNAMIC(ConditionWnd)

 public:
  static constexpr UINT kOperatorListId = 4097;
  static constexpr UINT kValueEditId = 4098;
  static constexpr UINT kDatePickerId = 4099;
  static constexpr UINT kMagnitudeListId = 4100;
  static constexpr UINT kSecondValueEditId = 4258;
  static constexpr UINT kSecondDatePickerId = 4259;
  // The wParam of its change notices.
  static constexpr WPARAM kChangeCode = 4;

  // Makes the control objects; the owner creates the window.
  ConditionWnd();
  ~ConditionWnd() override;

  // Shows the set's comparison (the set stays the caller's); a null set or
  // one without indicator leaves the controls empty.
  void SetParam(Ind_Param* param);
  // Empties both lists, shows the value edit and hides the date pickers
  // and the second value edit; only once the lists exist.
  void ResetControls();

  // The operator shown (low 16 bits) and the magnitude code (high 16 bits).
  int32_t GetCompWord() const { return m_compWord; }
  // The value as edited; the two values of 介于 joined by ",".
  CString GetLimitText() const { return m_limitText; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void Layout();
  void Paint();
  // The controls for the set's indicator; answers the value as shown.
  CString ShowValue(int dataType, int op, int unit, const CString& value);
  CString ShowDates(int op, const CString& value);
  CString ShowNumbers(int32_t kind, int op, const CString& value);
  void FillMagnitudes(bool showsUnits, int op, int unit);
  // A set with an indicator is shown: the lists' choices apply to it.
  bool ShowsParam() const;
  int SelectedOperator() const;
  void PostChange();

  void OnValueChange();
  void OnSecondValueChange();
  void OnOperatorChange();
  void OnMagnitudeChange();
  void OnDateChange(NMHDR*, LRESULT*);
  void OnSecondDateChange(NMHDR*, LRESULT*);

  CString m_title = u"选股条件";
  CString m_dataUnit;
  Ind_Param* m_param = nullptr;
  int32_t m_compWord = 0;
  CString m_limitText;
  std::unique_ptr<CComboBox> m_operatorList;
  std::unique_ptr<NumberEdit> m_valueEdit;
  std::unique_ptr<NumberEdit> m_secondValueEdit;
  std::unique_ptr<CComboBox> m_magnitudeList;
  std::unique_ptr<CDateTimeCtrl> m_datePicker;
  std::unique_ptr<CDateTimeCtrl> m_secondDatePicker;
  COLORREF m_backColor = RGB(212, 208, 200);
  bool m_refreshing = false;

  DECLARE_MESSAGE_MAP()
};
