#pragma once
// The entry dialog of a trade delegate: a name and a program path, with a
// button that browses for the program. Enter is swallowed anywhere in the
// dialog; OK takes both texts, Cancel and the close box take nothing.
#include "platform/mfc/CButton.h"
#include "platform/mfc/CStatic.h"
#include "widgets/controls/DialogWithoutResource.h"
#include "widgets/controls/EditEx.h"

namespace Qn::Business {

class InputDelegate : public DialogWithoutResource {
  DECLARE_DYNAMIC(InputDelegate)

 public:
  static constexpr UINT kNameEditId = 4097;
  static constexpr UINT kPathEditId = 4098;
  static constexpr UINT kOkId = 4099;
  static constexpr UINT kCancelId = 4100;
  static constexpr UINT kBrowseId = 4101;
  // The browse dialog's choices, in this order.
  static constexpr const char16_t* kProgramFilter =
      u"可执行文件 (*.exe)|*.exe|可执行文件 (*.com)|*.com|批处理文件 (*.bat)|*.bat|"
      u"批处理文件 (*.bat;*.com;*.exe)|*.bat;*.com;*.exe|所有文件 (*.*)|*.*||";

  InputDelegate();
  ~InputDelegate() override;

  CString m_strPath;
  CString m_strName;
  bool m_bAccepted = false;

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _CreateControls() override;

 private:
  void PlaceControls();
  // The chosen program goes into the path edit; its title names an unnamed entry.
  void Browse();

  EditEx m_pathEdit;
  CStatic m_pathLabel;
  EditEx m_nameEdit;
  CStatic m_nameLabel;
  CButton m_browse;
  CButton m_cancel;
  CButton m_ok;
};

}  // namespace Qn::Business
