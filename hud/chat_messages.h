#pragma once
namespace net {
class Dispatcher;
}

// The channel window's on/off switches and the options window's display
// switches for chat. Everything is on until those windows take them over.
struct TChatChannelSwitches {
  bool World = true;
  bool Local = true;
  bool Whisper = true;
  bool Team = true;
  bool Guild = true;
  bool Alliance = true;
  // The options window's display switches; world and alliance share one.
  bool ShowWorld = true;
  bool ShowLocal = true;
  bool ShowWhisper = true;
  bool ShowTeam = true;
  bool ShowGuild = true;
  bool ShowAllyNotice = true;
};
TChatChannelSwitches& ChatChannelSwitches();

// The server's chat lines, announcements and notices (major 2, except the
// channel-off reply, which the local player owns).
void RegisterChatMessages(net::Dispatcher& handlers);
