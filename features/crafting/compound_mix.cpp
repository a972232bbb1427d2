// The compound window's working half: the checks of the mix, the 23/14
// body, the compound effect and the result flights of 23/13 and 23/77.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "actors/light.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/compound_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "player/player.h"

namespace {

constexpr TPoint kEffectAt{228, 116};
constexpr TPoint kWorkAt{260, 130};
constexpr TPoint kFlightFrom{260, 70};
// Item id handed to FindFreeGridSlot before a mix; an answer of 0 is taken as a full bag.
constexpr uint16_t kFreeSlotProbe = 10001;
constexpr int32_t kEffectFrames = 24;

// A slot without a bag icon is skipped quietly, so callers need not test for one first.
void ShowIcon(int32_t slot, bool visible) {
  if (TWk_EquipImage* icon = BagMarkIcon(slot)) icon->Visible = visible;
}

std::string Bracketed(const std::string& name) {
  return "[ " + name + " ]";
}

}  // namespace

// --- Effect looks ------------------------------------------------------------------

void TGy_CompoundForm::StartIdleLook() {
  const TPoint at = AbsolutePos();
  WorkEffect->Start("Compounding", 200, 1, 1, kEffectFrames, 1, at.X + kEffectAt.X,
                    at.Y + kEffectAt.Y, 255, true, 0, 0, 0, 0.36);
}

// StepEffects recognises the working look by MoveType 2 and lets the result pictures go at its
// sixth frame, so a result that is to fly needs this look started first.
void TGy_CompoundForm::StartWorkingLook(int32_t FrameMs) {
  const TPoint at = AbsolutePos();
  WorkEffect->Start("Compounding", FrameMs, 1, kEffectFrames, kEffectFrames, 2, at.X + kWorkAt.X,
                    at.Y + kWorkAt.Y, 255, false, 0, 0, 0, 0.36);
}

// Gives the channel back for the next result. The icon is shown before Slot is zeroed, since Slot
// is what names it. PendingResults is left alone here; a caller that counted the result lowers it
// itself.
void TGy_CompoundForm::EndFlight(TFlight& Flight) {
  if (Flight.Slot != 0) ShowIcon(Flight.Slot, true);
  Flight.Running = false;
  Flight.Slot = 0;
  Flight.PendingId = 0;
  if (Flight.Light) Flight.Light->Number = 0;
}

// --- The mix -----------------------------------------------------------------------

void TGy_CompoundForm::SkillMixClick() {
  if (!LocalPlayer || LocalPlayer->LearnedSkillIndex(kSkillMixSkill) == 0) return;
  SkillMix = true;
  DoMix();
  SkillMix = false;
}

