#pragma once
// The information posts dialog of a fund: a grid of the posts published on
// chosen dates (title, value scores, time, correspondent) over a web view
// of the selected post's page. The NAV chart opens it modally for the dates
// under a post mark. Everything runs on the user-interface thread.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "driver/tables/Table_Display.h"
#include "platform/mfc/CDialog.h"
#include "widgets/grid/GridAdapterTable.h"
#include "widgets/grid/GridWnd.h"

class WebCtrlWithToolbar;

namespace Qn::MarketView {

// Posted to the dialog with wParam = a post id: shows that post's page.
inline constexpr UINT WM_F10_SHOW_POST = 1124;

class DlgF10Info;

// The post grid: a click on any cell selects the whole row and is handled
// as a click on the row.
class F10GridWnd : public GridWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Shows the dialog's display table with the post id column hidden; a click
// on a row asks the dialog to show that row's post.
class F10Adapter : public GridAdapterTable_Display {
 public:
  explicit F10Adapter(DlgF10Info* dialog) : m_dialog(dialog) {}
  ~F10Adapter() override;

  // For a display table: one 60-pixel column per table column, titled by
  // its display title, all visible but the post id. Other tables as the
  // plain table adapter shows them.
  void InitAdapter() override;
  void OnCellClicked(int row, int col) override;
  // Posts WM_F10_SHOW_POST with the row's post id while the dialog is a window.
  void OnRowClicked(int row) override;

 private:
  DlgF10Info* m_dialog;  // not owned; the dialog owns the adapter
};

class DlgF10Info : public CDialog {
 public:
  static constexpr UINT kDialogId = 4000;
  static constexpr UINT kGridId = 4097;
  static constexpr UINT kWebViewId = 4098;
  static constexpr int kGridHeight = 120;
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 600;
  // The table's columns.
  enum Column : uint32_t {
    kPostIdCol = 0,
    kTitleCol,
    kInfoValueCol,
    kInfoValueScoreCol,
    kMarketingValueCol,
    kMarketingValueScoreCol,
    kTimeCol,
    kCorrespondentCol,
    kColumnCount
  };

  explicit DlgF10Info(CWnd* parent = nullptr);
  ~DlgF10Info() override;

  void SetFundId(int32_t fundId) { m_fundId = fundId; }
  // The publication dates (yyyymmdd) whose posts are listed.
  void SetDates(std::vector<int32_t> dates) { m_dates = std::move(dates); }

  const Qn::Core::Table_Display& GetTable() const { return *m_table; }
  F10GridWnd& GetGrid() const { return *m_grid; }
  WebCtrlWithToolbar& GetWebView() const { return *m_webView; }

  // Dialog 4000 as a template: an empty resizable dialog without caption text.
  static std::vector<BYTE> Template();

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateChildren();
  void Layout(int width, int height);
  void ReadPosts();
  void ShowPost(int32_t postId);

  std::vector<BYTE> m_template;  // lives as long as the dialog may run
  int32_t m_fundId = 0;
  std::vector<int32_t> m_dates;
  // Declared so that they go in the order web view, grid, adapter, table.
  std::unique_ptr<Qn::Core::Table_Display> m_table;
  std::unique_ptr<F10Adapter> m_adapter;
  std::unique_ptr<F10GridWnd> m_grid;
  std::unique_ptr<WebCtrlWithToolbar> m_webView;
};

// Runs the dialog modally for the fund and a copy of the dates; returns
// when the user closes it.
void ShowF10InfoDialog(const std::vector<int32_t>& dates, int fundId);

}  // namespace Qn::MarketView
