#pragma once
// The terminal's single-line edit: buttons drawn inside its frame at the
// right (drop-down, spin, three dots, unit), an optional caption label, the
// text line centred vertically, an input checker, the Ctrl shortcuts also
// where the host would take them, and spin stepping of an integer.
#include <memory>
#include <vector>

#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "widgets/controls/EditChecker.h"

// Private messages of the control.
constexpr UINT WM_EDITEX_INITCTRL = 1133;
constexpr UINT WM_EDITEX_SETNCBTNUP = 1135;
constexpr UINT WM_EDITEX_UNITMENU = 1147;
// Posted to the parent: wParam the button, lParam the control's window.
constexpr UINT WM_EDITEX_NCBUTTONCLICK = 1425;

class EditEx : public CEdit {
  DECLARE_DYNAMIC(EditEx)

 public:
  enum tagEnumNCButtonType { NCBTN_NONE, NCBTN_DROPDOWN, NCBTN_SPIN, NCBTN_3DOTS, NCBTN_UNIT, NCBTN_UNIT_LABEL };
  // Button faces.
  static constexpr int kDown = 1;
  static constexpr int kUp = 2;
  static constexpr int kDots = 5;
  static constexpr int kUnitLabel = 6;
  static constexpr UINT_PTR kSpinDelayTimer = 101;
  static constexpr UINT_PTR kSpinRepeatTimer = 102;

  struct NCButton {
    int kind;
    CRect rect;  // window coordinates
  };

  EditEx();
  ~EditEx() override;

  void SetNCButtonOperator(tagEnumNCButtonType type);
  int GetNCButtonOperator() const { return m_operator; }
  // Answers the previous type and empties the text.
  int SetDataType(int type);
  void SetFont(CFont* font, BOOL redraw = TRUE);
  bool IsReadonly() const;
  void _PostNCSize();
  void _PostNCPaint();
  // The button holding a screen point (client point with the flag); -1.
  int _PtInButton(CPoint point, bool clientCoordinates) const;

  const std::vector<NCButton>& GetButtons() const { return m_buttons; }
  const CRect& GetInsets() const { return m_insets; }
  const CRect& GetButtonStrip() const { return m_strip; }
  EditChecker* GetChecker() const { return m_checker.get(); }

  BOOL PreTranslateMessage(MSG* msg) override;

  // Owners write these before the frame is recalculated.
  CRect m_margins;
  int m_labelPosition = 0;  // 0 none, 1 left, 2 top
  CString m_labelText = u"提示";
  int m_labelAlign = 0;  // 0 left, 1 centred, 2 right
  int m_labelMargin = 3;
  int m_labelWidth = 40;
  int m_spinDelay = 300;
  int m_spinInterval = 80;
  int m_spinMin = -32767;
  int m_spinMax = 32767;
  int m_spinStep = 1;
  bool m_spinWraps = true;

 protected:
  virtual void On_NCButtonDown(int button);
  virtual void On_NCButtonUp(int button);
  virtual void On_NCButtonClick(int button);
  virtual void On_InitData(int) {}
  virtual void _RecalcNCBtnRect(const CRect& strip);

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // One step of the spin in the current direction.
  void SpinStep();

  void _DrawNCButton(CDC* dc, const CRect& rect, int kind, bool pressed, bool enabled);
  void _DrawTriangleButton(int direction, CDC* dc, const CRect& rect, bool pressed, bool enabled);
  void _Draw3DotsButton(CDC* dc, const CRect& rect, bool pressed, bool enabled);
  void _DrawLabelButton(CDC* dc, const CRect& rect, const CString& text, bool enabled);
  void _Draw3DButton(CDC* dc, const CRect& rect, bool pressed);
  void _DrawTriangle(CDC* dc, const CRect& rect, int direction, COLORREF colour);
  void _Draw3Dots(CDC* dc, const CRect& rect, COLORREF colour, int offset);

  COLORREF m_textColor;
  COLORREF m_backColor;
  CBrush m_backBrush;
  CFont m_ownFont;
  CFont* m_font = nullptr;
  int m_operator = NCBTN_NONE;
  int m_stripWidth = 0;
  CRect m_windowRect;
  CRect m_insets;
  CRect m_strip;
  CRect m_frameArea;
  CRect m_labelArea;
  std::vector<NCButton> m_buttons;
  int m_hot = -1;
  int m_pressed = -1;
  bool m_capturing = false;
  bool m_spinEnabled = false;
  bool m_spinUp = true;
  std::unique_ptr<EditChecker> m_checker;

 private:
  void RecalcFrame();
  void OnNcCalcSize(NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  void OnNcLButtonDown(CPoint screen);
  bool OnLButtonDown();
  void OnMouseMove(CPoint client);
  void OnLButtonUp(CPoint client);
  void OnTimer(UINT_PTR id);
  void ShowUnitMenu();
  void PressButton(int button);
};
