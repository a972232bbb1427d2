#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THuman;
class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The wedding application: the couple's two figures with the answer
// buttons (request 45/11), the application's results by code (45/20), the
// figures' poses (45/30) and the ceremony played line by line in the story
// box (45/21). The server runs the procedure; this only shows it.
class TMarryApplication : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 303;
  static constexpr int32_t kHeight = 249;
  static constexpr uint32_t kOfficiantId = 14786;

  struct TPose {
    uint8_t FrameSet = 2;
    uint8_t Frame = 0;
  };

  TMarryApplication();
  ~TMarryApplication() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* MarryButton = nullptr;
  TFq_panel* GreyMarry = nullptr;  // stands in the marry button's place once pressed
  std::unique_ptr<THuman> OwnFigure;
  std::unique_ptr<THuman> PartnerFigure;
  std::unique_ptr<THuman> Officiant;
  std::unique_ptr<THuman> Groom;
  std::unique_ptr<THuman> Bride;
  // The couple whose wedding was announced last (0, 0: none); it keeps a
  // repeated announcement out of the chat.
  uint32_t CoupleA = 0;
  uint32_t CoupleB = 0;
  TPose OwnPose;
  TPose PartnerPose;
  // The map slots of the groom and the bride while they are other players
  // on the map (0: not on the map, or the local player).
  int32_t GroomSlot = 0;
  int32_t BrideSlot = 0;

  void Open();
  void ResetPoses();
  void CloseClick();
  void MarryClick();
  void Paint() override;
  void Hide() override;

  void RevPartner(std::string_view payload);       // 45/1
  void RevResult(std::string_view payload);        // 45/20
  void RevCeremonyStep(std::string_view payload);  // 45/21
  void RevPose(std::string_view payload);          // 45/30

  void PlayWeddingMusic(uint8_t wedding);
  void SetWeddingEffect(uint8_t on);

 private:
  void Announce(std::string_view payload, uint8_t code, const std::string& name1,
                const std::string& name2);
  void AddResultItem(std::string_view payload);
};

extern TMarryApplication* MarryApplication;

// One row of the application's result table: the text shown for a code, and
// whether it follows the resolved name, goes to the chat too, and how long it
// shows. Codes with their own steps (7, 8, 11, 19, 21, 22, 23, 27, 28, 29)
// are not in it.
struct TMarryResultText {
  uint8_t Code;
  const char* Text;
  bool AfterName;
  bool Chat;
  int32_t Ms;
};
// The row of a code; nullptr for a code with its own steps or none.
const TMarryResultText* MarryResultText(uint8_t code);

// The ceremony's line of a step: speaker (0 none, 1 officiant, 2 groom,
// 3 bride), text and duration; an empty text for a step without one. Step
// 23's text goes to the chat only; 24 and 25 also go to the chat.
struct TCeremonyLine {
  uint8_t Speaker = 0;
  std::string Text;
  int32_t Ms = 0;
};
TCeremonyLine CeremonyLine(uint8_t step, const std::string& groom, const std::string& bride);
// The frame set of the couple's map actors in a step: 9; 15 and 11; 13.
uint8_t CeremonyFrameSet(uint8_t step, bool groom);

void RegisterWindowClasses_marryApplication(registration::WindowRegistry& Factories);
