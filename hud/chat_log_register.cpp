/*
 * Registers the chat log's window classes with the window table, and the chat logs' steps for
 * entering the world and for leaving it. Each class is tied to the global pointer, or the two
 * pointers, through which other code reaches its windows. The steps look these globals up when
 * they run, not when they are registered, and do nothing for a window that does not exist.
 */
#include "hud/chat_log_register.h"

#include "gui/manager/window_registry.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/registration.h"

void RegisterWindowClasses_chatLog(registration::WindowRegistry& Factories) {
  // The second copy window serves the detachable chat window.
  Factories.AddWindow("TTalkForm", registration::WindowClass<TTalkForm>(
                                       "hud", {&TalkCopyForm, &DetachedTalkCopyForm}));
  Factories.AddWindow("TWorldMsgForm",
                      registration::WindowClass<TWorldMsgForm>("hud", {&WorldMsgForm}));
  Factories.AddWindow("TTalkMsgForm",
                      registration::WindowClass<TTalkMsgForm>("hud", {&TalkMsgForm}));
  // The second type is the base class because the detached globals are declared as TTalkMsgForm
  // pointers; the world one below is too.
  Factories.AddWindow("ThvTalkMsgForm", registration::WindowClass<ThvTalkMsgForm, TTalkMsgForm>(
                                            "hud", {&DetachedTalkMsgForm}));
  Factories.AddWindow("THv_WorldMsgForm", registration::WindowClass<THv_WorldMsgForm, TTalkMsgForm>(
                                              "hud", {&DetachedWorldMsgForm}));
}

void RegisterChatLog(registration::StepRegistry& Entry) {
  Entry.Register("LoadChatSettings", [] {
    if (!TalkMsgForm) return;
    // Entering the world starts from a fixed lock state, whatever the last session left. The world
    // log needs no row of its own for loading, since the main log's LoadChatSettings calls it.
    TalkMsgForm->Locked = true;
    TalkMsgForm->ToggleLock();
    TalkMsgForm->LoadChatSettings();
  });
  Entry.Register("ChatLog", [] {
    if (!TalkMsgForm) return;
    TalkMsgForm->ClearAll();
    TalkMsgForm->Show();
  });
  Entry.Register("HvChatLog", [] {
    if (DetachedTalkMsgForm) DetachedTalkMsgForm->ClearAll();
  });
  Entry.Register("WorldMsgForm", [] {
    if (WorldMsgForm) WorldMsgForm->ClearLines();
  });
  Entry.Register("HvWorldMsgForm", [] {
    if (DetachedWorldMsgForm) DetachedWorldMsgForm->ClearAll();
  });
}

void RegisterChatLogReturn(registration::StepRegistry& Return) {
  // Covers the world log's layout as well.
  Return.Register("SaveChatSettings", [] { SaveChatLogs(); });
  Return.Register("ChatLogClear", [] {
    if (TalkMsgForm) TalkMsgForm->ClearAll();
  });
  Return.Register("ChatLogLines", [] {
    if (TalkMsgForm) TalkMsgForm->ClearLines();
  });
  Return.Register("ChatWindow", [] {
    if (Form6) Form6->Hide();
  });
}