// Works in three stages: it counts and checks the material icons, builds the request body, then
// applies the gem and cape rules before sending. A refusal leaves the icons and marks as they are,
// so the player can change one material and try again.
void TGy_CompoundForm::DoMix() {
  if (!LocalPlayer || !ItemTable || !ThingManage) return;
  if (LocalPlayer->MapNo == kPrisonMap) {
    ShowTimedMessage("Can't do in prison", 1500);
    return;
  }
  if (ThingManage->FindFreeGridSlot(kFreeSlotProbe) == 0) {
    ShowTimedMessage("Inv is full", 1000);
    return;
  }
  // Emptied before the materials are looked at, so a mix refused during the counting leaves no
  // earlier request staged.
  RequestBody.clear();
  int32_t n = 0, capes = 0, gems = 0, books = 0, stones = 0;
  std::string capeName, gemName;
  std::array<int32_t, 3> stoneSlots{};  // by the running stone total 1..2
  std::array<int32_t, 3> equipment{};
  int32_t equipmentCount = 0;
  int32_t mainSlot = 0;
  std::array<int32_t, 2> subs{};
  int32_t subCount = 0;
  for (int32_t i = 1; i <= 3; ++i) {
    const TComImage& icon = *MaterialIcons[size_t(i)];
    if (icon.SlotNo == 0) continue;
    const TThing* thing = CompoundBagThing(icon.SlotNo);
    // A slot without a thing gives id 0. An id the item table has no record for ends the mix
    // without a message.
    const uint16_t id = thing ? thing->ItemId : 0;
    if (ItemTable->IndexOf(id) == 0) return;
    ++n;
    const std::string name = ItemTable->GetName(id);
    if (ItemTable->GetCompoundState(id) != 0) {
      std::string text = name + "Can't make";
      // The limit counts bytes of the whole text: a name of 20 bytes plus the 10 of the ending
      // makes 30 and is cut to 24, leaving four bytes of the ending.
      if (text.size() > 24) text.resize(24);
      ShowTimedMessage(text, 2000);
      return;
    }
    // The post-increment counts every cape but keeps the first one's name for the message; gems
    // below work the same way.
    if (ItemTable->IsSubKind142(id) && capes++ == 0) capeName = name;
    if (ItemTable->IsGemId22154(id) && gems++ == 0) gemName = name;
    if (ItemTable->GetParam45OfSubKind141(id) != 0) {
      if (i == 1) {
        ShowTimedMessage("Book can't be main mat", 2000);
        return;
      }
      // Looks at the whole stack in the bag, not at the count chosen for the icon, so a book lying
      // in a stack of two is refused even when one piece was picked.
      if (thing->Count != 1) {
        ShowTimedMessage("Alchemy book", 2000);
        return;
      }
      ++books;
    }
    if (ItemTable->IsEquipment(id)) {
      if (equipmentCount < 3) equipment[size_t(equipmentCount)] = icon.SlotNo;
      ++equipmentCount;
    } else if (ItemTable->IsSocketStone(id)) {
      // Counts pieces, not icons. One icon with a single stone fills stoneSlots[1]; one icon with
      // two stones fills stoneSlots[2] and is refused further down, before entry 1 is read.
      stones += icon.Count;
      if (stones < 3) stoneSlots[size_t(stones)] = icon.SlotNo;
    }
    // The first filled icon becomes the main material and the later ones become subs. With icon 1
    // empty, icon 2 on slot 7 and icon 3 on slot 9, the main slot is 7 and the one sub is 9.
    if (mainSlot == 0)
      mainSlot = icon.SlotNo;
    else if (subCount < 2)
      subs[size_t(subCount++)] = icon.SlotNo;
  }
  if (n <= 1) {
    ShowTimedMessage("Use at least 2 items", 2000);
    return;
  }
  if (books >= 2) {
    ShowTimedMessage("Alchemy book", 2000);
    return;
  }
  // A book does not count as a material. Main, sub and one book give 3 - 1 = 2 and pass; main and
  // one book give 2 - 1 = 1 and are refused.
  if (n - books <= 1) {
    ShowTimedMessage("Need to use at least 2 materials", 2000);
    return;
  }
  if (gems > 0) {
    if (stones > 0) {
      ShowTimedMessage("Use gem interface to insert it", 2000);
      return;
    }
    if (capes > 0) {
      ShowTimedMessage(capeName + "Unable" + gemName + "Unable", 2000);
      return;
    }
  }
  if (subCount == 2) {
    const uint32_t a = ItemTable->IndexOf(CompoundBagThing(subs[0])->ItemId);
    const uint32_t b = ItemTable->IndexOf(CompoundBagThing(subs[1])->ItemId);
    if (a == 0 || b == 0) return;
    namespace f = tables::item_field;
    // The sub with the lower Material value goes first in the body, whatever order the player
    // placed them in: 9 and 4 are swapped, equal values stay put.
    if (ItemTable->Record(a).U16(f::Material) > ItemTable->Record(b).U16(f::Material))
      std::swap(subs[0], subs[1]);
  }
  if (mainSlot == 0 || subCount + 1 != n) return;
  const TWk_EquipImage* aidMark = AidIcon->SlotNo != 0 ? BagMarkIcon(AidIcon->SlotNo) : nullptr;
  // Aid 34554 needs two free slots, where the check at the top is content with one.
  if (aidMark && aidMark->ItemId == kAidConflictItem && ThingManage->CountFreeSlots() < 2) {
    ShowTimedMessage("Not enough space", 3000);
    return;
  }
  // The count of a slot is the first material icon's that shows it.
  const auto countOf = [this](int32_t slot) -> uint8_t {
    for (int32_t i = 1; i <= 3; ++i)
      if (MaterialIcons[size_t(i)]->SlotNo == slot) return uint8_t(MaterialIcons[size_t(i)]->Count);
    return 0;
  };
  const bool aid = AidIcon->SlotNo != 0 && IsAidItem(uint16_t(AidIcon->ItemId));
  // Order of the bytes: 23, 14, skill mix, material count, aid flag, aid slot, book slot, then
  // slot and count of the main material and of each sub. Main slot 3 with 1 piece and sub slot 8
  // with 2, without aid or book, give 23 14 0 2 0 0 0 3 1 8 2.
  std::string body{char(23), char(14),          char(SkillMix ? 1 : 0),
                   char(n),  char(aid ? 1 : 0), char(aid ? AidIcon->SlotNo : 0)};
  if (BookIcon->SlotNo != 0) {
    const TThing* book = CompoundBagThing(BookIcon->SlotNo);
    // The book is looked up again in the bag: if its slot no longer holds an item with that
    // parameter, the mix stops. Without a book the byte below is 0.
    if (!book || ItemTable->GetParam45OfSubKind141(book->ItemId) == 0) return;
  }
  body += char(BookIcon->SlotNo);
  body += char(mainSlot);
  body += char(countOf(mainSlot));
  for (int32_t s = 0; s < subCount; ++s) {
    body += char(subs[size_t(s)]);
    body += char(countOf(subs[size_t(s)]));
  }
  // Staged before the remaining checks because the gem question returns from this method and its
  // answer sends this very body.
  RequestBody = std::move(body);

  if (stones > 0) {
    // Setting a stone takes exactly one stone, one piece of equipment and nothing else, so a book
    // or a third material alongside is refused too.
    if (stones != 1 || equipmentCount != 1 || n != 2) {
      ShowTimedMessage("Can only insert 1 gem into 1 item!", 3000);
      return;
    }
    const TThing& e = *CompoundBagThing(equipment[0]);
    const std::string name = Bracketed(ItemTable->GetName(e.ItemId));
    if (e.InsertedItemId != 0) {
      ShowTimedMessage(name + "Already applied", 2000);
      return;
    }
    // Equipment position 6 skips the kind rules below. Elsewhere a stone of kind 54 needs position
    // 3 and a sub-kind other than 137: position 2 is refused, position 3 with sub-kind 136 passes.
    if (ItemTable->GetEquipPos(e.ItemId) != 6) {
      const uint16_t stone = CompoundBagThing(stoneSlots[1])->ItemId;
      if (ItemTable->GetKind(e.ItemId) == 11) {
        ShowTimedMessage(name + "Can't insert in firearm", 2000);
        return;
      }
      if (ItemTable->GetKind(stone) == 54 && ItemTable->GetEquipPos(e.ItemId) != 3) {
        ShowTimedMessage(name + "Can't insert in non-weapon", 2000);
        return;
      }
      if (ItemTable->GetKind(stone) == 54 && ItemTable->GetSubKind(e.ItemId) == 137) {
        ShowTimedMessage(name + "Can't insert, slot taken", 2000);
        return;
      }
    }
  }
  if (capes > 0 && !(capes == 1 && stones == 1)) {
    ShowTimedMessage("Job capes can only fit 1 gem", 2000);
    return;
  }
  for (int32_t k = 0; k < equipmentCount && k < 3; ++k) {
    // One piece that already holds a gem is enough to ask. The method then returns with icons and
    // marks in place: a yes sends the staged body, a no changes nothing.
    if (CompoundBagThing(equipment[size_t(k)])->InsertedItemId == 0) continue;
    if (TimedMsgBox)
      TimedMsgBox->ShowMessageBox(
          "Item has inlaid magic gem. Continue?", false, [this] { SendAfterGemWarning(); },
          [this] { KeepAfterGemWarning(); }, false);
    return;
  }
  // The request goes out before the icons it was built from are emptied.
  Send();
  StartWorkingLook(100);
  ClearMaterials();
  ReleaseAllMarks();
  ClearAid();
  ClearBook();
}

