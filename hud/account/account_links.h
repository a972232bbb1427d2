#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TFq_FixedButton;
class TFq_GrBasic;

// What the account windows ask of the main window and the login above this
// floor. Every call goes through links::Call, so an empty entry does nothing.
struct TAccountLinks {
  // A changed password: the kept reconnection data log in with it from now.
  std::function<void(const std::string& Password)> UpdateReconnectPassword;
  // The character of this account slot (1 or 2) was deleted: its automatic-
  // play profile goes too.
  std::function<void(uint32_t Account, uint8_t Slot)> CharacterDeleted;
};
TAccountLinks& AccountLinks();

// A button of the account windows: its picture's source rectangle is its own
// size at the picture's top left.
TFq_FixedButton* NewAccountButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                                  int32_t W, int32_t H);
