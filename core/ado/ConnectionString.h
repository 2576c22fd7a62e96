#pragma once
// What the wrapper reads of an ADO connection string: "key=value" pairs
// separated by ';', a value possibly in braces or quotes. Keys compare
// without regard to case.
#include "platform/base/CString.h"

// The database file named by DBQ= or Data Source=; empty when neither is given.
CString DatabaseFileOf(const CString& connectionString);

// The string with the value of every password key (PWD, Password, and keys
// ending in "Password") replaced by "******", for error reports.
CString MaskPasswords(const CString& connectionString);