void TGy_CompoundForm::Send() {
  // Carries just the codes; the composer's builder for 23/14 takes the content from RequestBody,
  // which must be filled by now.
  if (FConnect) FConnect->Send(23, 14, 0);
}

// The aid and book go too, as on the direct path: left in the window they
// would be sent again with the next mix while no mark holds them.
void TGy_CompoundForm::SendAfterGemWarning() {
  Send();
  StartWorkingLook(200);
  ClearMaterials();
  ReleaseAllMarks();
  ClearAid();
  ClearBook();
}

// --- The server's answers ----------------------------------------------------------

void TGy_CompoundForm::ResetResults() {
  // RevCompoundResult switches the channel before using it, so after a reset the next result goes
  // to channel 2.
  FlightCursor = 1;
  for (size_t c = 1; c <= 2; ++c) {
    Flights[c].PendingId = 0;
    Flights[c].Slot = 0;
  }
  ClearMaterials();
  FlightsRunning = false;
  PendingResults = 0;
}

void TGy_CompoundForm::RevCompoundResult(std::string_view Payload) {
  // Messages alternate between the two channels, so a second answer can arrive while the first
  // picture is still flying. A channel still taken from two messages ago is finished at once.
  FlightCursor = FlightCursor == 1 ? 2 : 1;
  // StepEffects gives up unlaunched results while this flag is set; lowering it lets the new
  // result wait for its own flight.
  FlightsRunning = false;
  TFlight& channel = Flights[FlightCursor];
  const auto lower = [this] {
    if (PendingResults > 0) --PendingResults;
  };
  if (channel.Slot != 0) {
    EndFlight(channel);
    lower();
  }
  net::Reader r(Payload);
  // A record is four bytes: item id, one byte read past, bag slot. Ten bytes make two records and
  // the last two are ignored.
  while (r.remaining() >= 4) {
    const uint16_t id = r.u16();
    r.u8();
    const uint8_t slot = r.u8();
    if (slot > kSlots) {
      platform::DeveloperLogLine("23/13: result slot " + std::to_string(slot) +
                                 " outside 0..50 dropped");
      continue;
    }
    // A later record of the same message takes the channel: the earlier
    // one's icon shows again, and its share of the counter goes.
    if (channel.Slot != 0) {
      ShowIcon(channel.Slot, true);
      lower();
    }
    channel.PendingId = id;
    channel.Slot = slot;
    // With the window hidden no picture flies, so the bag icon stays visible and the channel is
    // freed again.
    if (Visible) {
      ShowIcon(slot, false);
      ++PendingResults;
    } else {
      channel.PendingId = 0;
      channel.Slot = 0;
    }
  }
  if (PendingResults > 0) StartWorkingLook(100);
  ClearMaterials();
}

