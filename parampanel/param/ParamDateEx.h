#pragma once
// ParamDateEx (type 202): a date preset or a calendar date. Two radio
// buttons switch between a list of presets (small codes: 1 the latest date,
// others up to 13 and negative ones) and a date picker; the value is the
// preset's code or the date's yyyymmdd. "SPECIALTYPE" chooses the presets
// (1 fund dates, 2 disclosure dates, else the general ones) and "USING"
// the allowed codes: with exactly one that the presets hold, the control
// offers only that preset, named on its button, and no list.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "formula/param/ParamWords.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/base/COleDateTime.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"

class ParamDateEx : public ParamControlBase {
  DECLARE_DYNCREATE(ParamDateEx)

 public:
  static constexpr UINT kPresetButtonId = 4097;
  static constexpr UINT kDateButtonId = 4098;
  static constexpr UINT kPresetListId = 4099;
  static constexpr UINT kPickerId = 4100;

  // The value 1, no allowed codes and no presets.
  ParamDateEx();
  // The value is the smallest allowed code, 1 without any.
  explicit ParamDateEx(const std::set<int32_t>& allowed);
  // Reads "SPECIALTYPE", "USING" and the value.
  explicit ParamDateEx(const CString& script);

  int32_t GetDate() const { return m_date; }
  // Nothing for the current value. Values above 13 are dates, the others
  // preset codes; once the window exists they are shown and the parent is
  // told.
  void SetDate(int32_t value);
  // Only once the picker exists, as for ParamDate: a date moves with the
  // picker's day, a preset stays.
  void SetRange(int32_t a, int32_t b);
  void SetRange(const COleDateTime& a, const COleDateTime& b);

  // The designer's "USING" is a bit mask: code i allowed for bit 2^(i-1),
  // for i from 1 to 13.
  void ModifyByScript(const CString& script, bool relayout) override;
  CString GetControlName() const override;
  CSize GetFitSize() const override;
  void ToScriptString(CString& out, bool withValue) const override;
  void ToGenerateScript(CString& out, bool withValue) const override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void StoreDate(int32_t value);
  // The preset of the one allowed code, null unless there is exactly one
  // and the presets hold it.
  const ParamWord* SinglePreset() const;
  void CreateWidgets();
  void UpdateEnabled();
  void OnButtonClicked();

  std::vector<ParamWord> m_presets;
  std::unique_ptr<CButton> m_presetButton;
  std::unique_ptr<CButton> m_dateButton;
  std::unique_ptr<CComboBox> m_presetList;
  std::unique_ptr<CDateTimeCtrl> m_picker;
  int32_t m_date = 1;
  std::set<int32_t> m_using;
};
