/*
 * Edits the chat channel switches through two windows that share one record,
 * ChatChannelSwitches(), reached through tables of member pointers. The server-kept window works
 * on a copy: Show fills it, clicks change it, and Commit writes it back and sends it as one byte.
 * The client-only window writes each click straight into the record. Server bits and forced
 * channels go through the window when it exists, so that its buttons follow, and straight to the
 * record otherwise.
 */
#include "hud/channel_forms.h"

#include "actors/base_player.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "hud/chat_messages.h"
#include "hud/picture_buttons.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

TZi_channelForm* Zi_channelForm = nullptr;
TKq_ChannelForm* Kq_ChannelForm = nullptr;

namespace {

constexpr uint16_t kHeadset = 46006;
constexpr size_t kHeadsetPosition = 6;

using Switch = bool TChatChannelSwitches::*;

// The server-kept switch of channel 1..6.
constexpr std::array<Switch, 7> kServerSwitch = {
    nullptr,
    &TChatChannelSwitches::Local,
    &TChatChannelSwitches::Whisper,
    &TChatChannelSwitches::Team,
    &TChatChannelSwitches::Guild,
    &TChatChannelSwitches::World,
    &TChatChannelSwitches::Alliance,
};
// The client-only switch of index 0..5.
constexpr std::array<Switch, 6> kLocalSwitch = {
    &TChatChannelSwitches::ShowLocal,      &TChatChannelSwitches::ShowWhisper,
    &TChatChannelSwitches::ShowTeam,       &TChatChannelSwitches::ShowGuild,
    &TChatChannelSwitches::ShowAllyNotice, &TChatChannelSwitches::ShowWorld,
};

bool ServerChannel(int32_t I) {
  return I >= 1 && I <= TZi_channelForm::kChannels;
}
bool LocalChannel(int32_t I) {
  return I >= 0 && I < TKq_ChannelForm::kChannels;
}

}  // namespace

// Packs the switches into the low six bits, the top two staying 0. With only Local, Team and World
// on, the result is 1 + 4 + 16 = 21.
uint8_t CommittedChannelBits() {
  uint8_t bits = 0;
  for (int32_t i = 1; i <= TZi_channelForm::kChannels; ++i)
    if (TZi_channelForm::Committed(i)) bits |= uint8_t(1u << (i - 1));
  return bits;
}

// With the window present its edited copy is overwritten too, so clicks not yet confirmed are
// lost.
void SetChannelBits(uint8_t Bits) {
  if (Zi_channelForm) {
    Zi_channelForm->ApplyServerFlags(Bits);
    return;
  }
  for (int32_t i = 1; i <= TZi_channelForm::kChannels; ++i)
    ChatChannelSwitches().*kServerSwitch[size_t(i)] = (Bits >> (i - 1)) & 1;
}

bool WearsHeadset() {
  // Before a local player exists the answer is false, which leaves world chat free to be switched.
  return LocalPlayer && LocalPlayerBase()->EquipLooks[kHeadsetPosition].ItemId == kHeadset;
}

// --- The server-kept channels ----------------------------------------------------------

TZi_channelForm::TZi_channelForm() {
  ClassTag = "TZi_channelForm";
  SetPicture("Form_channel_1", 150, 100, 186, 258, true, 0, 0, 186, 258);
  SetBorders(0, 0, 0, 0);
  // The rows run from y = 47 for channel 1 to 197 for channel 6. The callback captures i by value,
  // so each button keeps its own channel.
  for (int32_t i = 1; i <= kChannels; ++i)
    SwitchButtons[size_t(i)] =
        NewPictureButton(this, "Btn_On_1", 99, 30 * i + 17, 67, 25, [this, i] { SwitchClick(i); });
  OkButton = NewPictureButton(this, "Btn_OK_2", 28, 230, 67, 25, [this] { Commit(); });
  // Closing without OK needs no undo: the next Show copies the committed switches over the edits.
  NewPictureButton(this, "Btn_Close_2", 96, 230, 67, 25, [this] { Hide(); })->SetHint("[ESC]");
  NewPictureButton(this, "Btn_Close_s_1", 164, 20, 17, 17, [this] { Hide(); });
  Visible = false;
}

bool TZi_channelForm::Committed(int32_t I) {
  // The range check comes first, so the null entry 0 is not dereferenced; a channel out of range
  // reads as off.
  return ServerChannel(I) && ChatChannelSwitches().*kServerSwitch[size_t(I)];
}

void TZi_channelForm::RefreshButton(int32_t I) {
  RepictureButton(SwitchButtons[size_t(I)], Edited[size_t(I)] ? "Btn_On_1" : "Btn_Off_1");
}

void TZi_channelForm::Show() {
  TFq_Form::Show();
  for (int32_t i = 1; i <= kChannels; ++i) {
    Edited[size_t(i)] = Committed(i) ? 1 : 0;
    RefreshButton(i);
  }
}

