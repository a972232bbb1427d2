#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;

// The server-kept chat channels as bits: bit i - 1 is set while channel i
// (1 Local, 2 Whisper, 3 Team, 4 Guild, 5 World, 6 Alliance) is on.
uint8_t CommittedChannelBits();
// The server's stored channels (33/2): the committed switches, and the
// channel window's edited copy and buttons when it exists.
void SetChannelBits(uint8_t Bits);
// The local player wears the headset, which keeps world chat audible.
bool WearsHeadset();
// Switches a client-only channel (0..5) on, with its button when the window
// exists; the equipment reply forces World (5) on when the headset goes on.
void ForceChannelOn(int32_t I);

// The channel window of the server-kept switches, opened from the settings
// window. The committed switches are the chat's (ChatChannelSwitches()); the
// buttons change an edited copy until OK sends them (33/3).
class TZi_channelForm : public TFq_Form {
 public:
  TZi_channelForm();

  static constexpr int32_t kChannels = 6;
  // Index 1..6 (0 unused): 1 on, 0 off.
  std::array<uint8_t, kChannels + 1> Edited{0, 1, 1, 1, 1, 1, 1};
  std::string SentFlags;  // the flag byte last sent, as a one-byte text
  std::array<TFq_Button*, kChannels + 1> SwitchButtons{};
  TFq_Button* OkButton = nullptr;

  static bool Committed(int32_t I);

  void Show() override;
  void SwitchClick(int32_t I);
  // OK: the edits become the switches, 33/3 carries them, the window hides.
  void Commit();
  void ApplyServerFlags(uint8_t Bits);

 private:
  void RefreshButton(int32_t I);
};

extern TZi_channelForm* Zi_channelForm;

// The client-only channel switches with the headset rule, and the button of
// the message-blocking list; the options window opens it.
class TKq_ChannelForm : public TFq_Form {
 public:
  TKq_ChannelForm();

  static constexpr int32_t kChannels = 6;
  static constexpr int32_t kWorld = 5;
  // Index 0..5: Local, Whisper, Team, Guild, second guild channel, World.
  static bool SwitchOn(int32_t I);
  std::array<TFq_Button*, kChannels> SwitchButtons{};

  void Show() override;
  void Paint() override;
  void RefreshSwitches();
  void SwitchClick(int32_t I);
  void ForceOn(int32_t I);
  void ToggleBlockList();
};

extern TKq_ChannelForm* Kq_ChannelForm;
