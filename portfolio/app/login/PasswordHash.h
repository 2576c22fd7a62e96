#pragma once
// How the ledger keeps a password or a password protector: never the text
// itself, but a salted PBKDF2 hash that fits the 32-character user columns.
#include "platform/base/CString.h"

namespace Qn::AM {

// "$1$" + 8 characters of salt + 20 characters of hash (base64 of 6 and 15
// bytes of PBKDF2-HMAC-SHA256 over the UTF-8 text), 31 characters in all.
CString HashPassword(const CString& password);
// True for text of HashPassword's form; anything else is taken for the clear
// text that older ledgers stored.
bool IsPasswordHash(const CString& stored);
// True when the given text matches the stored hash, or equals the stored
// clear text exactly (letter case counts).
bool VerifyPassword(const CString& stored, const CString& given);

}  // namespace Qn::AM
