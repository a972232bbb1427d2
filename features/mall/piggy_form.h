#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}  // namespace registration
class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;

// Silver is carried as items: 30000 is one silver, 30328 fifty.
constexpr uint16_t kSilverItem = 30000;
constexpr uint16_t kSilverOf50Item = 30328;
constexpr uint16_t kPiggyBankItem = 39121;
constexpr uint16_t kTigerBankItem = 39448;
constexpr uint16_t kPurseItem = 34232;

// The carried silver: one per item 30000, fifty per item 30328.
int32_t CarriedSilver();
// The free bag slots taking out this much silver needs: its fifties come
// back as stacks of up to 50 items 30328, the rest as one stack of 30000.
int32_t SlotsForSilver(int32_t Amount);

// What the piggy bank and the purse share: the stored and carried silver,
// an amount to take out and one to put in, each with its bar and its two
// step buttons, kept within the stored or the carried silver every frame.
class TSilverStoreForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 359;
  static constexpr int32_t kHeight = 217;
  static constexpr int32_t kMessageMs = 1200;

  explicit TSilverStoreForm(const char* Picture);

  TFq_Editor* StoredDisplay = nullptr;
  TFq_Editor* CarriedDisplay = nullptr;
  TFq_Editor* TakeAmount = nullptr;
  TFq_Editor* DepositAmount = nullptr;
  TFq_ScrollButton* TakeBar = nullptr;
  TFq_ScrollButton* DepositBar = nullptr;
  TFq_FixedButton* DepositButton = nullptr;
  TFq_FixedButton* TakeButton = nullptr;
  int32_t BankIcon = -1;
  int32_t SilverIcon = -1;
  int32_t BankIconX = 35;

  // The silver the window holds now; the take amount never goes above it.
  virtual int32_t Balance() const = 0;
  virtual void DepositClick() = 0;
  virtual void TakeClick() = 0;

  // The amounts typed or set, read from their editors.
  int32_t TakeValue() const;
  int32_t DepositValue() const;
  void StepTake(bool Up);
  void StepDeposit(bool Up);
  void Paint() override;

 protected:
  void ResetAmounts();
  // The request text: action, slot and the amount in 4 bytes.
  static std::string AmountRequest(uint8_t Action, uint8_t Slot, int32_t Amount);
};

// The window of a bank standing as furniture in the player's house: the
// piggy bank or the tiger bank. Its balance is the player's and holds at
// most 40,000 silver.
class TPiggyForm : public TSilverStoreForm {
 public:
  static constexpr int32_t kMaxBalance = 40'000;

  TPiggyForm();
  ~TPiggyForm() override;

  uint8_t BankKind = 1;  // 1 the piggy bank, 2 the tiger bank
  uint8_t FurnitureIndex = 0;
  std::string RequestText;  // the 23/133 request after major and minor

  // The bank of a placed furniture object: its kind and object index.
  void OpenForBank(uint8_t Kind, uint8_t Index);
  void Show() override;
  int32_t Balance() const override;
  void DepositClick() override;
  void TakeClick() override;
  // 23/240 from the minor on: [unused byte][balance, 4 bytes].
  static void RevBalance(std::string_view Payload);
};

// The window of a purse item in the bag. Its balance is kept in the purse
// item itself and holds at most 20,000 silver.
class TPurseForm : public TSilverStoreForm {
 public:
  static constexpr int32_t kMaxBalance = 20'000;

  TPurseForm();
  ~TPurseForm() override;

  uint8_t PurseSlot = 0;  // the purse's bag slot 1..50
  // Cleared on opening: the next press on a bag icon raises the window once.
  bool Raised = false;

  void OpenForSlot(uint8_t Slot);
  void Show() override;
  int32_t Balance() const override;
  void DepositClick() override;
  void TakeClick() override;
};

extern TPiggyForm* PiggyForm;
extern TPurseForm* PurseForm;

void RegisterWindowClasses_piggy(registration::WindowRegistry& Factories);
