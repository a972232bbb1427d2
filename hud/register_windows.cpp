/*
 * Fills the window table with this module's form classes and adds their steps to the world entry
 * and to the return to the server list. Each window row pairs a class name with the form type and
 * the address of the global pointer to that form. The steps read those pointers when they run, not
 * when they are registered, so registration may come before the forms exist.
 */
#include "hud/register_windows.h"

#include "gui/manager/window_registry.h"
#include "hud/account/cafe_id_form.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/channel_forms.h"
#include "hud/huminfo_form.h"
#include "hud/moral_form.h"
#include "hud/option_form.h"
#include "hud/popups/pop_info_form.h"
#include "hud/popups/skill_info.h"
#include "hud/server_question.h"
#include "hud/status_info_form.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "platform/registration.h"

// The pointer's address is passed, not its value, so a global that is still null here can be
// registered. The text must match the class name letter for letter: TFq_ and Tfq_ both occur
// below.
void RegisterWindowClasses_hud(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_SystemForm",
                      registration::WindowClass<TFq_SystemForm>("hud", {&SystemForm}));
  Factories.AddWindow("TWk_OptionForm",
                      registration::WindowClass<TWk_OptionForm>("hud", {&Wk_OptionForm}));
  Factories.AddWindow("TFq_PopInfoForm",
                      registration::WindowClass<TFq_PopInfoForm>("hud", {&PopInfoForm}));
  Factories.AddWindow("Tfq_SkillInfoForm",
                      registration::WindowClass<Tfq_SkillInfoForm>("hud", {&SkillInfoForm}));
  Factories.AddWindow("TVu_Question",
                      registration::WindowClass<TVu_Question>("hud", {&Vu_Question}));
  Factories.AddWindow("TZi_HuminfoForm",
                      registration::WindowClass<TZi_HuminfoForm>("hud", {&Zi_HuminfoForm}));
  // This class and TKq_ChannelForm in the next row are two separate windows, with a global pointer
  // each.
  Factories.AddWindow("TZi_channelForm",
                      registration::WindowClass<TZi_channelForm>("hud", {&Zi_channelForm}));
  Factories.AddWindow("TKq_ChannelForm",
                      registration::WindowClass<TKq_ChannelForm>("hud", {&Kq_ChannelForm}));
  Factories.AddWindow("TFq_ReFillForm",
                      registration::WindowClass<TFq_ReFillForm>("hud", {&ReFillForm}));
  Factories.AddWindow("TFq_ReadmeForm",
                      registration::WindowClass<TFq_ReadmeForm>("hud", {&ReadmeForm}));
  Factories.AddWindow("TFq_CafeIDForm",
                      registration::WindowClass<TFq_CafeIDForm>("hud", {&CafeIDForm}));
  Factories.AddWindow("TFq_ChangePassWordForm", registration::WindowClass<TFq_ChangePassWordForm>(
                                                    "hud", {&ChangePassWordForm}));
  Factories.AddWindow("TQo_WillCloseForm1",
                      registration::WindowClass<TQo_WillCloseForm1>("hud", {&WillCloseForm1}));
  Factories.AddWindow("TFq_MoralForm",
                      registration::WindowClass<TFq_MoralForm>("hud", {&MoralForm}));
  Factories.AddWindow("TFq_StatusInfoForm",
                      registration::WindowClass<TFq_StatusInfoForm>("hud", {&StatusInfoForm}));
}

// Both steps test SystemForm on every run, so a world entry without the settings window passes
// them by.
void RegisterSystemFormEntry(registration::StepRegistry& Entry) {
  Entry.Register("LoadPlayerSettings", [] {
    if (SystemForm) SystemForm->LoadSettings();
  });
  // EnteredAfterHop uses up the address kept by PrepareServerHop, so a later entry without a new
  // hop clears the interserver flag.
  Entry.Register("ReconnectSameServer", [] {
    if (SystemForm) SystemForm->EnteredAfterHop();
  });
}

void RegisterAccountReturn(registration::StepRegistry& Return) {
  // Without a top-up window this step does nothing.
  Return.Register("ReFillForm", [] {
    if (ReFillForm) ReFillForm->Reset();
  });
}