void TGy_CompoundForm::RevGemInserted(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t slot = r.u8();
  const uint16_t gem = r.u16();
  // Checked before the slot indexes the inventory; a bad slot throws and leaves the item and both
  // channels untouched.
  if (slot < 1 || slot > kSlots) throw net::RangeError("23/77: gem slot outside 1..50");
  if (!LocalPlayer) return;
  TThing& thing = LocalPlayer->Inventory[slot];
  thing.InsertedItemId = gem;
  const std::string gemName = ItemTable ? ItemTable->GetName(gem) : std::string();
  ShowTimedMessage(gemName + "Has a gem" + Bracketed(thing.ItemName()), 2000);
  // Both channels end first, which brings back their hidden bag icons before channel 1 is taken
  // over.
  for (size_t c = 1; c <= 2; ++c)
    if (Flights[c].Slot != 0) EndFlight(Flights[c]);
  const TWk_EquipImage* mark = BagMarkIcon(slot);
  // The picture follows what the bag icon shows: its look item if set, else its own item, and the
  // thing's id when there is no icon.
  Flights[1].PendingId =
      mark ? uint16_t(mark->LookItemId != 0 ? mark->LookItemId : mark->ItemId) : thing.ItemId;
  Flights[1].Slot = slot;
  ShowIcon(slot, false);
  ClearMaterials();
}

