#include "platform/gtk/GtkMessageBox.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gtk/GtkWebView.h"
#include "platform/gtk/GtkX11.h"
#include "platform/gui/MessageBox.h"

namespace {

// Y and N answer without Alt, as in the boxes of Windows.
const char* ButtonLabel(int answer) {
  switch (answer) {
    case IDCANCEL: return "取消";
    case IDABORT: return "中止";
    case IDRETRY: return "重试";
    case IDIGNORE: return "忽略";
    case IDTRYAGAIN: return "重试(_T)";
    case IDCONTINUE: return "继续(_C)";
    case IDYES: return "是(_Y)";
    case IDNO: return "否(_N)";
    default: return "确定";
  }
}

const char* IconName(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return "dialog-error";
    case MB_ICONQUESTION: return "dialog-question";
    case MB_ICONEXCLAMATION: return "dialog-warning";
    case MB_ICONASTERISK: return "dialog-information";
    default: return nullptr;
  }
}

std::string ShownText(const CString& text) {
  std::string utf8 = ToUtf8(text.GetString());
  std::string shown;
  for (const char c : utf8)
    if (c != '\r') shown += c;
  return shown;
}

// Runs the dialog on the GTK thread; the caller's thread handles its messages meanwhile. The
// toolkit's modal grab keeps the input from the program's other windows.
int AskBox(HWND owner, const CString& text, const CString& caption, UINT type) {
  int answer = MessageBoxCloseAnswer(type);
  CallOnGtkModally([&] {
    GtkWidget* dialog = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, ToUtf8(caption.GetString()).c_str());
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_mnemonic_modifier(window, static_cast<GdkModifierType>(0));
    if (GtkWidget* parent = owner ? ToolkitWindowOf(owner) : nullptr) {
      gtk_window_set_transient_for(window, GTK_WINDOW(parent));
      gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
      gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (const char* icon = IconName(type))
      gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG), FALSE, FALSE, 0);
    GtkWidget* label = gtk_label_new(ShownText(text).c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row, TRUE, TRUE, 0);
    gtk_widget_show_all(row);

    const int defaultAnswer = MessageBoxDefaultButton(type);
    for (const int button : MessageBoxButtons(type)) {
      GtkWidget* shown = gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonLabel(button), button);
      if (button == defaultAnswer) gtk_widget_grab_focus(shown);
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultAnswer);
    // Shown with the keyboard's focus, asked for once it is shown: without a
    // window manager no one else gives it.
    gtk_widget_show(dialog);
    gtk_window_present_with_time(window, FocusRequestTime(window));
    // Escape, the desktop's close and a quit request come as a response of no button.
    const int response = RunDialogModally(GTK_DIALOG(dialog));
    if (response > 0) answer = response;
    gtk_widget_destroy(dialog);
  });
  return answer;
}

}  // namespace

void InstallGtkMessageBox() { SetBackendMessageBox(AskBox); }
