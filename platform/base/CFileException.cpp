/*
 * Turns an errno value into one of MFC's cause numbers and throws an exception carrying both, so a
 * handler can branch on the cause and still read the raw error.
 */
#include "platform/base/CFileException.h"

#include <cerrno>

// Only 0 gives none; a value without a case of its own becomes genericException, so a real failure
// is never reported as success.
int CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case EINVAL:
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return diskFull;
    default:
      return genericException;
  }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  throw CFileException(OsErrorToException(osError), osError, fileName);
}
