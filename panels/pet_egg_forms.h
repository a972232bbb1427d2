#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFollowNpc;
class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

constexpr uint16_t kPetEggItem = 34'025;

// The page beside the fusion window that tells how fusion works.
class TPetEggFormInfo : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 388;
  static constexpr int32_t kHeight = 512;
  TPetEggFormInfo();
  ~TPetEggFormInfo() override;
};

// Two of the player's pets fused into a new one: the player picks them with
// the arrows, Fuse checks them, seven pictures follow each other every
// 300 ms, the request (94/1) leaves after the last, and the server's new
// pet (93) stands in the window for two seconds.
class TPetEggForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 395;
  static constexpr int32_t kHeight = 519;
  static constexpr uint32_t kStepMs = 300;
  static constexpr uint32_t kResultMs = 2'000;

  TPetEggForm();
  ~TPetEggForm() override;

  int32_t SlotA = 0, SlotB = 0;  // pet slots 1..10, 0 none
  std::unique_ptr<TFollowNpc> InputA, InputB, Result;
  uint8_t Running = 0, ResultShown = 0, Sent = 0;
  uint32_t TickTime = 0, ResultTime = 0;  // tick counts; 0 unset
  std::array<int32_t, 8> Pictures{};      // "petegg01".."petegg07" at 1..7
  int32_t Step = 0;
  bool Raised = false;
  TFq_FixedButton* FuseButton = nullptr;
  TFq_FixedButton* InfoButton = nullptr;
  std::array<TFq_FixedButton*, 3> PrevButtons{};  // by tag 1 (A), 2 (B)
  std::array<TFq_FixedButton*, 3> NextButtons{};

  void Show() override;
  void Paint() override;
  void PrevPet(int32_t Tag);
  void NextPet(int32_t Tag);
  void Fuse();
  void StartFusion();
  void ToggleInfo();
  // 93: [new pet's NPC id u32]; an id above 65,535 is malformed.
  static void RevFusionResult(std::string_view Payload);

 private:
  void Animate();
  void Choose(int32_t Tag, int32_t Slot);
  void Blank(TFollowNpc& Figure);
  void DrawFigure(TFollowNpc& Figure, int32_t X, int32_t Y, int32_t NameX, int32_t NameY,
                  int32_t Span);
};

extern TPetEggForm* PetEggForm;
extern TPetEggFormInfo* PetEggFormInfo;

// The pet egg from the bag: the window opens and is raised once.
void OpenPetEgg();

void RegisterPetEggWindows(registration::WindowRegistry& Factories);
// 94/1 out, 93 in.
void RegisterPetEggMessages(net::Dispatcher& Handlers, net::Composer& Builders);
