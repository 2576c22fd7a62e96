#include "platform/gtk/GtkFileDialog.h"

#include <gtk/gtk.h>

#include <cctype>
#include <string>

#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gui/FileDialog.h"

namespace {

// "*.exe" as "*.[eE][xX][eE]".
std::string CaseBlindPattern(const std::string& pattern) {
  std::string blind;
  for (const char c : pattern) {
    if (std::isalpha(static_cast<unsigned char>(c)))
      blind += std::string("[") + static_cast<char>(std::tolower(c)) + static_cast<char>(std::toupper(c)) + "]";
    else
      blind += c;
  }
  return blind;
}

// Runs the chooser on the GTK thread; the caller's thread handles its messages meanwhile.
bool AskChooser(const FileDialogRequest& request, CString& path) {
  bool chosen = false;
  std::string picked;
  CallOnGtkModally([&] {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        request.save ? "保存" : "打开", nullptr,
        request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        request.save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (!request.initialDir.IsEmpty())
      gtk_file_chooser_set_current_folder(chooser, ToLinuxPath(request.initialDir.Str()).c_str());
    if (request.save && !request.fileName.IsEmpty()) {
      std::string name = ToUtf8(request.fileName.Str());
      if (!request.defaultExt.IsEmpty() && name.find('.') == std::string::npos)
        name += "." + ToUtf8(request.defaultExt.Str());
      gtk_file_chooser_set_current_name(chooser, name.c_str());
    }
    for (const FileFilter& entry : ParseFileFilter(request.filter)) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, ToUtf8(entry.name.Str()).c_str());
      // The patterns of Windows programs name extensions in any case.
      for (const CString& pattern : entry.patterns)
        gtk_file_filter_add_pattern(filter, CaseBlindPattern(ToUtf8(pattern.Str())).c_str());
      gtk_file_chooser_add_filter(chooser, filter);
    }
    // CFileDialog asks about replacing a file itself.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    if (RunDialogModally(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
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

void InstallGtkFileDialog() { SetBackendFileDialog(AskChooser); }
