#pragma once
// What the indicator picker's tests share: a small catalogue of its own (the
// process's dictionary is the demo one, read once), a window that records
// the indicator messages, and clicks on tree items.
//
// The catalogue, in the tree's order (a category's own indicators come
// before its sub-categories):
//   常用 (101 Alpha收益, 102 夏普比率, 103 规模)
//   业绩 (no own indicators)
//     收益 (201 近一月收益, 202 近一年收益)
//     空类 (nothing)
//   风险 (301 最大回撤)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "formula/indicator/IndInfoManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "parampanel/picker/DropTargetInfo.h"
#include "parampanel/picker/IndicatorTreeCtrl.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/Input.h"
#include "services/CalcIndicatorCatalogue.h"
#include "widgets/tests/PumpSupport.h"

namespace pickertest {

inline Qn::Services::CalcIndicatorCatalogue SmallCatalogue() {
  Qn::Services::CalcIndicatorCatalogue catalogue;
  for (const auto& [id, name] : std::vector<std::pair<int32_t, const char*>>{
           {101, "Alpha收益"}, {102, "夏普比率"}, {103, "规模"}, {201, "近一月收益"}, {202, "近一年收益"}, {301, "最大回撤"}}) {
    Qn::Services::CalcIndicator indicator;
    indicator.id = id;
    indicator.name = name;
    catalogue.indicators.push_back(indicator);
  }
  catalogue.categories = {
      {"常用", {101, 102, 103}, {}},
      {"业绩", {}, {{"收益", {201, 202}, {}}, {"空类", {}, {}}}},
      {"风险", {301}, {}},
  };
  return catalogue;
}

// The small catalogue as a dictionary of its own, read from its two files.
class SmallDictionary : public IndInfoManager {
 public:
  static const SmallDictionary& Get() {
    static const SmallDictionary* dictionary = [] {  // lives to the end of the tests, as the process's does
      static TempFolder folder;
      Qn::Services::WriteIndicatorCatalogue(folder.Linux(""), SmallCatalogue());
      return new SmallDictionary(folder.Windows(u"indicator.xml"), folder.Windows(u"type.xml"));
    }();
    return *dictionary;
  }

 private:
  using IndInfoManager::IndInfoManager;
};

inline std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// The owner's notify window: each indicator message with the indicator's id.
class IndicatorRecorder : public CWnd {
 public:
  using Notice = std::tuple<UINT, HWND, int>;  // message, drop window, indicator id (0 for none)
  std::vector<Notice> notices;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INDICATOR_CHOSEN || message == WM_INDICATOR_DROPPED || message == WM_INDICATOR_DROP_END) {
      const auto* info = reinterpret_cast<const IndicatorInfo*>(lParam);
      notices.emplace_back(message, reinterpret_cast<HWND>(wParam), info ? static_cast<int>(info->GetId()) : 0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The item whose text is `text`, searched through the whole tree.
inline HTREEITEM ItemNamed(const CTreeCtrl& tree, const char* text) {
  std::vector<HTREEITEM> stack;
  for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root)) stack.push_back(root);
  while (!stack.empty()) {
    const HTREEITEM item = stack.back();
    stack.pop_back();
    if (Utf8(tree.GetItemText(item)) == text) return item;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
      stack.push_back(child);
  }
  ADD_FAILURE() << "no item " << text;
  return nullptr;
}

inline void ExpandAll(CTreeCtrl& tree) {
  std::vector<HTREEITEM> stack;
  for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root)) stack.push_back(root);
  while (!stack.empty()) {
    const HTREEITEM item = stack.back();
    stack.pop_back();
    tree.Expand(item, TVE_EXPAND);
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
      stack.push_back(child);
  }
}

// A screen point on the item's label, `dx` pixels in from its left end.
inline CPoint OnLabel(const CTreeCtrl& tree, HTREEITEM item, int dx = 4) {
  CRect label;
  tree.GetItemRect(item, &label, TRUE);
  CPoint pt(label.left + dx, label.CenterPoint().y);
  tree.ClientToScreen(&pt);
  return pt;
}

inline CPoint CentreOf(HWND hwnd) {
  CRect rect;
  ::GetWindowRect(hwnd, &rect);
  return rect.CenterPoint();
}

inline void Mouse(UINT message, CPoint pt) {
  ::InjectMouse(message, pt);
  pumptest::Pump();
}

}  // namespace pickertest
