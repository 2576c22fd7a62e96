#pragma once
// ParamDateReport (type 501): an end date given as the latest date (values
// below 100, 1 by default), as a report period (year × 100 + period code,
// chosen in a year list and a period list) or as a calendar date
// (yyyymmdd). Three radio buttons choose the way. "SINGLEPERIOD" offers
// the single quarters instead of the cumulative reports.
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/param/ParamWords.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"

class ParamDateReport : public ParamControlBase {
  DECLARE_DYNCREATE(ParamDateReport)

 public:
  static constexpr UINT kLatestButtonId = 4097;
  static constexpr UINT kReportButtonId = 4098;
  static constexpr UINT kDateButtonId = 4099;
  static constexpr UINT kYearListId = 4100;
  static constexpr UINT kPeriodListId = 4101;
  static constexpr UINT kPickerId = 4102;

  // The latest date and the cumulative reports.
  ParamDateReport();
  // Reads "SINGLEPERIOD" and the value.
  explicit ParamDateReport(const CString& script);

  int32_t GetReport() const { return m_report; }
  // Nothing for 0, negative numbers and the current value. Values above
  // 250098 are dates; once the window exists the value is shown and the
  // parent told.
  void SetReport(int32_t value);

  // A new "SINGLEPERIOD" replaces the periods; a period list already made
  // keeps its items.
  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void StoreReport(int32_t value);
  void SetSinglePeriod(bool singlePeriod);
  void CreateWidgets();
  void UpdateEnabled();
  void OnButtonClicked();

  std::unique_ptr<CButton> m_latestButton;
  std::unique_ptr<CButton> m_reportButton;
  std::unique_ptr<CButton> m_dateButton;
  std::unique_ptr<CComboBox> m_yearList;
  std::unique_ptr<CComboBox> m_periodList;
  std::unique_ptr<CDateTimeCtrl> m_picker;
  int32_t m_report = 1;
  bool m_singlePeriod = false;
  std::vector<ParamWord> m_periods;
};
