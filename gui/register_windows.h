#pragma once

namespace registration {
class WindowRegistry;
}

// The plain message boxes of the window table: the system questions' box
// (SystemMsgBox, the first of them) and the box of every subsystem's
// questions (MsgBox, the last); the developer's skin choice.
void RegisterWindowClasses_gui(registration::WindowRegistry& Factories);
