/*
 * A logon is carried over in two forms: a one-row binary table for the next start-up stage, and
 * two keys of the per-user INI file for the next logon. WriteLoginFile builds the table in memory
 * and saves it in one go, while ReadSavedLogon and SaveLogon are counterparts that must use the
 * same section and key names.
 */
#include "app/LoginFiles.h"

#include <filesystem>
#include <vector>

#include "core/table/Table_ADO.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "profile/ArchiveFileMethod.h"

namespace Qn::App {

bool WriteLoginFile(const AuthSession& session) {
  // The twelve columns of the saved login, in the order the profile reads them.
  Core::Table_ADO table(nullptr);
  using namespace Core;
  // Each type must match the value set in that column below; the columns without a value from the
  // session still get an empty text or zero, so the positions hold.
  for (const tagDataType type :
       {dtype_val_string, dtype_val_string, dtype_int4, dtype_int4, dtype_int4, dtype_val_string, dtype_int4,
        dtype_val_string, dtype_val_string, dtype_val_string, dtype_int4, dtype_val_string})
    table.AddCol(type, CString());
  table.AddRow(1);
  table.SetCell(0, 0, session.user);
  table.SetCell(1, 0, CString());  // the password is never handed over
  table.SetCell(2, 0, int32_t{0});
  table.SetCell(3, 0, kProductId);
  table.SetCell(4, 0, session.netId);
  table.SetCell(5, 0, CString());
  table.SetCell(6, 0, int32_t{0});
  table.SetCell(7, 0, CString());
  table.SetCell(8, 0, CString());
  table.SetCell(9, 0, CString());
  table.SetCell(10, 0, session.bankId);
  table.SetCell(11, 0, FromUtf8(session.session));
  Core::ArchiveFileMethod method;
  method.SetPath(GetProgramFolder() + u"Login.bin");
  return method.Save(&table);
}

SavedLogon ReadSavedLogon() {
  std::vector<char16_t> buffer(256);
  SavedLogon saved;
  // A missing file or key gives an empty text, so a first start yields an empty user and token.
  GetPrivateProfileString(u"Login", u"UserName", u"", buffer.data(), static_cast<DWORD>(buffer.size()), PerUserPath());
  saved.user = CString(buffer.data()).Trim();
  GetPrivateProfileString(u"Login", u"Token", u"", buffer.data(), static_cast<DWORD>(buffer.size()), PerUserPath());
  saved.token = ToUtf8(CString(buffer.data()).Trim().View());
  return saved;
}

void SaveLogon(const CString& user, const std::string& token) {
  const CString path = PerUserPath();
  // Access is narrowed before the token is written, and again afterwards in case the writes
  // created the file.
  MakeOwnerOnly(path);
  WritePrivateProfileString(u"Login", u"UserName", user, path);
  // A null value deletes the key, so an old token does not linger. The converted text is a
  // temporary that lives until this call returns.
  WritePrivateProfileString(u"Login", u"Token", token.empty() ? nullptr : FromUtf8(token).GetString(), path);
  MakeOwnerOnly(path);
}

}  // namespace Qn::App
