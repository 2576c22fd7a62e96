#pragma once
// The toolkit ends the program on an X error outside the traps of its own
// calls. Another client may destroy the X window of one of our top-level
// windows while requests naming it are on their way (a move, a frame drawn);
// the X server answers them with errors that can come at any time after,
// while the toolkit's handler is in place. The program keeps a trap of its
// own open for good, so that no X error ends it: it ends as its windows'
// destruction has it.

// GTK thread, once the toolkit has started.
void KeepXErrorsFromEndingTheProgram();
