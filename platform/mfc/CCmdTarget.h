#pragma once
// CCmdTarget: the root of classes with message maps, and command routing.
#include "platform/base/CObject.h"
#include "platform/gui/Messages.h"

class CCmdTarget;

// A handler entry: the message (and for commands and notifications the code
// and the id range) and a thunk that unpacks the parameters for the member.
using AFX_MSG_THUNK = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  AFX_MSG_THUNK pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Routes a command (WM_COMMAND: code, id) or a notification to the map's
  // handler; TRUE when one handled it.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  // The first entry of the map chain for the message, code and id, or null.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};
