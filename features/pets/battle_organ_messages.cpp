// The line-up's messages (major 86, with 88/21), the per-character line-up
// file and the heal-all service.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "features/events/avg_manage.h"
#include "features/events/mission_review.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/battle_pet_status_form.h"
#include "features/social/team_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/files.h"
#include "player/player.h"

namespace {

constexpr std::string_view kLineUpOwner = "battle line-up";
// Ten assists of three bytes each: a 16-bit id and the tick.
constexpr size_t kAssistBytes = 30;
// The assist part plus ten rows of four bytes: 30 + 40.
constexpr size_t kFileBytes = 70;
constexpr uint32_t kSecondPlace = 4'500'000;
constexpr int32_t kRecoveryMs = 2000;

// Low byte first: 0x1234 is stored as 34 12.
void LineUpPut16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

// Reads two bytes without a range test, so callers check the length first. The casts keep a byte
// of 0x80 or more from becoming negative where char is signed.
uint16_t LineUpGet16(std::string_view in, size_t at) {
  return uint16_t(uint8_t(in[at]) | (uint8_t(in[at + 1]) << 8));
}

const TFollowNpc* LineUpFilePartner(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TBattleOrganForm::kRows) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// Maximum partners, then the saved line-up applied without the "Max number"
// notice.
void LineUpPrepareOpen(TBattleOrganForm& form, std::string_view payload) {
  net::Reader r(payload);
  // The limit has to stand before the file is loaded, because each saved choice is tested against
  // it in CanChooseMore.
  form.MaxPartners = TBattleOrganForm::MaxPartnersOfTeam(r.u8());
  form.MaxMessageOn = false;
  form.LoadLineUp();
  form.MaxMessageOn = true;
}

}  // namespace

// Player and partners share five places with the team, so a team of three leaves 5 - 3 = 2
// partners each. Sizes outside 2 to 5, a lone player included, get 4.
int32_t TBattleOrganForm::MaxPartnersOfTeam(uint8_t TeamSize) {
  switch (TeamSize) {
    case 2:
      return 3;
    case 3:
      return 2;
    case 4:
      return 1;
    case 5:
      return 0;
    default:
      return 4;
  }
}

// An id missing from the NPC table, or one past kRows assists, is dropped. The level is not used.
void TBattleOrganForm::AddAssist(uint16_t Id, uint8_t, uint8_t Kind) {
  if (!NpcTable || NpcTable->IndexOf(Id) == 0 || AssistCount >= kRows) return;
  // The count is raised before it is used as index, since the entries start at 1.
  TLineUpAssist& a = Assists[++AssistCount];
  a = {Id, 0, 0};
  // Only kind 2 is mandatory; other kinds stay unticked until the saved file is applied.
  if (Kind != 2) return;
  a.Checked = 1;
  a.Mandatory = 1;
  if (!LocalPlayer) return;
  if (const uint8_t slot = LocalPlayer->PetSlotById(Id); slot != 0) {
    // The player's own partner with this id is chosen directly, past ToggleChosen, so neither the
    // room limit nor a free position can refuse it. The ride handling that ToggleChosen would do
    // therefore follows here.
    ChosenIds[slot] = Id;
    if (HvTeamForm) {
      HvTeamForm->RideFlag[slot] = 1;
      HvTeamForm->RidePartnerSlot(slot);
    }
  }
}

// An assist list starts a new line-up: everything chosen, marked or forbidden before is dropped. A
// forbidden list therefore has to arrive after this message to have effect. The payload is a count
// and four bytes per assist.
void TBattleOrganForm::RecvAssists(std::string_view Payload) {
  ClearLineUp();
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint16_t id = r.u16();
    const uint8_t level = r.u8();
    const uint8_t kind = r.u8();
    AddAssist(id, level, kind);
  }
}

void TBattleOrganForm::RecvForbidden(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  ForbidMode = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint16_t id = r.u16();
    // Ids past kRows are still read but not stored. The first id goes to entry 1.
    if (i < kRows) ForbiddenIds[size_t(i) + 1] = id;
  }
}

