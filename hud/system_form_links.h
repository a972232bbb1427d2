#pragma once
#include <cstdint>
#include <functional>

// What the settings window's buttons ask of the main window, the login and
// the windows above the main interface. Every call goes through links::Call
// or links::Ask, so an empty entry gives its neutral answer (nothing, or
// false).
struct TSystemFormLinks {
  // --- The main window -----------------------------------------------------------
  // Starts screen transition Kind (1 darkens, 2 brightens again).
  std::function<void(uint8_t Kind)> StartTransition;
  // Lets the frame loop finish a log-out (1) or exit (2) once the farewell
  // voice has had its time; false (neutral) when nothing takes it, and the
  // window then finishes at once.
  std::function<bool(uint8_t Mode)> DeferQuit;
  // Switches the display size (0: 1024 x 768, 1: 800 x 600).
  std::function<void(uint8_t Box)> ResizeDisplay;

  // --- The login --------------------------------------------------------------------
  // Keeps the login's reconnect data (server rows, account, password, slot)
  // in memory when all are known.
  std::function<void()> KeepReconnectRecord;

  // --- Other windows -------------------------------------------------------------
  std::function<void()> ToggleBlacklist;
  std::function<void()> ToggleExchangeLock;
  // A trade window of the panels is shown (neutral: false).
  std::function<bool()> TradeWindowShown;
  std::function<void()> ToggleTips;
  std::function<void()> ToggleMsgSkins;
  std::function<void()> ToggleMethodButtons;
};

TSystemFormLinks& SystemFormLinks();
