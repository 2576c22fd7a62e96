#pragma once
// SampleCategoryChooser: a window holding a category tree of securities,
// made from the collection trees of the data layer. The multi-selection form
// shows check boxes (a parent's box follows its children) and tells its
// parent of every check change by posting WM_SAMPLE_CHECKED; the plain form
// is a tree to browse, without boxes and without samples.
//
// The tree: one top item per loaded collection, below it the collections of
// its classification subtree, then the child collections among its items;
// every item's data is its collection id. Members are read when samples are
// asked for, one classification tree's sample file at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/mfc/CWnd.h"

class CXHtmlTree;

// Posted to the chooser's parent when a collection's box is checked or
// unchecked: wParam the collection id, lParam the new check value.
inline constexpr UINT WM_SAMPLE_CHECKED = 6685;

class SampleCategoryChooser : public CWnd {
  DECLARE_DYNAMIC(SampleCategoryChooser)

 public:
  // The collections the multi-selection form always shows: all funds, A shares.
  static constexpr int32_t kAllFundsId = 50010112;
  static constexpr int32_t kAllStocksId = 50010032;
  static constexpr UINT kTreeId = 4097;

  explicit SampleCategoryChooser(bool multiSelection);
  ~SampleCategoryChooser() override;

  // Fills the tree again. The multi-selection form takes kAllFundsId and
  // kAllStocksId whatever ids are passed; the plain form the ids passed
  // (an id of no registered collection gives no item). The flags are kept
  // for GetLoadFlags and change nothing else. Nothing while the tree window
  // does not exist or there is no collection manager.
  void Load(DWORD flags, int collectionId1, int collectionId2);
  DWORD GetLoadFlags() const { return m_flags; }

  // Multi-selection form: `ids` is emptied and receives the security ids of
  // the checked collections, each once, in tree order (a collection's own
  // members in item order, nested collections where their ids stand).
  // Plain form: `ids` is not touched. The two are one operation.
  void GetCurrentSamples(std::vector<int>& ids);
  void GetCurrentBlock(std::vector<int>& ids) { GetCurrentSamples(ids); }

  bool IsMultiSelection() const { return m_multi; }
  // The tree; its window exists from creation on.
  CXHtmlTree& Tree() { return *m_tree; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateTree();
  void OnCheckChanged(WPARAM wParam, LPARAM lParam);

  bool m_multi;
  DWORD m_flags = 0;
  std::unique_ptr<CXHtmlTree> m_tree;
};
