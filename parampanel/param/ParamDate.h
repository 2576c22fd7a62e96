#pragma once
// ParamDate (type 201): one calendar date edited with a long-date picker.
// Its value text is the date's yyyymmdd, -10101 for an invalid date. Also
// what the date controls share about their pickers: the range limits and
// Enter pressed inside them.
#include <cstdint>
#include <memory>

#include "parampanel/param/ParamControlBase.h"
#include "platform/base/COleDateTime.h"
#include "platform/mfc/CDateTimeCtrl.h"

// Limits the picker from the earlier to the later of the two dates; true
// when that moved the picker's day to the nearer limit.
bool LimitParamPicker(CDateTimeCtrl& picker, const COleDateTime& a, const COleDateTime& b);
// Enter pressed in the picker or a window inside it moves the focus to the
// owner, and the key goes on as usual. An open calendar first takes its
// day from the key, as losing the focus would close it unchosen; true then:
// the key is spent.
bool FocusOwnerOnPickerEnter(CWnd& owner, CDateTimeCtrl& picker, const MSG* msg);

class ParamDate : public ParamControlBase {
  DECLARE_DYNCREATE(ParamDate)

 public:
  static constexpr UINT kPickerId = 4097;

  // Today from the program's clock.
  ParamDate();
  // The yyyymmdd "VALUE", else today.
  explicit ParamDate(const CString& script);

  int32_t GetDate() const;
  void GetDate(COleDateTime& date) const { date = m_date; }
  void SetDate(int32_t ymd);
  // Nothing for the day already held; otherwise shown in the picker and
  // told to the parent once the window exists.
  void SetDate(const COleDateTime& date);
  // Only once the picker exists: the range is not kept for later. A date
  // outside it moves to the nearer limit with the picker, and the parent is
  // told.
  void SetRange(int32_t a, int32_t b);
  void SetRange(const COleDateTime& a, const COleDateTime& b);

  CString GetControlName() const override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void _Relayout() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void StoreDate(const COleDateTime& date);
  void CreatePicker();

  std::unique_ptr<CDateTimeCtrl> m_picker;
  COleDateTime m_date;
};
