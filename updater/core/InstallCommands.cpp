/*
 * Carries out and reverses single installation steps. Execute prepares the target, checks the
 * source and passes DoExecute to Run; Undo passes DoUndo to Run directly. Run repeats the step as
 * long as it fails and the user asks for another try. MakeCommand turns a recorded line back into
 * the command that can undo it.
 */
#include "updater/core/InstallCommands.h"

#include <algorithm>
#include <filesystem>

#include "app/common/ErrorText.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Window.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/UnzipArchive.h"

namespace Qn::Updater {

Command::Command(int32_t sequence, int32_t id, CString name, CString source, CString target)
    : m_sequence(sequence), m_id(id), m_name(std::move(name)), m_source(std::move(source)), m_target(std::move(target)) {}

CString Command::GetDisplayName() const { return FileNamePart(m_source); }

HRESULT Command::Prepare() {
  std::error_code error;
  // The call returns true only when it created a folder, so the hook is not told of a folder that
  // already existed.
  if (std::filesystem::create_directories(std::filesystem::path(ToLinuxPath(m_target.View())).parent_path(), error))
    FileOperationDone();
  if (error)
    return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  // An existing target may be read-only, which would get in the way of replacing it.
  return FileExists(m_target) ? MakeFileWritable(m_target) : S_OK;
}

int Command::AskRetry(uint32_t error) {
  const CString caption = m_owner ? GetWindowTextString(m_owner) : CString();
  return MessageBox(m_owner,
                    FormatString(u"错误：%s\r\n当前操作：%s\r\n目标文件：%s", App::GetErrorText(error).GetString(),
                                 m_name.GetString(), m_target.GetString()),
                    caption.Left(259), MB_RETRYCANCEL | MB_ICONERROR | MB_DEFBUTTON2);
}

// Takes the step as a member pointer so that execution and undo share one retry loop. Any answer
// but retry returns the last error.
HRESULT Command::Run(uint32_t (Command::*step)()) {
  for (uint32_t error = (this->*step)(); error != 0; error = (this->*step)()) {
    if (AskRetry(error) != IDRETRY)
      return HRESULT_FROM_WIN32(error);
    // The main program may be holding the file, so it is ended before the next try. Not finding it
    // running is fine; failing to end it is only logged and the step is tried anyway.
    if (const uint32_t ended = FindOrTerminateProcess(MainProgram(), true); ended != 0 && ended != ERROR_FILE_NOT_FOUND)
      App::Logger::GetInstance()->Warning(u"未能终止进程（%s），%s（0x%8.8x）", MainProgram().GetString(),
                                          App::GetErrorText(ended).GetString(),
                                          static_cast<uint32_t>(HRESULT_FROM_WIN32(ended)));
  }
  return S_OK;
}

HRESULT Command::Execute() {
  if (const HRESULT prepared = Prepare(); FAILED(prepared))
    return prepared;
  if (!FileExists(m_source))
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  return Run(&Command::DoExecute);
}

// Prepare and the source check are left out because an undo works on the files in the other
// direction, and a missing backup is for DoUndo to judge.
HRESULT Command::Undo() { return Run(&Command::DoUndo); }

uint32_t BackupCommand::DoExecute() { return CopyWhole(Source(), Target()); }

uint32_t BackupCommand::DoUndo() {
  if (!FileExists(Target()))
    return 0;
  // The copy runs backwards here, from the backup to the installed file.
  if (const uint32_t error = CopyWhole(Target(), Source()); error != 0) {
    App::Logger::GetInstance()->Warning(u"拷贝:%s %s,%s.", Target().GetString(), Source().GetString(),
                                        App::GetErrorText(error).GetString());
    return error;
  }
  std::error_code removed;
  // The old file is back already, so a backup that cannot be removed does not fail the undo.
  std::filesystem::remove(ToLinuxPath(Target().View()), removed);
  FileOperationDone();
  return 0;
}

// The source of this step is the archive, so the installed file's name comes from the target.
CString ExtractCommand::GetDisplayName() const { return FileNamePart(Target()); }

uint32_t ExtractCommand::DoExecute() {
  return UnzipArchive(Source(), FolderOf(Target())) ? 0 : ERROR_BAD_FORMAT;
}

// A failed deletion is logged but still counts as undone, so the restore goes on to the backup
// step below it, which replaces the file.
uint32_t ExtractCommand::DoUndo() {
  std::error_code error;
  std::filesystem::remove(ToLinuxPath(Target().View()), error);
  FileOperationDone();
  if (error)
    App::Logger::GetInstance()->Warning(u"删除:%s,%s.", Target().GetString(), FromUtf8(error.message()).GetString());
  return 0;
}

std::unique_ptr<Command> MakeCommand(int32_t sequence, int32_t id, const CString& name, const CString& source,
                                     const CString& target) {
  // Only the beginning of the name counts: "Backup2" also gives a BackupCommand.
  CString upper = name;
  upper.MakeUpper();
  if (upper.Left(6) == u"BACKUP")
    return std::make_unique<BackupCommand>(sequence, id, source, target);
  if (upper.Left(7) == u"EXTRACT")
    return std::make_unique<ExtractCommand>(sequence, id, source, target);
  return nullptr;
}

}  // namespace Qn::Updater
