#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/item_grid_form.h"

class TComImage;
class TThing;
class TFq_Editor;
class TFq_FixedButton;
class TLight;
class TOq_Compound_2Menu;

namespace registration {
class WindowRegistry;
}

// The compound (alchemy) window: one main material and up to two
// sub-materials, optionally a compound aid and an alchemy book, picked from
// the window's copy of the bag. Every placed bag slot carries busy kind 1
// on the status window's icon. The mix sends 23/14; the results (23/13)
// fly from the window into their bag slots at the sixth frame of the
// working look; 23/77 tells of a gem set into an item.
class TGy_CompoundForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 279;
  static constexpr int32_t kHeight = 418;
  static constexpr uint8_t kCompoundBusy = 1;  // the bag icon's busy kind
  static constexpr uint16_t kAidConflictItem = 34554;
  static constexpr std::array<uint16_t, 4> kAidItems{34216, 34241, 34554, 34980};
  static constexpr uint16_t kMiddleAlchemySkill = 15998;
  static constexpr uint16_t kHighAlchemySkill = 15999;
  static constexpr uint16_t kSkillMixSkill = 15902;
  static constexpr uint16_t kPrisonMap = 10004;

  // One result channel: the picture flying into a bag slot.
  struct TFlight {
    std::unique_ptr<TLight> Light;
    uint16_t PendingId = 0;  // not 0: a result waits for its flight
    uint8_t Slot = 0;        // not 0: the channel holds a result
    bool Running = false;    // the picture is under way
  };

  TGy_CompoundForm();
  ~TGy_CompoundForm() override;

  static bool IsAidItem(uint16_t Id);

  // --- Controls --------------------------------------------------------------------
  TFq_FixedButton* MixButton = nullptr;
  TFq_FixedButton* SkillMixButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;  // "Btn_Close_2"
  TFq_FixedButton* CheckBox = nullptr;
  TFq_Editor* CheckLabel = nullptr;
  TFq_FixedButton* LevelSelector = nullptr;
  std::array<TFq_FixedButton*, 4> LevelButtons{};  // 1..3
  std::array<TComImage*, 4> MaterialIcons{};       // 1 main, 2 and 3 sub
  TComImage* AidIcon = nullptr;
  TComImage* BookIcon = nullptr;
  TOq_Compound_2Menu* CountMenu = nullptr;

  // --- State -----------------------------------------------------------------------
  std::unique_ptr<TLight> WorkEffect;
  std::array<TFlight, 3> Flights;  // channels 1 and 2
  std::string RequestBody;         // 23/14 with its two code bytes
  uint8_t FlightCursor = 1;
  uint8_t PendingResults = 0;
  bool FlightsRunning = false;
  bool SkillMix = false;
  bool HasMiddleAlchemy = false;
  bool MiddleAlchemyOn = false;
  bool HasHighAlchemy = false;
  bool LevelListOpen = false;
  uint8_t AlchemyLevel = 0;
  int32_t CurrentSlot = 0;

  // --- Window ----------------------------------------------------------------------
  void Toggle();
  void Show() override;
  void Hide() override;
  void Paint() override;
  void SetCurrentSlot(int32_t Slot) override;
  void PickItem(int32_t Slot) override;

  // --- Slots -----------------------------------------------------------------------
  bool AddMaterial(int32_t Slot, int32_t Count);
  void SetMaterial(int32_t Slot, int32_t Index, int32_t Count);
  void RemoveMaterial(int32_t Index);
  void ClearMaterials();
  void PutAid(int32_t Slot);
  void ClearAid();
  void PutBook(int32_t Slot);
  void ClearBook();
  void GridRightClick(int32_t Slot);
  void ReleaseAllMarks();
  void RefreshMaterials();

  // --- Alchemy controls and their settings lines --------------------------------------
  void ReadAlchemySkills();
  void UpdateAlchemyControls();
  void ShowLevelSelector(bool Flag);
  void ToggleLevelList();
  void ChooseAlchemyLevel(int32_t Level);
  void ToggleMiddleAlchemy();
  void LoadBookFlags();
  void SaveBookFlags();

  // --- The mix and the server's answers (features/crafting/compound_mix.cpp) --------
  void DoMix();
  void SkillMixClick();
  void SendAfterGemWarning();
  void KeepAfterGemWarning() {}
  void ResetResults();
  void RevCompoundResult(std::string_view Payload);
  void RevGemInserted(std::string_view Payload);
  // The effect and the flights of one frame.
  void StepEffects();

 private:
  void Send();
  void StartIdleLook();
  void StartWorkingLook(int32_t FrameMs);
  // Shows the status window's icon of the channel's slot and empties it.
  void EndFlight(TFlight& Flight);
  void PaintGreyBlocks();
  // The aid rule: the conflict message from the material's name when it
  // may not go with aid 34554; true then.
  bool AidConflict(uint16_t Id);
  // The busy and lock checks of a pick; true when refused (after its text).
  bool SlotRefused(int32_t Slot);
  void ClearIcon(TComImage& Icon);
  void FillIcon(TComImage& Icon, int32_t Slot, int32_t Count);
  std::unique_ptr<TOq_Compound_2Menu> ownedMenu_;
  int32_t background_ = -1;
  int32_t skillBackground_ = -1;
  int32_t greyBlock_ = -1;
  int32_t listFrame_ = -1;
  int32_t selectorLabel_ = -1;
};

extern TGy_CompoundForm* CompoundForm;

// The bag's thing in slot 1..50; nil for another slot or without a player.
const TThing* CompoundBagThing(int32_t Slot);

// The conflict message of aid 34554: each piece cuts the text so far.
std::string CompoundConflictText(const std::string& ItemName, const std::string& AidName);

void RegisterWindowClasses_crafting(registration::WindowRegistry& Factories);
