#pragma once
// ParamReportBase: what the two report-period controls share. Their value,
// the report code, is either a relative period (1 最新一期 to 8 去年三季) or
// year × 100 + t, t a period code of the year (2023 and 年报 give 202309).
// Row 1 chooses the relative period: one radio button captioned with the
// only period offered, or an uncaptioned one with a list of the relative
// periods. Row 2 chooses the fixed period: a radio button, the year list and
// the period list. Only the checked row's lists are enabled.
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "formula/param/ParamWords.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"

class ParamReportBase : public ParamControlBase {
  DECLARE_DYNAMIC(ParamReportBase)

 public:
  static constexpr UINT kRelativeId = 4097;
  static constexpr UINT kFixedId = 4098;
  static constexpr UINT kRelativeListId = 4099;
  static constexpr UINT kYearListId = 4100;
  static constexpr UINT kPeriodListId = 4101;

  // Ignores codes of 0 or less and the current code. Any other code is
  // stored; as a window the widgets show it when it is a relative period or
  // a year from 1971 to 2099 with a period code from 1 to 9, and the parent
  // hears of the change.
  void SetReport(int32_t report);
  int32_t GetReport() const { return m_report; }
  const std::set<int32_t>& GetUsing() const { return m_using; }

  // A "VALUE" given becomes the report code (the widgets follow at the next
  // creation).
  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  // Behind the base's keys "|USING=" and every code in use as "%d,"
  // (nothing when none is).
  void ToScriptString(CString& out, bool withValue) const override;

 protected:
  // Prompt "报告期:", report code 1, no codes in use, the base periods.
  ParamReportBase();
  // Also reads the code list "USING" and the report code in "VALUE" (by
  // default the smallest code in use, or 1).
  explicit ParamReportBase(const CString& script);

  // The relative period that row 1 offers alone as its button's caption;
  // 0 when row 1 offers the list instead.
  virtual int32_t _SingleRelativeCode() const = 0;
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void StoreReport(int32_t report);
  // The smallest code in use, or 1 when none is.
  int32_t FirstCodeInUse() const;
  void SetPeriods(std::span<const ParamWord> periods) { m_periods.assign(periods.begin(), periods.end()); }
  // The entries of the table whose codes are in use, in table order; the
  // whole table when no code is.
  std::vector<ParamWord> WordsInUse(std::span<const ParamWord> table) const;

  std::set<int32_t> m_using;
  int32_t m_report = 1;
  std::vector<ParamWord> m_periods;  // what the period list offers

 private:
  void CreateWidgets();
  void ShowReport();
  void ChangeEnable();
  void OnCommand(UINT id, WORD code);
  // The code of the relative row: its single period, else the list's
  // selected entry or its first; 0 for an empty list.
  int32_t RelativeReport() const;

  CButton m_relative;
  CButton m_fixed;
  CComboBox m_relativeList;  // only without a single relative period
  CComboBox m_years;
  CComboBox m_periodList;
};
