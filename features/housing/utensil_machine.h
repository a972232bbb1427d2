#pragma once
#include <cstdint>
#include <string_view>

class TGdUtensil;
class TUtensilManage;

// The animations of moving furniture: set up when a piece is placed,
// triggered by the house messages, and the hover pass that finds the one
// piece (or good) under the mouse each frame.
namespace utensil_machine {

// The overlay strip, frame count and size and starting machine state of an
// animated machine for the view of its rotation (0 left, 1 right), and the
// main picture of the two-state pieces by their switch byte. Other items
// get no overlay.
void SetupMachine(TGdUtensil& Object, uint8_t Rotation, uint8_t Switch);
// The picture name of a two-state piece for a view and switch state;
// nullptr for other items or states.
const char* TwoStatePicture(uint16_t Item, uint8_t Rotation, uint8_t State);

// The bodies below start at the minor code (body byte 0). A furniture
// number outside 1..130 changes nothing.
// 62/60 sub-code 1: the cuckoo clock on the player's floor chimes.
void RecvClockChime(TUtensilManage& Manage, std::string_view Body);
// 62/62 sub-code 1: the firecrackers on the player's floor go off.
void RecvFirecracker(TUtensilManage& Manage, std::string_view Body);
// 62/65: a two-state piece on the player's floor switches.
void RecvSwitchState(TUtensilManage& Manage, std::string_view Body);
// The crafting frames of the machine in slot 1..130: set 1 frames 1..3,
// set 2 frames 4..6, set 3 all six.
void LoadMachineFrames(TUtensilManage& Manage, int32_t Slot, uint8_t Set);
// Item 39540 somewhere in the house answers 2 to the light effects' 2.
uint8_t HasItem39540(const TUtensilManage& Manage, uint8_t Value);

}  // namespace utensil_machine

class TFq_HInputDevice;
class TFq_GrBasic;

namespace utensil_machine {

// Once a frame in a house, front to back: the first piece or good under
// the mouse is hovered and every other is not (nothing in decor mode, in
// battle, or off a furniture floor). Pieces are met by their top level,
// then their bottom row, then their right column, as the cell walk meets
// them. The object hovered; nullptr none.
TFq_GrBasic* HoverPass(TUtensilManage& Manage, TFq_HInputDevice& Device, bool DecorMode);

}  // namespace utensil_machine
