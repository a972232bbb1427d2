#include "hud/chat_log_register.h"

#include "gui/manager/window_registry.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/registration.h"

void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTalkForm", registration::WindowClass<TTalkForm>("hud", {&TalkCopyForm}));
  Factories.AddWindow("TWorldMsgForm",
                      registration::WindowClass<TWorldMsgForm>("hud", {&WorldMsgForm}));
  Factories.AddWindow("TTalkMsgForm",
                      registration::WindowClass<TTalkMsgForm>("hud", {&TalkMsgForm}));
}

void RegisterChatLog(registration::StepRegistry& Entry) {
  Entry.Register("LoadChatSettings", [] {
    if (!TalkMsgForm) return;
    TalkMsgForm->Locked = true;
    TalkMsgForm->ToggleLock();
    TalkMsgForm->LoadChatSettings();
  });
  Entry.Register("ChatLog", [] {
    if (!TalkMsgForm) return;
    TalkMsgForm->ClearAll();
    TalkMsgForm->Show();
  });
  Entry.Register("WorldMsgForm", [] {
    if (WorldMsgForm) WorldMsgForm->ClearLines();
  });
}

void RegisterChatLogReturn(registration::StepRegistry& Return) {
  Return.Register("SaveChatSettings", [] { SaveChatLogs(); });
  Return.Register("ChatLogClear", [] {
    if (TalkMsgForm) TalkMsgForm->ClearAll();
  });
  Return.Register("ChatLogLines", [] {
    if (TalkMsgForm) TalkMsgForm->ClearLines();
  });
  Return.Register("ChatWindow", [] {
    if (Form6) Form6->Visible = false;
  });
}
