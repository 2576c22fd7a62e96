#pragma once
// Open and save dialogs shown as the desktop's file chooser.

// Installs the file-dialog hook that asks the GTK file chooser.
void InstallGtkFileDialog();