// Nothing is cleared here, so the assists and forbidden ids received before stay in force for this
// window. OpenedByServer makes SendLeave clear the line-up later.
void TBattleOrganForm::RecvOpen(std::string_view Payload) {
  LineUpPrepareOpen(*this, Payload);
  OpenedByServer = true;
  Show();
}

void TBattleOrganForm::RecvOpenEvent(std::string_view Payload) {
  ClearLineUp();
  LineUpPrepareOpen(*this, Payload);
  // Set after ClearLineUp, which would reset it. CommitLineUp then answers even with an empty
  // choice.
  EventMode = true;
  // On these maps the partners fight by hand. This runs after the file was applied, so a saved
  // automatic mark does not survive it.
  if (LocalPlayer && IsMapGroup10508(LocalPlayer->MapNo)) {
    for (int32_t n = 1; n <= kRows; ++n) {
      const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(n));
      const TFollowNpc* p = LineUpFilePartner(slot);
      if (!p || p->CharId == 0 || IsForbidden(uint16_t(p->CharId))) continue;
      AutoToggles[size_t(n)]->Visible = false;
      Rows[slot].AutoMode = 0;
      ChangePicture(*AutoToggles[size_t(n)], "Btn_Manual_s");
    }
  }
  Show();
}

void TBattleOrganForm::SendLeave() {
  if (OpenedByServer) ClearLineUp();
  // The 86/13 builder reads this text during Send, as with PendingLineUp. The single byte is 1
  // while AvgManage is active, else 0.
  PendingLeave = std::string(1, char(AvgManage && AvgManage->Active ? 1 : 0));
  if (FConnect) FConnect->Send(86, 13, 0);
  PendingLeave.clear();
}

std::string TBattleOrganForm::LineUpFileName(uint32_t CharacterId) {
  // Character 42 gets User\42BattleOrg.Dat.
  return "User\\" + std::to_string(CharacterId) + "BattleOrg.Dat";
}

// Writes the assists, then the rows in displayed order. A row is its id low byte first, a chosen
// byte and an automatic byte: id 0x0102, chosen and automatic, becomes 02 01 01 01.
// ApplyLineUpBytes reads the same layout, so both must change together.
std::string TBattleOrganForm::LineUpBytes() const {
  std::string out;
  out.reserve(kFileBytes);
  for (int32_t i = 1; i <= kRows; ++i) {
    const TLineUpAssist& a = Assists[size_t(i)];
    LineUpPut16(out, a.NpcId);
    // A mandatory tick comes from the server and is not the player's own choice, so it is saved as
    // 0.
    out.push_back(char(a.Mandatory != 0 ? 0 : a.Checked));
  }
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t slot = LocalPlayer ? LocalPlayer->PetSlotByOrder(uint8_t(n)) : 0;
    const TFollowNpc* p = LineUpFilePartner(slot);
    uint16_t id = 0;
    uint8_t chosen = 0;
    if (slot != 0 && ChosenIds[slot] != 0) {
      id = ChosenIds[slot];
      chosen = 1;
    } else if (p) {
      // An unchosen partner is written with its id too, so that its automatic mark can be found
      // again. An empty row keeps id 0, which the reader skips.
      id = uint16_t(p->CharId);
    }
    LineUpPut16(out, id);
    out.push_back(char(chosen));
    out.push_back(char(p && Rows[slot].AutoMode == 3 ? 1 : 0));
  }
  return out;
}

