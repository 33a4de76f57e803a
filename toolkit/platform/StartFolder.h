#pragma once

// The program takes no files, yet the libraries under it look names up in the current folder: Qt
// gives fontconfig ":/non-existent" for its first application font (ApplicationFontSet.h) and
// ":qmemoryfonts/0", ":qmemoryfonts/1"… for the faces it reads from memory, and fontconfig from
// 2.15 opens those to read their first bytes (Debian 13 and later). Anyone who can write the
// folder the program is started from (`cd /tmp; Tirvel2`) could put a FIFO there, which stops
// the start for ever, or a file of their own for fontconfig to read. Called before Qt starts,
// this makes the root folder the current one for the rest of the process's life, where only the
// administrator can put anything; the start folder is not looked at again.
void LeaveStartFolder();
