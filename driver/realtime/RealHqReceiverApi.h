#pragma once
// The real-time quote receiver behind a plain C interface: a handle is a
// worker thread that, while receiving, polls "{url}&V={version}" once per
// interval (at least 5 seconds, also the download's time-out) and applies
// each answer to its CRealHqClientData. All receivers of the process poll
// one at a time. A failed poll changes nothing. Every function does
// nothing, and returns 0 or null, for a null handle.
#include "driver/realtime/RealHqClientData.h"
#include "platform/gui/WinDef.h"

extern "C" {

// A receiver of the base URL (8-bit text of the system code page), which
// carries a query already, with client data for `rows` rows; not receiving
// yet. Null when the thread cannot start.
void* RHqRecver_Create(const char* url, int intervalSeconds, int rows);
void RHqRecver_StartRecv(void* handle);
void RHqRecver_EndRecv(void* handle);
int RHqRecver_IsRecving(void* handle);
// The local time of the last successful poll as hhmmss, 0 before the first.
int RHqRecver_GetLastTime(void* handle);
// CRealHqClientData::Read of the receiver's data: the records stay valid
// until the next Read of the same receiver.
DBF_REAL* RHqRecver_Read(void* handle, LONG* count, LONG* date, LONG* time);
// The worker's thread handle, to wait for its end with WaitForThreadEnd.
HANDLE RHqRecver_GetThreadHandle(void* handle);
// Signals the thread and returns at once; the thread ends after its current
// step and destroys the receiver. The handle is not to be used afterwards.
void RHqRecver_Delete(void* handle);

}
