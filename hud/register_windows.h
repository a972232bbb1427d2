#pragma once

namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration

// The settings window, the options window, the account windows and the
// disconnect notice of the window table (TFq_SystemForm, TWk_OptionForm,
// TFq_ReFillForm, TFq_ReadmeForm, TFq_CafeIDForm, TFq_ChangePassWordForm,
// TQo_WillCloseForm1).
void RegisterWindowClasses_hud(registration::WindowRegistry& Factories);
// The settings window's rows of the world entry: the player settings file
// read, and the interserver flag after a move between servers.
void RegisterSystemFormEntry(registration::StepRegistry& Entry);
// The top-up window's row of the return to the server list.
void RegisterAccountReturn(registration::StepRegistry& Return);
