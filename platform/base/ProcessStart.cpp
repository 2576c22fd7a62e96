/*
 * Starts a program in its own process group without waiting for it, returning posix_spawn's error
 * number, or 0 on success.
 */
#include "platform/base/ProcessStart.h"

#include <spawn.h>
#include <unistd.h>

#include <string>

#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

extern char** environ;

int StartDetachedProcess(const CString& program, const std::vector<CString>& arguments) {
  const std::string path = ToLinuxPath(program.View());
  std::vector<std::string> texts{path};
  for (const CString& argument : arguments)
    texts.push_back(ToUtf8(argument.View()));
  // Pointers are taken only once texts is complete, because growing the vector could move the
  // strings.
  std::vector<char*> argv;
  for (std::string& text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child keeps only descriptors 0 to 2.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means the child's own process id becomes its group.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}
