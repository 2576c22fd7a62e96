#include "platform/gtk/GtkFileDialog.h"

#include <gtk/gtk.h>

#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gui/FileDialog.h"

namespace {

// Runs the chooser on the GTK thread; the caller's thread waits for it.
bool AskChooser(const FileDialogRequest& request, CString& path) {
  bool chosen = false;
  std::string picked;
  CallOnGtk([&] {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.save ? "保存" : "打开", nullptr,
        request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        request.save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (request.save && !request.fileName.IsEmpty()) {
      std::string name = ToUtf8(request.fileName.Str());
      if (!request.defaultExt.IsEmpty() && name.find('.') == std::string::npos)
        name += "." + ToUtf8(request.defaultExt.Str());
      gtk_file_chooser_set_current_name(chooser, name.c_str());
    }
    // CFileDialog asks about replacing a file itself.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
      if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
        picked = file;
        chosen = true;
        g_free(file);
      }
    }
    gtk_widget_destroy(dialog);
  });
  if (chosen) path = FromUtf8(picked);
  return chosen;
}

}  // namespace

void InstallGtkFileDialog() { SetFileDialogHook(AskChooser); }
