#pragma once
// CalcProgressWnd: the thin progress strip with a "取消" button that the
// screening module puts in its status bar and hands, as its
// ProgressInterface, to the long calculations. Without a range it shows the
// prompt and, when asked, the elapsed time; with a range, the prompt under an
// inverted bar. A cancel is posted to the parent as WM_CALC_CANCEL. Each move
// of the position lets the thread's pending messages through, so that the
// strip repaints and its button works while the calculation runs.
#include <memory>

#include "formula/calc/ProgressInterface.h"
#include "platform/mfc/CButton.h"

// Posted to the strip's parent when 取消 is pressed during a progress:
// wParam the current position, lParam the strip's window handle.
constexpr UINT WM_CALC_CANCEL = 1183;

class CalcProgressWnd : public CWnd, public ProgressInterface {
  DECLARE_DYNAMIC(CalcProgressWnd)

 public:
  static constexpr UINT kCancelButtonId = 4097;
  static constexpr UINT_PTR kRefreshTimer = 100;

  // Creates no window: the owner creates the strip as a child of its own
  // window, and the strip then creates its button.
  CalcProgressWnd();
  ~CalcProgressWnd() override;

  // Without a range (no bar); stops a running progress first.
  void StartProgress(const CString& prompt, bool cancelValid, bool showTimer) override;
  // With a range; a lower bound not below the upper one changes nothing.
  void StartProgress(int lower, int upper, const CString& prompt, bool cancelValid) override;
  void SetPrompt(const CString& prompt) override;
  void SetCurPos(int pos, const CString& prompt) override;
  // Clamped into the range; then the thread's pending messages go through.
  void SetCurPos(int pos) override;
  // A step of 0 only sets the prompt.
  void StepProgress(int step, const CString& prompt) override;
  // A step of 0 does nothing.
  void StepProgress(int step) override;
  void StopProgress(const CString& prompt) override;
  bool IsCancel() const override { return m_inProgress && m_cancelRequested; }

  int GetRangeLower() const { return m_lower; }
  int GetRangeUpper() const { return m_upper; }
  int GetCurPos() const { return m_pos; }
  CString GetPrompt() const { return m_prompt; }
  bool InProgressing() const { return m_inProgress; }
  // True: no bar (a progress without a range).
  bool GetRangeMode() const { return m_rangeMode; }
  bool GetShowTimer() const { return m_showTimer; }
  bool GetShowPrompt() const { return m_showPrompt; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  COLORREF GetBarColor() const { return m_barColor; }
  COLORREF GetPromptColor() const { return m_promptColor; }
  // Milliseconds of the running progress, or of the last one once stopped;
  // 0 before the first.
  DWORD GetTimerCount() const;

  // Each stores a changed value and refreshes the strip. The show-prompt flag
  // and the bar colour are kept for the owner; the strip always shows its
  // prompt and inverts its bar.
  void SetCancelValid(bool valid);
  void SetRangeMode(bool rangeMode);
  void SetShowTimer(bool show);
  void SetShowPrompt(bool show);
  void SetBackgroundColor(COLORREF color);
  void SetBarColor(COLORREF color);
  void SetPromptColor(COLORREF color);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  template <typename T>
  void Change(T& field, T value);
  // Enables the button for a cancellable progress and repaints the strip.
  void Refresh();
  LRESULT OnCreateStrip(WPARAM wParam, LPARAM lParam);
  void PlaceStrip();
  void Paint();
  void DrawContent(CDC& dc, const CRect& inner);
  void OnCancelCommand(WPARAM wParam);

  int m_lower = 0;
  int m_upper = 0;
  int m_pos = 0;
  CString m_prompt;
  bool m_rangeMode = false;
  bool m_cancelValid = true;
  bool m_cancelRequested = false;
  bool m_showTimer = false;
  bool m_showPrompt = true;
  std::unique_ptr<CButton> m_cancelButton;
  COLORREF m_backgroundColor = RGB(212, 208, 200);
  COLORREF m_barColor = RGB(0, 0, 0);
  COLORREF m_promptColor;
  bool m_inProgress = false;
  DWORD m_startTick = 0;
  DWORD m_stopTick = 0;
  CRect m_strip;  // the framed strip, client coordinates
};
