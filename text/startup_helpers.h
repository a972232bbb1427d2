#pragma once
#include <cstdint>

// Start-up pieces the shell calls from its main window's creation.

// The system cursor over the display for each cursor kind; -1 is "none".
// Filled by FillByteTableFF and never changed, so the display never shows a
// system cursor (the game draws its own).
extern int8_t SystemCursorTable[256];

// Sets every entry of SystemCursorTable to FF (-1).
void FillByteTableFF();

// What the main window's SetupMouse gives the display for a cursor kind.
inline int8_t SystemCursorFor(uint8_t kind) {
  return SystemCursorTable[kind];
}

// Creates the folders "\Photo", "\User" and "\Mp3s" under the program folder
// (ExeDir) when they are missing. Answers false when one could not be made.
bool CreateStartupFolders();