// Works in two steps by length: under 30 bytes nothing is applied, from 30 to 69 only the assist
// ticks, and from 70 the rows as well.
void TBattleOrganForm::ApplyLineUpBytes(std::string_view Bytes) {
  if (Bytes.size() < kAssistBytes) return;
  for (int32_t e = 0; e < kRows; ++e) {
    const uint16_t id = LineUpGet16(Bytes, size_t(e) * 3);
    const uint8_t checked = uint8_t(Bytes[size_t(e) * 3 + 2]);
    for (int32_t i = 1; i <= kRows; ++i) {
      TLineUpAssist& a = Assists[size_t(i)];
      if (a.NpcId == id && a.Mandatory == 0) a.Checked = checked;
    }
  }
  if (Bytes.size() < kFileBytes || !LocalPlayer) return;
  for (int32_t e = 0; e < kRows; ++e) {
    const size_t at = kAssistBytes + size_t(e) * 4;
    const uint16_t id = LineUpGet16(Bytes, at);
    const uint8_t chosen = uint8_t(Bytes[at + 2]);
    const uint8_t autoByte = uint8_t(Bytes[at + 3]);
    if (id == 0) continue;
    for (int32_t n = 1; n <= kRows; ++n) {
      const uint8_t slot = LocalPlayer->PetSlotByOrder(uint8_t(n));
      const TFollowNpc* p = LineUpFilePartner(slot);
      // Partners are matched by id, not by position, so a saved mark finds its partner after the
      // order has changed. Ids that are no longer owned are ignored.
      if (!p || p->CharId == 0 || p->CharId != id) continue;
      // The automatic mark is set before the tests below, so the main pet and a working partner
      // get theirs although they are not chosen from the file.
      if (autoByte != 0) SetRowAuto(n, true);
      if (slot == LocalPlayer->CurrentPetSlot || p->CharId == LocalPlayer->WorkingPetId ||
          IsForbidden(id) || LocalPlayer->CheckPetLoyalty(slot, false))
        continue;
      if (chosen != 0 && BattlePetStatusForm) {
        BattlePetStatusForm->Slot = slot;
        BattlePetStatusForm->Row = uint16_t(n);
        // Choosing takes the popup's way, so its refusals and the room limit apply. Command 3
        // toggles, which is why OpenBattleLineUp empties the choice before loading.
        BattlePetStatusForm->Command(3);
      }
    }
  }
}

void TBattleOrganForm::SaveLineUp() {
  if (!LocalPlayer || LocalPlayer->Id == 0) return;
  // A failed write keeps the old file; the line-up already went out.
  const std::string bytes = LineUpBytes();
  platform::CreateDir("User");
  platform::WriteFileAtomic(LineUpFileName(LocalPlayer->Id), bytes.data(), bytes.size());
}

void TBattleOrganForm::LoadLineUp() {
  if (!LocalPlayer || LocalPlayer->Id == 0) return;
  const std::string name = LineUpFileName(LocalPlayer->Id);
  if (!platform::FileExists(name)) return;
  std::vector<uint8_t> bytes;
  // A longer file is not ours to read past its 70 bytes.
  if (!platform::ReadWholeFile(name, bytes, 4096)) return;
  if (bytes.size() > kFileBytes) bytes.resize(kFileBytes);
  ApplyLineUpBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The file goes by character id, which is the account number for place 1 and that number plus
// kSecondPlace for place 2: account 1000 gives 4501000. Other places and account 0 delete nothing.
void TBattleOrganForm::DeleteLineUpFile(uint32_t Account, uint8_t Place) {
  if (Account == 0 || (Place != 1 && Place != 2)) return;
  const uint32_t id = Place == 1 ? Account : Account + kSecondPlace;
  const std::optional<std::string> path = platform::ResolvePath(LineUpFileName(id));
  if (!path) return;
  std::error_code ec;
  // The error code overload does not throw for a missing or locked file.
  std::filesystem::remove(*path, ec);
  platform::ForgetDirectoryCache();
}

void TBattleOrganForm::HealAllClicked() {
  // Set before the balance request goes out, so that LineUpBalanceStep recognises the reply as
  // this window's.
  WaitingForBalance = true;
  if (FConnect) FConnect->Send(34, 1, 1);
}

// Runs when the balance is known. A full team is told so before the balance is looked at, and the
// 88/21 request goes out only from the box's first answer.
void TBattleOrganForm::CheckHealAll(int64_t Balance) {
  WaitingForBalance = false;
  if (!LocalPlayer) return;
  const auto needs = [](const THuman& h) {
    // Any difference counts, not only a shortage. SP is cut to 16 bits before it is compared:
    // 65636 is taken as 100.
    return h.GetAttribute(attr::kHp) != h.GetAttribute(attr::kMaxHp) ||
           uint16_t(h.GetAttribute(attr::kSp)) != h.GetAttribute(attr::kMaxSp);
  };
  bool needed = needs(*LocalPlayer);
  // Stops at the first partner in need; the player was tested first.
  for (uint8_t slot = 1; slot <= kRows && !needed; ++slot) {
    const TFollowNpc* p = LineUpFilePartner(slot);
    if (p && p->CharId != 0) needed = needs(*p);
  }
  if (!needed) return ShowTimedMessage("Team's HP and SP full. Recovery not needed.", kRecoveryMs);
  if (Balance < 1) return ShowTimedMessage("No enough points for recovery", kRecoveryMs);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Do you want to spend 1 Point to fully recover?", false,
        [] {
          if (FConnect) FConnect->Send(88, 21, 0);
        },
        [] {}, false);
}