void TZi_channelForm::SwitchClick(int32_t I) {
  if (!ServerChannel(I)) return;
  Edited[size_t(I)] = Edited[size_t(I)] ? 0 : 1;
  RefreshButton(I);
}

void TZi_channelForm::Commit() {
  // The switches are written first because CommittedChannelBits reads them, not the edited copy.
  for (int32_t i = 1; i <= kChannels; ++i)
    ChatChannelSwitches().*kServerSwitch[size_t(i)] = Edited[size_t(i)] != 0;
  // Filled before Send, which is given only the message numbers. The text is one byte long even
  // when all channels are off and that byte is 0.
  SentFlags.assign(1, char(CommittedChannelBits()));
  if (FConnect) FConnect->Send(33, 3, 0);
  Hide();
}

void TZi_channelForm::ApplyServerFlags(uint8_t Bits) {
  for (int32_t i = 1; i <= kChannels; ++i) {
    // Bits of 21 turn channels 1, 3 and 5 on and 2, 4 and 6 off; the top two bits are ignored.
    const bool on = (Bits >> (i - 1)) & 1;
    ChatChannelSwitches().*kServerSwitch[size_t(i)] = on;
    Edited[size_t(i)] = on ? 1 : 0;
    RefreshButton(i);
  }
}

// --- The client-only channels --------------------------------------------------------

TKq_ChannelForm::TKq_ChannelForm() {
  ClassTag = "TKq_ChannelForm";
  constexpr int32_t kWidth = 150, kHeight = 345;
  SetPicture("form_module", 422, 28, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  NewPictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17, [this] { Hide(); });
  NewPictureButton(this, "Btn_Close_1", 40, kHeight - 42, 70, 25, [this] {
    Hide();
  })->SetHint("[ESC]");
  for (int32_t i = 0; i < kChannels; ++i)
    SwitchButtons[size_t(i)] =
        NewPictureButton(this, "btn_on", 80, 42 + 35 * i, 44, 25, [this, i] { SwitchClick(i); });
  NewPictureButton(this, "Btn_BlockMsg", 36, 262, 70, 25, [this] { ToggleBlockList(); });
  Visible = false;
}

bool TKq_ChannelForm::SwitchOn(int32_t I) {
  return LocalChannel(I) && ChatChannelSwitches().*kLocalSwitch[size_t(I)];
}

void TKq_ChannelForm::Show() {
  TFq_Form::Show();
  RefreshSwitches();
}

void TKq_ChannelForm::Paint() {
  TFq_Form::Paint();
  const TPoint p = AbsolutePos();
  // Drawn after the base window so the icons lie over its picture. Icon names count from 1, so
  // channel 0 uses icon_channel1, and each icon starts 5 pixels below its button's top.
  for (int32_t i = 0; i < kChannels; ++i)
    DrawNamedPicture("icon_channel" + std::to_string(i + 1), p.X + 20, p.Y + 47 + 35 * i);
}

void TKq_ChannelForm::RefreshSwitches() {
  for (int32_t i = 0; i < kChannels; ++i)
    RepictureButton(SwitchButtons[size_t(i)], SwitchOn(i) ? "btn_on" : "btn_off");
}

void TKq_ChannelForm::SwitchClick(int32_t I) {
  if (!LocalChannel(I)) return;
  // A reference into the shared record, so the flip below takes effect at once, with no OK step.
  bool& on = ChatChannelSwitches().*kLocalSwitch[size_t(I)];
  // The headset blocks only switching World off; switching it on stays possible.
  if (I == kWorld && on && WearsHeadset()) {
    ShowTimedMessage("Can't off, headset is on", 5000);
    return;
  }
  on = !on;
  RepictureButton(SwitchButtons[size_t(I)], on ? "btn_on" : "btn_off");
}

// Works before the window is created: the record is set either way, and the button's picture only
// when there is one.
void ForceChannelOn(int32_t I) {
  if (Kq_ChannelForm) {
    Kq_ChannelForm->ForceOn(I);
  } else if (LocalChannel(I)) {
    ChatChannelSwitches().*kLocalSwitch[size_t(I)] = true;
  }
}

void TKq_ChannelForm::ForceOn(int32_t I) {
  if (!LocalChannel(I)) return;
  ChatChannelSwitches().*kLocalSwitch[size_t(I)] = true;
  RepictureButton(SwitchButtons[size_t(I)], "btn_on");
}

void TKq_ChannelForm::ToggleBlockList() {
  // Recorded before the lookup, so the request is noted even when the list window does not exist.
  gui::WindowFacade("TFq_BlockMsgList").Record("Toggle");
  TFq_Component* list = WindowOfClass("TFq_BlockMsgList");
  if (!list) return;
  if (list->Visible) {
    list->Hide();
  } else {
    list->Show();
  }
}
