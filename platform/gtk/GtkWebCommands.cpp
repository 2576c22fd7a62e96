#include "platform/gtk/GtkWebCommands.h"

#include <gtk/gtk.h>

#include <memory>

namespace {

// The page saved as one MHTML file where the user chooses.
void SaveWebPageAs(WebKitWebView* view) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      nullptr, GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "page.mht");
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(chooser));
    webkit_web_view_save_to_file(view, file, WEBKIT_SAVE_MODE_MHTML, nullptr, nullptr, nullptr);
    g_object_unref(file);
  }
  g_object_unref(chooser);
}

// The engine's editing command of a command; null for the others.
const char* EditingCommandOf(WebCommand command) {
  switch (command) {
    case WebCommand::Copy: return WEBKIT_EDITING_COMMAND_COPY;
    case WebCommand::Paste: return WEBKIT_EDITING_COMMAND_PASTE;
    case WebCommand::SelectAll: return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    default: return nullptr;
  }
}

}  // namespace

void RunWebCommand(WebKitWebView* view, WebCommand command, const std::string& text) {
  if (const char* editing = EditingCommandOf(command)) {
    webkit_web_view_execute_editing_command(view, editing);
    return;
  }
  switch (command) {
    case WebCommand::Find:
      if (text.empty()) break;  // the engine has no find dialog of its own to open
      webkit_find_controller_search(webkit_web_view_get_find_controller(view), text.c_str(),
                                    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND, G_MAXUINT);
      break;
    case WebCommand::Print: {
      WebKitPrintOperation* print = webkit_print_operation_new(view);
      webkit_print_operation_run_dialog(print, GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
      g_object_unref(print);
      break;
    }
    case WebCommand::SaveAs: SaveWebPageAs(view); break;
    case WebCommand::Back: webkit_web_view_go_back(view); break;
    case WebCommand::Forward: webkit_web_view_go_forward(view); break;
    case WebCommand::Reload: webkit_web_view_reload(view); break;
    case WebCommand::Stop: webkit_web_view_stop_loading(view); break;
    default: break;
  }
}

void AskCanRunWebCommand(WebKitWebView* view, WebCommand command, std::function<void(bool)> done) {
  if (command == WebCommand::Back) return done(webkit_web_view_can_go_back(view));
  if (command == WebCommand::Forward) return done(webkit_web_view_can_go_forward(view));
  const char* editing = EditingCommandOf(command);
  if (!editing) return done(true);
  webkit_web_view_can_execute_editing_command(
      view, editing, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(bool)>> answer(static_cast<std::function<void(bool)>*>(data));
        (*answer)(webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(source), result, nullptr));
      },
      new std::function<void(bool)>(std::move(done)));
}
