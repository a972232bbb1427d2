#pragma once
// The weapon information window: one of the eleven guild weapon kinds with
// its picture, name, level and six figures from the NPC table; two arrows
// step through the kinds.

#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFNpc;
namespace registration {
class WindowRegistry;
}

inline constexpr uint8_t kGuildWeaponKinds = 11;

struct TGuildWeaponFacts {
  std::string Icon;  // the picture's name
  std::string Name;
  uint8_t Level = 0;
  std::array<uint16_t, 6> Values{};
};

// The NPC id of weapon kind K (1..11); every kind's is 0 today.
int32_t GuildWeaponNpcId(uint8_t K);
// What the window shows for NPC Id of Table (nullptr: an empty record).
TGuildWeaponFacts GuildWeaponFactsOf(int32_t Id, const TFNpc* Table);

class TFq_ArmyWeaponInfo : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228, kHeight = 363;

  TFq_ArmyWeaponInfo();
  ~TFq_ArmyWeaponInfo() override;

  uint8_t Kind = 1;
  int32_t IconIndex = -1;
  TGuildWeaponFacts Facts;
  uint8_t TextStyle = 0;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* PreviousButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void ShowWeapon(uint8_t K);
  void NextWeapon();
  void PreviousWeapon();

 private:
  void Load();
};

extern TFq_ArmyWeaponInfo* ArmyWeaponInfo;

void RegisterWindowClasses_weaponInfo(registration::WindowRegistry& Factories);
