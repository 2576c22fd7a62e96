#pragma once
// Message boxes shown as the toolkit's modal dialogs.

// Makes the toolkit's dialog the backend's message box.
void InstallGtkMessageBox();
