#pragma once
// The ledger database's creation and upgrade, run before any portfolio
// logon: on first use "Asset.mdb" is made from the template
// "<dir>Default\Default.mdb" with its system tables and default user; a
// database of another layout is dumped to "<dir>XmlToReCover", rebuilt from
// the template and restored, the old file kept as "Asset.mdb1" and put back
// when the rebuild fails. Every successful check rewrites the version file.
// All answer true for success unless told otherwise.
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"

namespace Qn::AM {

bool CheckLocalDatabase();
bool CreateDatabaseFirstUse();
// True when the version file's tag is not this build's (also when missing).
bool IsDatabaseVersionChanged();
// Backup, rebuild; on a failed rebuild the database is closed and the kept
// copy put back. A restore that would lose any row or account fails.
bool UpgradeDatabase();
bool BackupLedgerToXml();
bool RebuildLedgerFromXml();

// The template over the database file; promotes DefaultUs.mdb first when
// Default.mdb is missing.
bool CopyTemplateDatabase();
bool PromoteUpdatedTemplate();
// The eight system tables in one transaction: all or none.
bool CreateSystemTables();
// The eight CREATE TABLE statements in order; emptied when any is empty.
void BuildSystemTableStatements(CStringArray& statements);

bool OpenDatabase();
void CloseDatabase();
CString GetPortfolioDir();
CString GetDatabasePath();

// The kept copy over the database file, then the kept copy deleted.
bool RestoreDatabaseFile(const CString& path, const CString& keptCopy);
// The folder with its files and sub-folders.
void RemoveFolder(const CString& path);

}  // namespace Qn::AM
