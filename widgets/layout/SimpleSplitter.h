#pragma once
// CSimpleSplitter: a light splitter laying a fixed number of panes out in one
// row (orientation 1) or one column, separated by equal bars. Pane sizes are
// fractions of 32768 of the length left for the panes, so a resize keeps the
// proportions; every pane keeps a minimum where the length allows, and the
// user drags a bar with an inverted tracker. It does not own the pane windows.
// Pane indexes outside 0..N-1 name nothing: setters ignore them and getters
// answer null or an empty rectangle.
#include <vector>

#include "platform/mfc/CWnd.h"

class CSimpleSplitter : public CWnd {
  DECLARE_DYNAMIC(CSimpleSplitter)

 public:
  static constexpr int kWhole = 32768;
  static constexpr UINT kFirstPaneId = 59648;  // AFX_IDW_PANE_FIRST

  // A negative pane count counts as none.
  CSimpleSplitter(int nPanes, unsigned orientation, int minPaneSize, int barWidth);
  ~CSimpleSplitter() override;

  BOOL Create(CWnd* parent, UINT id);
  BOOL CreatePane(int index, CWnd* pane, DWORD style, DWORD exStyle, LPCWSTR className);
  void SetPane(int index, CWnd* pane);
  CWnd* GetPane(int index) const;
  int GetPaneCount() const { return m_count; }
  virtual void SetActivePane(int index);
  // The pane holding the focus and its index; null when no pane has it.
  CWnd* GetActivePane(int* index) const;
  // N relative sizes in any unit; a sum of 0 changes nothing.
  void SetPaneSizes(const int* sizes);
  void GetPaneRect(int index, CRect& rect) const;
  void GetBarRect(int index, CRect& rect) const { GetPaneRect(index, rect); }

 protected:
  void RecalcLayout();
  void ResizePanes();
  void InvertTracker();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::vector<int> m_fractions;
  std::vector<int> m_positions;

 private:
  bool Valid(int index) const { return index >= 0 && index < m_count; }
  bool Horizontal() const { return m_orientation == 1; }
  // The length left for the panes, never below 0.
  int Available() const;
  int Rounded(int fraction, int available) const;
  void OnPaint();
  void OnLButtonDown(int at);
  void OnMouseMove(int at);
  void OnLButtonUp();

  int m_count;
  unsigned m_orientation;
  int m_minPane;
  int m_barWidth;
  int m_tracked = 0;
  int m_trackerPos = 0;
  int m_trackerLength = 0;
  int m_pressOffset = 0;
  std::vector<CWnd*> m_panes;
};
