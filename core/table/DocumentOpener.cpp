/*
 * Finds and launches the desktop's default application through GIO, and holds the process-wide
 * opener that can be swapped. The mutex covers only the exchange and copying of the function
 * pointers, so a caller that has already fetched an opener keeps it after a replacement.
 */
#include "core/table/DocumentOpener.h"

#include <gio/gio.h>

#include <mutex>

namespace Qn::Core {

namespace {

bool CanOpen(const char* contentType) {
  GAppInfo* app = g_app_info_get_default_for_type(contentType, FALSE);
  if (!app) return false;
  g_object_unref(app);
  return true;
}

OpenResult Open(const std::string& linuxPath, const char* contentType) {
  GAppInfo* app = g_app_info_get_default_for_type(contentType, FALSE);
  if (!app) return OpenResult::NoApplication;
  GFile* file = g_file_new_for_path(linuxPath.c_str());
  // The launch call does not take over the list, so a single node on the stack is enough.
  GList files{file, nullptr, nullptr};
  const gboolean launched = g_app_info_launch(app, &files, nullptr, nullptr);
  g_object_unref(file);
  g_object_unref(app);
  return launched ? OpenResult::Opened : OpenResult::Failed;
}

std::mutex g_lock;
DocumentOpener g_opener = DesktopOpener();

}  // namespace

DocumentOpener DesktopOpener() { return {CanOpen, Open}; }

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
  std::lock_guard<std::mutex> guard(g_lock);
  const DocumentOpener old = g_opener;
  g_opener = opener;
  return old;
}

DocumentOpener CurrentDocumentOpener() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_opener;
}

}  // namespace Qn::Core
