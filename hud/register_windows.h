#pragma once

namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The settings window, the options window, the disconnect notice, the
// character status window and the camp window of the window table
// (TFq_SystemForm, TWk_OptionForm, TQo_WillCloseForm1, TFq_StatusInfoForm,
// TFq_MoralForm).
void RegisterWindowClasses_hud(registration::WindowRegistry& Factories);
// The settings window's row of the world entry: the player settings file read.
void RegisterSystemFormEntry(registration::StepRegistry& Entry);
