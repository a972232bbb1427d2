#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;

// One room of the queue before joining it (reply 85/4), with its join
// request (85/5) and the join results (85/3).
class TDupDetailForm : public TFq_Form {
 public:
  TDupDetailForm();
  ~TDupDetailForm() override;

  uint16_t Room = 0;  // the room shown; 85/5 carries it
  uint8_t MemberCount = 0;
  std::string Title;
  std::string Description;
  std::string LevelText;
  std::string MaxPlayersText;
  std::string TimeText;

  // Lines: the member's name; data: the member's id in decimal.
  TFq_SelectText* MemberList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* JoinButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* ScrollUpButton = nullptr;
  TFq_FixedButton* ScrollDownButton = nullptr;

  void PaintTree(TFq_HInputDevice& Device) override;

  void RevRoomDetails(std::string_view Payload);
  void RevJoinResult(std::string_view Payload);
  void JoinRoom();
  // Reply 85/7 and 85/12 for the shown room.
  void AddMember(uint32_t PlayerId, uint8_t Count, uint16_t Room);
  void RemoveMember(uint32_t PlayerId, uint8_t Count, uint16_t Room);
  void ClearDetails();
  // The room and its texts; nothing for a number outside the instance maps.
  void SetRoom(uint16_t ARoom, uint8_t Count);

 private:
  // The first member line of an id; -1 when none.
  int32_t LineOfMember(uint32_t PlayerId) const;
};

extern TDupDetailForm* DupDetailForm;
