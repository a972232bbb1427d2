#include "hud/chat_log_register.h"

#include "gui/manager/window_registry.h"
#include "hud/chat_log.h"
#include "platform/registration.h"

void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories) {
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
