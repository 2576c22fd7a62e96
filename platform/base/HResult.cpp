/*
 * Maps errno values to HRESULTs through Win32 error numbers: 0 gives S_OK, and an errno without
 * its own case still comes out as a failure.
 */
#include "platform/base/HResult.h"

#include <cerrno>

HRESULT HResultFromErrno(int error) {
  switch (error) {
    case 0:
      return S_OK;
    case ENOENT:
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EROFS:
      return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case ENOSPC:
      return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    default:
      return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  }
}
