#include "hud/chat_log_register.h"

#include "gui/manager/window_registry.h"
#include "hud/chat_log.h"
#include "shell/frame/shell_hooks.h"
#include "shell/world/world_entry.h"

void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWorldMsgForm",
                      registration::WindowClass<TWorldMsgForm>("hud", {&WorldMsgForm}));
  Factories.AddWindow("TTalkMsgForm",
                      registration::WindowClass<TTalkMsgForm>("hud", {&TalkMsgForm}));
}

void RegisterChatLog(shell::ShellHooks& Hooks) {
  shell::EntryTable& entry = shell::WorldEntry().Entry;
  entry.Register("LoadChatSettings", [] {
    if (!TalkMsgForm) return;
    TalkMsgForm->Locked = true;
    TalkMsgForm->ToggleLock();
    TalkMsgForm->LoadChatSettings();
  });
  entry.Register("ChatLog", [] {
    if (!TalkMsgForm) return;
    TalkMsgForm->ClearAll();
    TalkMsgForm->Show();
  });
  entry.Register("WorldMsgForm", [] {
    if (WorldMsgForm) WorldMsgForm->ClearLines();
  });
  shell::WorldEntryHooks().AddChatMessage = [](uint32_t Sender, const std::string& Text,
                                               uint8_t Kind, uint8_t Colour, uint8_t Flag) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(Sender, Text, Kind, Colour, Flag);
  };
  Hooks.SaveChatSettings = [] {
    if (TalkMsgForm) TalkMsgForm->SaveChatSettings();
    if (WorldMsgForm) WorldMsgForm->SaveChatSettings();
  };
}
