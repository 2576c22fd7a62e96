#pragma once
// How the long calculations of this library report progress and learn of a
// cancel. The progress window of the parameter controls implements it; a
// caller without a window passes the base object, on which every call does
// nothing and nothing is ever cancelled.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class ProgressInterface {
 public:
  // Without a range: only the prompt and, with showTimer, the elapsed time.
  virtual void StartProgress(const CString& prompt, bool cancelValid, bool showTimer) {}
  // The position starts at lower; an implementation may ignore a start whose
  // lower is not below upper.
  virtual void StartProgress(int lower, int upper, const CString& prompt, bool cancelValid) {}
  virtual void SetPrompt(const CString& prompt) {}
  // The prompt first, then the position.
  virtual void SetCurPos(int pos, const CString& prompt) {}
  virtual void SetCurPos(int pos) {}
  virtual void StepProgress(int step, const CString& prompt) {}
  virtual void StepProgress(int step) {}
  virtual void StopProgress(const CString& prompt) {}
  // True once the user has cancelled the running progress.
  virtual bool IsCancel() const { return false; }
};

// A second notification interface kept beside ProgressInterface; nothing
// derives from it or calls it.
class CalcInfo : public CObject {
  DECLARE_DYNCREATE(CalcInfo)

 public:
  virtual bool IsCancle() const { return false; }
  virtual void Start(int total) {}
  virtual void Step(int step) {}
  virtual void Done(int code) {}
  virtual void Error(int code, const CString& text) {}
};
