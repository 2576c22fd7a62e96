#pragma once
// IndicatorTreeCtrl: the indicator catalogue as a tree, from which the user
// takes indicators into a calculation window. Categories (image 1, selected
// image 0) carry their IndNode, indicators (image 2) their IndicatorInfo as
// item data. Ctrl-clicks build a multi-selection beside the tree's own caret
// item; a double-click or Enter adds the selection to the first drop window,
// a drag drops it (or a category's own indicators) onto the drop window
// under the mouse. The tree changes nothing itself: it tells the drop
// target's notify window, synchronously, by WM_INDICATOR_CHOSEN, or by a run
// of WM_INDICATOR_DROPPED closed by WM_INDICATOR_DROP_END. During a drag it
// sends WM_GRID_DROP_HITTEST (wParam 1, lParam the screen point) to each drop
// window under the mouse, and a keyboard hook keeps Alt+Tab, Alt+Esc,
// Ctrl+Esc and the Windows keys from our windows until the drag ends, the
// tree loses the mouse capture or a tree window goes.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/mfc/CGdiObject.h"
#include "parampanel/picker/PickerTreeCtrl.h"
#include "widgets/controls/DragImageWnd.h"

class DropTargetInfo;
class IndInfoManager;
class IndicatorInfo;

class IndicatorTreeCtrl : public PickerTreeCtrl {
  DECLARE_DYNAMIC(IndicatorTreeCtrl)

 public:
  static constexpr int kCategoryImage = 1;
  static constexpr int kCategorySelectedImage = 0;
  static constexpr int kIndicatorImage = 2;
  // A press turns into a drag once the mouse is more than this many pixels away in x or y.
  static constexpr int kDragThreshold = 5;

  // The translucent pop-up that follows the mouse during a drag: "添加指标(n)"
  // over the dragged item's picture and text, 164 x 44 pixels.
  class DragWnd : public DragImageWnd {
   public:
    static constexpr BYTE kStartAlpha = 200;

    // Nothing unless the tree's window and this window exist. `label` is the
    // dragged item's label rectangle widened over its icon, in tree client
    // coordinates; the window lies over it from 20 pixels above.
    void Start(IndicatorTreeCtrl* tree, HTREEITEM item, const CRect& label, CPoint point);
    // Follows a tree client point and repaints at once.
    void Move(CPoint point);
    void End() { EndDrag(); }
    HTREEITEM GetItem() const { return m_item; }
    // "添加指标(n)": n the selection's size for an indicator, the own
    // indicators' count for a category.
    CString Caption() const;

   protected:
    // The window draws its own picture; nothing is copied from the screen.
    void TakePicture(CWnd*, const CRect&) override {}
    void PaintPicture(CDC* dc, const CRect& client) override;

   private:
    IndicatorTreeCtrl* m_tree = nullptr;
    HTREEITEM m_item = nullptr;
  };

  // Makes the font, the image list and the drag window object; no window.
  IndicatorTreeCtrl();
  ~IndicatorTreeCtrl() override;

  // Null clears it. The target must outlive its use by the tree.
  void SetDropTarget(DropTargetInfo* target) { m_dropTarget = target; }
  DropTargetInfo* GetDropTarget() const { return m_dropTarget; }
  // Inserts the dictionary's categories and indicators and files each
  // indicator's item by id (IndInfoManager::ToTreeCtrl).
  void Fill(const IndInfoManager& manager);
  // The item of an indicator id; null without a window or for an id not filed.
  HTREEITEM FindNode(int id) const;
  // The multi-selection in list order, or, without one, the caret item when
  // it is an indicator (else nothing).
  void _GetSelectedItems(std::vector<HTREEITEM>& items) const;
  // add: Ctrl-click semantics (toggle in the multi-selection); otherwise a
  // plain selection of the item alone. Nothing for a null item.
  void _SelectItem(HTREEITEM item, bool add);
  bool IsIndicatorItem(HTREEITEM item) const;
  bool IsDragging() const { return m_dragState == kDragging; }

  // The tree's own font ("宋体", height -12), the one WM_GETFONT answers.
  CFont& TreeFont() { return m_font; }

 protected:
  enum DragState { kIdle = 0, kPressed = 1, kDragging = 2 };

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnNMDblclk(NMHDR* header, LRESULT* result);
  void OnTvnSelchanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  // Double-click and Enter: the selection to the first drop window.
  void AddSelection();
  // Button-down on a label; false leaves the message to the tree.
  bool OnLabelPress(WPARAM keys, CPoint point);
  void OnNavigationKey();
  // IndicatorTreeDrag.cpp
  // A move while pressed or dragging; false leaves it to the tree.
  bool OnDragMove(CPoint point);
  void OnDrop(CPoint point);
  // Back to idle with the drag window ended and the hook removed (a lost
  // capture or the window going).
  void AbandonDrag();
  // IndicatorTreeHook.cpp: one hook for every tree, installed while a drag runs.
  static void InstallKeyboardHook();
  static void RemoveKeyboardHook();
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);

  // Fields in the order the picker describes them.
  std::map<uint32_t, HTREEITEM> m_idMap;
  CFont m_font;
  HTREEITEM m_pressItem = nullptr;
  int m_dragState = kIdle;
  CPoint m_pressPoint{-1, -1};
  DragWnd m_dragWnd;
  DropTargetInfo* m_dropTarget = nullptr;  // not owned
  std::vector<HTREEITEM> m_selection;

 private:
  IndicatorInfo* InfoOf(HTREEITEM item) const;
  std::vector<IndicatorInfo*> InfosOf(const std::vector<HTREEITEM>& items) const;
  // A run of WM_INDICATOR_DROPPED closed by WM_INDICATOR_DROP_END. The
  // indicators are taken beforehand: the notify window may change the tree.
  static void SendRun(HWND notify, HWND dropWnd, const std::vector<IndicatorInfo*>& run);
};
