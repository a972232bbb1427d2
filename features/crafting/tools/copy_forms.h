#pragma once
#include <cstdint>
#include <string_view>

#include "features/crafting/tools/item_tool_frame.h"

// The copier: the server copies an equipment item; the window closes as
// soon as the request leaves (23/177).
class TCopyForm : public TToolFrameForm {
 public:
  static constexpr uint16_t kTool = 34523;
  TCopyForm();
  void SendCopy();

 protected:
  const char* RefusalOf(const TThing& Target) const override;
  bool IsTool(uint16_t ItemId) const override { return ItemId == kTool; }
  bool TargetHint() const override { return false; }
  const char* NoTargetText() const override { return "Dupe tool unset"; }
  const char* Question() const override;
  void Send() override { SendCopy(); }
  void FillPreview(int32_t Slot) override;
};

// The style restorer: a sewn look comes off again (23/178, answered by
// 106/1).
class TRestoreForm : public TToolFrameForm {
 public:
  TRestoreForm();
  void SendRestore();
  // 106/1: [slot]; the slot's item wears its own look again.
  void RevRestore(std::string_view Payload);

 protected:
  bool RefusesSupportLock() const override { return true; }
  const char* RefusalOf(const TThing& Target) const override;
  bool IsTool(uint16_t ItemId) const override { return ItemId == 34478 || ItemId == 34479; }
  const char* NoTargetText() const override { return "No healing items"; }
  const char* Question() const override;
  void Send() override { SendRestore(); }
  void FillPreview(int32_t Slot) override;
};

// The value re-roll: the server rolls the levels of the item's bonuses anew
// (106/2 both ways).
class TReSetForm : public TToolFrameForm {
 public:
  TReSetForm();
  void SendReset();
  // 106/2: [1][slot][new bonus levels]; another first byte is not ours.
  void RevReset(std::string_view Payload);

 protected:
  bool RefusesSupportLock() const override { return true; }
  const char* RefusalOf(const TThing& Target) const override;
  bool IsTool(uint16_t ItemId) const override { return ItemId == 34549 || ItemId == 34550; }
  const char* NoTargetText() const override { return "Unused tool"; }
  const char* Question() const override;
  void Send() override { SendReset(); }
};

extern TCopyForm* CopyForm;
extern TRestoreForm* RestoreForm;
extern TReSetForm* ReSetForm;
