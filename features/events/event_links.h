#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TMapNpc;

// What the event manager asks of subsystems that have not landed yet, or that
// tests replace; the program fills the slots (app/links_events.cpp).
// ResetEventLinks() empties them.
struct TEventLinks {
  // Whether the mark table counts a mark (neutral: every mark counts).
  std::function<bool(uint16_t markId)> IsCountedMark;
  // The way mark of house doors: shown at (x, y), or hidden (neutral:
  // nothing).
  std::function<void(bool shown, int32_t x, int32_t y)> WayMark;

  // The local player's side: the event-music flag (neutral: false).
  std::function<bool()> EventMusicFlag;
  // The music centre's chosen track file ("" none) in houses (neutral: "").
  std::function<std::string()> MusicCenterTrack;

  // The frame: the shell's movie mode. Neutral: 0.
  std::function<uint8_t()> MovieMode;
  // The other windows and states the end of an event resets (neutral:
  // nothing).
  std::function<void()> EventEnded;

  // Scene change (the actor set's hover and selection are cleared first):
  // windows closed; after the map is loaded: camps, towns, message box and
  // furniture; at the end: the player's moved, mining, music-tick and riding
  // states. Neutral: nothing.
  std::function<void()> BeforeSceneChange;
  // The help mode's window: shown with its leave button at (x, y), or
  // hidden. Neutral: nothing.
  std::function<void(bool shown, int32_t x, int32_t y)> HelpModeWindow;
  std::function<void()> AfterMapChange;
  std::function<void()> AfterSceneEntered;
  // In a house of kind 0, 1, 5 or 6, once its map is loaded: the furniture
  // manager loads the house pictures it has not loaded yet. Neutral:
  // nothing.
  std::function<void()> LoadHousePictures;

  // Starting an event (event_triggers.cpp, event_requests.cpp).
  // A service window is open that keeps NPC clicks from starting events
  // (the refill, money, sale, inn, announcement, leave-word, warehouse,
  // partner-upgrade, wedding, couple, board-game, bank and quiz windows).
  // Neutral: false.
  std::function<bool()> ServiceWindowBlocks;
  // A mini-game runs. Neutral: false.
  std::function<bool()> MiniGameRuns;
  // Whether two NPC ids belong to one NPC family. Neutral: equal ids.
  std::function<bool(uint32_t a, uint32_t b)> SameNpcFamily;
  // Clears the main window's held-mouse flag. Neutral: nothing.
  std::function<void()> ClearHeldMouse;
  // The guild's state byte and the id of its leader (the first member
  // record), read by the guild-base rule. Neutral: 0, 0.
  std::function<uint8_t()> GuildState;
  std::function<uint32_t()> GuildLeaderId;
  // The name of the guild that holds a stronghold place: the player's own
  // or an allied one. Neutral: "" (no owner known).
  std::function<std::string(uint16_t place)> PlaceOwnerName;

  // --- The event talk replies of major 20 ---------------------------------
  // The main window's still-frame flag (a cut-scene's last picture held) and
  // the cut-scene state the frame reads (MovieMode). Neutral: false, nothing.
  std::function<bool()> StillFrame;
  std::function<void(bool held)> SetStillFrame;
  std::function<void(uint8_t mode)> SetMovieMode;
  // 20/58, the point-shop level-up window. Neutral: nothing.
  std::function<void()> AskPlayerLevelUp;
  std::function<void()> AskPartnerLevelUp;
  std::function<void(std::string_view payload)> RevLevelUpDone;
  // 20/8: the map the activity replies (major 88) set last, 0 none.
  // Neutral: 0.
  std::function<uint16_t()> ActivityMapId;
  // The announcements: the scrolling banner's line (kind 0) and the guild's
  // level. Neutral: nothing, 0.
  std::function<void(const std::string& line)> AddBannerLine;
  std::function<uint8_t()> GuildLevel;

  // --- Running the server's steps (event_results.cpp) -----------------------
  // The paid functions: they may take choice n (from 1) and answer it
  // themselves (neutral: false), and show their costs in an NPC's choice
  // lines (neutral: the lines as they are).
  std::function<bool(int32_t choice)> CostMoneyTakesChoice;
  std::function<std::string(uint32_t npcId, const std::string& choices)> CostMoneyChoices;
};

TEventLinks& EventLinks();
void ResetEventLinks();
