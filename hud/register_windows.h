#pragma once

namespace registration {
class WindowRegistry;
}

// The settings window, the options window and the disconnect notice of the
// window table (TFq_SystemForm, TWk_OptionForm, TQo_WillCloseForm1).
void RegisterWindowClasses_hud(registration::WindowRegistry& Factories);
