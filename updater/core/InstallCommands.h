#pragma once
// The steps of an installation, each recorded so that it can be undone after
// a failure or at the next start: BACKUP copies an installed file into the
// backup folder, EXTRACT unpacks a downloaded archive over it.
#include <cstdint>
#include <memory>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"
#include "platform/gui/WinDef.h"

namespace Qn::Updater {

class Command {
 public:
  Command(int32_t sequence, int32_t id, CString name, CString source, CString target);
  virtual ~Command() = default;

  // Prepares the target, then runs the step; on an error the user may stop
  // the terminal and try again (the box's default is to give up, so a box
  // no one sees never retries). S_OK, or the error as an HRESULT.
  HRESULT Execute();
  HRESULT Undo();
  // The retry-or-cancel box for the error.
  int AskRetry(uint32_t error);
  void SetOwner(HWND owner) { m_owner = owner; }
  // The installed file's name.
  virtual CString GetDisplayName() const;

  int32_t Sequence() const { return m_sequence; }
  int32_t Id() const { return m_id; }
  const CString& Name() const { return m_name; }
  const CString& Source() const { return m_source; }
  const CString& Target() const { return m_target; }

 protected:
  // 0, or the Win32 (or errno) error.
  virtual uint32_t DoExecute() = 0;
  virtual uint32_t DoUndo() = 0;

 private:
  HRESULT Prepare();
  HRESULT Run(uint32_t (Command::*step)());

  HWND m_owner = nullptr;
  int32_t m_sequence;
  int32_t m_id;
  CString m_name;
  CString m_source;
  CString m_target;
};

class BackupCommand : public Command {
 public:
  BackupCommand(int32_t sequence, int32_t id, CString source, CString target)
      : Command(sequence, id, u"BACKUP", std::move(source), std::move(target)) {}

 protected:
  uint32_t DoExecute() override;
  // A backup that never came (the step was recorded before it ran) leaves
  // nothing to undo; one that cannot be copied back is kept, and the undo
  // fails, so that the state file keeps it.
  uint32_t DoUndo() override;
};

class ExtractCommand : public Command {
 public:
  ExtractCommand(int32_t sequence, int32_t id, CString source, CString target)
      : Command(sequence, id, u"EXTRACT", std::move(source), std::move(target)) {}
  CString GetDisplayName() const override;

 protected:
  uint32_t DoExecute() override;
  uint32_t DoUndo() override;
};

// The command of a recorded name ("BACKUP…", "EXTRACT…", any case); none
// for another.
std::unique_ptr<Command> MakeCommand(int32_t sequence, int32_t id, const CString& name, const CString& source,
                                     const CString& target);

}  // namespace Qn::Updater
