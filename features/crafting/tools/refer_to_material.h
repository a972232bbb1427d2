#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TServiceIcon;

// The alchemist: for 2 points the server tells what an item is made of.
// An item dragged from the bag is shown with its name; the query button
// asks and sends 23/103 [item id, slot]; the answer (23/166) shows two
// numbers and up to five materials. It sets no busy marks.
class TReferToMaterial : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 221;
  static constexpr int32_t kHeight = 372;
  static constexpr int32_t kPrice = 2;
  static constexpr int32_t kMaterialCodes = 68;

  struct TMaterialRow {
    int32_t Picture = -1;
    std::string Name;
  };
  struct TMaterialEntry {
    const char* Name;
    const char* Picture;
  };
  // Material codes 1..68; entry 0 stands for none.
  static const std::array<TMaterialEntry, kMaterialCodes + 1> kAlchemyMaterials;

  TReferToMaterial();
  ~TReferToMaterial() override;

  TFq_FixedButton* QueryButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TServiceIcon* ItemIcon = nullptr;
  uint16_t ItemId = 0;
  uint8_t Slot = 0;
  std::array<TMaterialRow, 6> Materials{};  // rows 1..5
  std::string NameText;
  int32_t AnswerA = -1;
  int32_t AnswerB = -1;
  int32_t DigitPicture = -1;

  void Show() override;
  void Paint() override;
  void DropItem(int32_t Slot, int32_t ItemId);
  void FillIcon(int32_t Slot);
  void QueryClick();
  void SendQuery();
  void NoAction() {}
  void CloseClick();
  void ClearAnswer();
  void Reset();
  void CheckItem();
  void RevMaterial(std::string_view Payload);
  void ParseAnswer(std::string_view Payload);
  void MaterialEntry(int32_t Row, uint8_t Code);

 private:
  void DrawNumber(int32_t Value, int32_t X, int32_t Y);
};

extern TReferToMaterial* ReferToMaterial;
