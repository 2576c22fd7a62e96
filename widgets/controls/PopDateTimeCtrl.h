#pragma once
// A time spinner dropped down at a screen point for one time of day (hhmm).
// Enter chooses: the owner gets PopPicker::kAnswerMessage (1051) with
// wParam 1 and the time in lParam. Escape or activating another window
// hides it, keeping the spinner's time for the next PopWindow, and tells
// the owner nothing.
#include <memory>

#include "platform/mfc/CDateTimeCtrl.h"
#include "widgets/controls/PopPicker.h"

class PopDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(PopDateTimeCtrl)

 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 20;

  PopDateTimeCtrl();
  ~PopDateTimeCtrl() override;

  int GetTime() const { return m_time; }
  // Stores the time and, when the spinner exists, shows it there with
  // today's date; answers the previous value. Callers pass hours 0 to 23
  // and minutes 0 to 59; a spinner refuses other times and keeps its own.
  int SetTime(int time);
  void PopWindow(CPoint point, CWnd* owner) { PopWindow(point, GetTime(), owner); }
  // Shows the spinner at the point, moved inside the owner's top-level
  // window horizontally only.
  void PopWindow(CPoint point, int time, CWnd* owner);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_time;
  std::unique_ptr<CDateTimeCtrl> m_picker;
  CWnd* m_owner = nullptr;  // not owned

 private:
  bool ReadPicker(int& time) const;
  bool OnKey(UINT vk);
};
