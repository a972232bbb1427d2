#pragma once

// The main window's mouse state. Empty until the main window's input lands.
class TfMouse {};

extern TfMouse* fMouse;