// Returns 1 when the balance was meant for this window and 0 when it was not. CheckHealAll drops
// the flag, so one click takes one reply.
uint8_t LineUpBalanceStep(int64_t Points) {
  TBattleOrganForm* form = BattleOrganForm;
  if (!form || !form->Visible || !form->WaitingForBalance) return 0;
  form->CheckHealAll(Points);
  return 1;
}

void RegisterBattleOrganMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The window is looked up when a message arrives, not at registration, so handlers can be
  // registered before it exists and messages without a window are ignored.
  const auto form = [](void (TBattleOrganForm::*handler)(std::string_view)) {
    return [handler](std::string_view payload) {
      if (BattleOrganForm) (BattleOrganForm->*handler)(payload);
    };
  };
  handlers.on(86, 11, form(&TBattleOrganForm::RecvAssists), kLineUpOwner);
  handlers.on(86, 12, form(&TBattleOrganForm::RecvForbidden), kLineUpOwner);
  handlers.on(86, 13, form(&TBattleOrganForm::RecvOpen), kLineUpOwner);
  handlers.on(
      86, 14,
      [](std::string_view) {
        if (BattleOrganForm) BattleOrganForm->ClearLineUp();
      },
      kLineUpOwner);
  handlers.on(
      86, 15,
      [](std::string_view) {
        // A running scene is finished before the wait ends. With EventWaits off, later commits no
        // longer send 86/14.
        if (AvgManage && AvgManage->Active) AvgManage->FinishCutScene(0, true);
        if (BattleOrganForm) BattleOrganForm->EventWaits = false;
      },
      kLineUpOwner);
  handlers.on(
      86, 16, [](std::string_view) { ShowTimedMessage("Recovery successful", kRecoveryMs); },
      kLineUpOwner);
  handlers.on(
      86, 17,
      [](std::string_view) { ShowTimedMessage("No enough points for recovery", kRecoveryMs); },
      kLineUpOwner);
  handlers.on(
      86, 18,
      [](std::string_view) {
        if (BattleOrganForm) BattleOrganForm->EventWaits = true;
        if (Hv_MissionReviewForm && Hv_MissionReviewForm->Visible) Hv_MissionReviewForm->Hide();
      },
      kLineUpOwner);
  handlers.on(86, 31, form(&TBattleOrganForm::RecvOpenEvent), kLineUpOwner);
  handlers.on(
      86, 32, [](std::string_view) { ShowTimedMessage("Forbidden to use Ina", 1500); },
      kLineUpOwner);
  // Message numbers are separate for each direction: 86/12 brings the forbidden list in and takes
  // the line-up out. With nothing pending no body is added.
  builders.on(
      86, 12,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (BattleOrganForm && !BattleOrganForm->PendingLineUp.empty())
          out.add(net::Body(86, 12).bytes(BattleOrganForm->PendingLineUp).take());
      },
      kLineUpOwner);
  builders.on(
      86, 13,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (BattleOrganForm && !BattleOrganForm->PendingLeave.empty())
          out.add(net::Body(86, 13).bytes(BattleOrganForm->PendingLeave).take());
      },
      kLineUpOwner);
  builders.on(
      86, 14, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(86, 14).take()); },
      kLineUpOwner);
  builders.on(
      88, 21, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(88, 21).take()); },
      kLineUpOwner);
}
