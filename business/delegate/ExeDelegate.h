#pragma once
// The trade delegate dialogs' entry points and the management dialog: a
// list of the registered order-entry programs with their file-type icons,
// buttons to add, delete, rename, launch and make default, and in-place
// renaming of a label. Changes go to the store (QnDelegate) at once; the
// close button saves it. The list shows the store's entries in store order,
// so a list position is a store index.
#include <memory>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CListCtrl.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace Qn::Business {

class ExeDelegate : public DialogWithoutResource {
  DECLARE_DYNAMIC(ExeDelegate)

 public:
  // A painted panel: kind 1 a title bar, kind 2 a help text. The dialog
  // makes two and keeps them hidden.
  class PromptWnd : public CWnd {
   public:
    PromptWnd(const CString& text, int kind) : m_text(text), m_kind(kind) {}
    ~PromptWnd() override;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    void Paint(CDC& dc, const CRect& client);

    CString m_text;
    int m_kind;
  };

  static constexpr UINT kListId = 4097;
  static constexpr UINT kAddId = 4099;
  static constexpr UINT kDeleteId = 4100;
  static constexpr UINT kRenameId = 4101;
  static constexpr UINT kLaunchId = 4102;
  static constexpr UINT kDefaultId = 4103;
  static constexpr UINT kCloseId = 4104;
  static constexpr UINT kTitlePanelId = 4112;
  static constexpr UINT kHelpPanelId = 4114;
  static constexpr UINT kFillMessage = WM_USER + 99;

  // With launchDefault and at least one entry: starts the default entry (a
  // default outside the list goes back to 0 and starts nothing). Otherwise
  // shows the management dialog modally.
  static void ExeDelegateWnd(bool launchDefault, CWnd* parent);
  // The default entry's name; empty without entries or a valid default.
  static CString GetDefaultName();

  ExeDelegate();
  ~ExeDelegate() override;

  // The list's view: icons, small icons, a list, a report.
  void OnStdicon() { SetListStyle(LVS_ICON); }
  void OnSmlicon() { SetListStyle(LVS_SMALLICON); }
  void OnList() { SetListStyle(LVS_LIST); }
  void OnReport() { SetListStyle(LVS_REPORT); }
  void SetListStyle(long mode);

 protected:
  void ResetUserMenuList() { ShowDelegate(); }
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _CreateControls() override;

 private:
  void PlaceControls();
  void ShowDelegate();
  int AddDelegate(int index, CString name, CString path);
  int GetFileIconIndex(CString path, int small);
  int GetCurSel();
  void InitImageList();
  void OnEndLabelEdit(const NMLVDISPINFOW& info);
  void OnCommand(UINT id);
  void OnAdd();
  void OnDelete(int selection);
  void OnRename(int selection);

  std::unique_ptr<CListCtrl> m_list;
  CImageList m_images;  // the system image list, attached, never owned
  int m_smallIcons = 0;
  bool m_labelEditCancelled = false;
  std::unique_ptr<CButton> m_buttons[6];  // add, delete, rename, launch, default, close
  std::unique_ptr<PromptWnd> m_prompts[2];
};

}  // namespace Qn::Business
