#pragma once
#include <cstdint>

#include "platform/rect.h"

// Small value types of the toolkit's event operations.

// The modifier keys and buttons held during a mouse or key event, one bit
// each, as the window messages carry them.
using TShiftState = uint8_t;
enum : TShiftState {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};

// Mouse buttons as the input router numbers them.
enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// What a clickable object of another subsystem is, for the input router and
// the window manager. The owning subsystem sets it in its constructor;
// controls of windows stay Plain.
enum class TObjectRole : uint8_t {
  Plain,
  VendorItem,    // goods of a vending stall: takes left presses
  HousePiece,    // adornment piece of a house: left presses and the decoration rules
  Furniture,     // takes left presses
  CityBuilding,  // takes left presses
  GroundItem,    // item lying on the ground: no press; a right press marks it
  DragItem,      // the dragged item: follows the mouse while grabbed
};

// The information pop-up that a control asks for while it is under the
// mouse. Each role's owner registers what it shows (TGuiLinks::Popups).
enum class TPopupRole : uint8_t {
  None,
  ItemIcon,
  SkillButton,
  SkillTree,
  NpcSkillTree,
  SkillStudy,
  NpcStudy,
  EquipWindow,
  StructTreeList,
  TreeList,
  CityPanel,
  Count,
};

// How Esc treats a window.
enum class TEscRole : uint8_t {
  Normal,
  AlwaysPresent,  // one of the always-present bars: passed over
  BlocksEsc,      // the mini map: on top it stops Esc (except in the short memory mode)
};

// Screen-edge rules of a movable window.
enum class TEdgeRole : uint8_t {
  Normal,
  ChatInputBar,  // may sit in the bottom band
  ChatLog,       // a chat log of the detachable chat window
  MapFrame,      // no top-edge snap
};

// The character cell of a font size (0 the 16-pixel font, 1 and 2 the larger
// ones); other sizes leave the cell as it is.
inline void FontCellOf(uint8_t Size, int32_t& CharWidth, int32_t& CharHeight) {
  switch (Size) {
    case 0:
      CharWidth = 8;
      CharHeight = 15;
      break;
    case 1:
      CharWidth = 10;
      CharHeight = 19;
      break;
    case 2:
      CharWidth = 12;
      CharHeight = 24;
      break;
    default:
      break;
  }
}