// --- Every frame -------------------------------------------------------------------

void TGy_CompoundForm::StepEffects() {
  const TPoint at = AbsolutePos();
  if (WorkEffect->Number != 0) {
    WorkEffect->X = at.X + kEffectAt.X;
    WorkEffect->Y = at.Y + kEffectAt.Y;
    WorkEffect->Update();
    if (!WorkEffect->Draw(false) || WorkEffect->Number == 0) StartIdleLook();
  }
  // Without a result waiting the working look plays on to its end.
  const bool waiting = Flights[1].PendingId != 0 || Flights[2].PendingId != 0;
  // Frames count from 0, so 5 is the sixth.
  if (WorkEffect->MoveType == 2 && WorkEffect->FrameCounter == 5 && waiting) {
    for (size_t c = 1; c <= 2; ++c) {
      TFlight& flight = Flights[c];
      if (flight.PendingId == 0 || !ItemTable) continue;
      const uint32_t record = ItemTable->IndexOf(flight.PendingId);
      // A result without an item record or with a slot outside the bag is not launched and keeps
      // its PendingId, which the last block of this method looks for.
      if (record == 0 || flight.Slot < 1 || flight.Slot > kSlots) continue;
      std::string picture = std::to_string(ItemPictureNumber(record, 0));
      if (!PicDB || PicDB->IndexOfName(picture) < 0) picture = "1000";
      const TWk_EquipImage& target = *Icons[size_t(flight.Slot)];
      flight.Light->Start(picture, 0, 1, 1, 1, 3, at.X + kFlightFrom.X, at.Y + kFlightFrom.Y, 255,
                          false, 0, at.X + target.Left + 16, at.Y + target.Top + 32, 0.18);
      flight.Running = true;
      // Cleared at launch so the same result is not started twice; Slot stays, because EndFlight
      // needs it to show the icon on arrival.
      flight.PendingId = 0;
    }
    StartIdleLook();
    FlightsRunning = true;
  }
  bool underWay = false;
  for (size_t c = 1; c <= 2; ++c) {
    TFlight& flight = Flights[c];
    if (!flight.Running) continue;
    flight.Light->Update();
    flight.Light->Draw(false);
    if (flight.Light->Arrived || flight.Light->Number == 0) {
      EndFlight(flight);
      if (PendingResults > 0) --PendingResults;
    } else {
      underWay = true;
    }
  }
  if (FlightsRunning && !underWay) FlightsRunning = false;
  // Reached while another picture is still flying. A result that kept its PendingId without being
  // launched is given up here: its icon shows again and the counter drops.
  if (FlightsRunning && WorkEffect->FrameCounter == 0) {
    bool pending = false;
    for (size_t c = 1; c <= 2; ++c) {
      TFlight& flight = Flights[c];
      if (flight.Running || flight.PendingId == 0) continue;
      EndFlight(flight);
      if (PendingResults > 0) --PendingResults;
    }
    for (size_t c = 1; c <= 2; ++c)
      pending = pending || Flights[c].PendingId != 0;
    if (!pending) FlightsRunning = false;
  }
}
