#pragma once
#include <cstdint>
#include <span>

// The fixed table of what the loading routine creates after the picture
// packs: every in-game window of every subsystem and the few managers made in
// the same pass, in creation order. The rows are data, fixed once; owners
// supply the classes through the window factory registry.
namespace shell {

// What a row's class derives from.
enum class WindowBase : uint8_t { FixedForm, Form, TalkMsgFormPlus, NotWindow };

// The window manager a row's window is registered with.
enum class WindowTarget : uint8_t { UIHandler, UIHandler2, None };

enum class RowCondition : uint8_t {
  Always,
  NotShortMemory,  // skipped in the ShortMemory mode (its global stays nil)
};

// What happens right after a row is created.
enum class RowStep : uint8_t {
  None,
  SkinLayout,        // owner: the skin choice lays itself out
  HideOthersOff,     // hide-others set false before registering (message boxes)
  MailKind0,         // owner: friend mail
  MailKind1,         // owner: guild mail
  TopZero,           // the window's Top := 0
  ShowServerList,    // the server list window is shown
  NoSelectedTarget,  // owner: no selected target
};

struct WindowRow {
  const char* Class;
  uint8_t Owner;  // the owning subsystem
  uint8_t Group;  // 1..8; a loading frame follows the last row of each group
  WindowBase Base;
  WindowTarget Target;
  const char* Global;  // the global's name where one is known, else ""
  RowCondition Condition;
  RowStep Step;
};

std::span<const WindowRow> WindowTable();

}  // namespace shell
