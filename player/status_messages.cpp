/*
 * Applies the attribute changes the server sends under major 8 to the local player or a partner,
 * hands those for others to a link, and builds the stat requests. A handler reads the record, sets
 * the mute flag, then the attribute; in battle, 8/1 and 8/2 also bring the fighter's copy up to
 * date from the character, so the character must be written first. Requests are sent in two
 * stages: the text is parked in StatRequestTexts, and the builder picks it up when the message is
 * composed, so it has to be stored before Send.
 */
#include "player/status_messages.h"

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kStatusOwner = "status messages";
constexpr uint8_t kMajor = 8;

namespace code {
constexpr uint8_t Hp = 25;
constexpr uint8_t Sp = 26;
constexpr uint8_t StatPoints = 38;
constexpr uint8_t Power = 66;
constexpr uint8_t MaxHp = 205;
constexpr uint8_t MaxSp = 206;
constexpr uint8_t MaxHpInputs = 207;
constexpr uint8_t MaxSpInputs = 208;
}  // namespace code

// The attribute record after its header. The mute byte is there only when
// the payload has exactly the size that includes it.
struct AttributeRecord {
  uint8_t Code = 0;
  // 2 makes Value negative; any other number leaves it as it is. Sign 2 with Value 30 gives -30
  // from Signed.
  uint8_t Sign = 0;
  uint32_t Value = 0;
  int32_t Second = 0;
  bool HasMute = false;
  uint8_t Mute = 0;

  int32_t Signed() const {
    const int32_t v = int32_t(Value);
    // Negating the lowest value wraps, as the 32-bit arithmetic does.
    return Sign == 2 ? int32_t(0u - uint32_t(v)) : v;
  }
};

// Payload sizes (from the minor) that carry the mute byte.
constexpr size_t kOwnSizeWithMute = 1 + 11;
// The record takes 10 bytes (1 + 1 + 4 + 4) and the mute byte makes 11. A partner's message has 3
// more in front, the kind and the slot, hence 14; the extra 1 is the minor.
constexpr size_t kPartnerSizeWithMute = 1 + 14;

AttributeRecord ReadRecord(net::Reader& r, size_t sizeWithMute) {
  AttributeRecord a;
  a.Code = r.u8();
  a.Sign = r.u8();
  a.Value = r.u32();
  a.Second = r.i32();
  // Compares the size of the whole payload, not what is left to read, so each caller must pass the
  // size for its own layout.
  if (r.payload().size() == sizeWithMute) {
    a.HasMute = true;
    a.Mute = r.u8();
  }
  return a;
}

// Throws instead of cutting the value down: 70000 would otherwise turn into 4464.
uint16_t Word(int32_t v) {
  if (v < 0 || v > 0xFFFF) throw ERangeError();
  return uint16_t(v);
}

// Without a mute byte the flag keeps its earlier value; it is not cleared.
void ApplyMute(THuman& who, const AttributeRecord& a) {
  if (a.HasMute) who.LevelUpSilent = a.Mute;
}

void ShowExtraButton() {
  links::Call(StatusLinks().SetExtraButtonShown, true);
}

// The battle field's copies of fighter s follow the character's values.
void UpdateBattleCopies(int32_t s, const THuman& who, uint8_t attributeCode, int32_t v) {
  const TStatusLinks& h = StatusLinks();
  switch (attributeCode) {
    case code::Hp:
      // Hp is passed on in full 32 bits, while Sp and Power must fit 16 and go through Word.
      links::Call(h.SetBattleHp, s, v);
      break;
    case code::Sp:
      links::Call(h.SetBattleSp, s, Word(v));
      break;
    case code::Power:
      links::Call(h.SetBattlePower, s, Word(v));
      break;
    // These codes change what a maximum is worked out from, so v is not the number to copy. The
    // resulting maximum is read back from the character, which must already hold the new input.
    case code::MaxHpInputs:
    case code::MaxSpInputs: {
      THuman* fighter = links::Ask(h.Fighter, static_cast<THuman*>(nullptr), s);
      if (!fighter) break;
      const bool hp = attributeCode == code::MaxHpInputs;
      const uint8_t max = hp ? code::MaxHp : code::MaxSp;
      fighter->SetAttribute(max, who.GetAttribute(max), 0);
      break;
    }
    default:
      break;
  }
}

void ApplyOwn(const AttributeRecord& a, bool battleCopies) {
  TPlayer& player = *LocalPlayer;
  const int32_t v = a.Signed();
  ApplyMute(player, a);
  player.SetAttribute(a.Code, v, a.Second);
  if (!battleCopies || !player.InBattle()) return;
  // Index 0 means the player is not among the fighters, and there is no copy to update.
  const int32_t s = links::Ask(StatusLinks().FighterIndexById, 0, player.Id);
  if (s != 0) UpdateBattleCopies(s, player, a.Code, v);
}

void RevOwnAttribute(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  ApplyOwn(ReadRecord(r, kOwnSizeWithMute), true);
  ShowExtraButton();
}

void RevPartnerAttribute(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  // Other kinds are ignored before the rest is read.
  if (kind != 4 && kind != 24) return;
  const uint16_t slot = r.u16();
  // Keeps the index inside what Pets is asked for below, and refuses a bad slot even when there is
  // no local player.
  if (slot > 10) throw ERangeError();
  const AttributeRecord a = ReadRecord(r, kPartnerSizeWithMute);
  if (!LocalPlayer) return;
  // Slot 0 and an empty slot (no look set) name no partner: nothing to
  // update.
  THuman* partner = slot == 0 ? nullptr : LocalPlayer->Pets[slot].get();
  if (!partner || partner->LookReady == 0) return;
  const int32_t v = a.Signed();
  ApplyMute(*partner, a);
  partner->SetAttribute(a.Code, v, a.Second);
  if (!LocalPlayer->InBattle()) return;
  const int32_t s = links::Ask(StatusLinks().PetIndexByOwner, 0, *partner, LocalPlayer->Id);
  if (s != 0) UpdateBattleCopies(s, *partner, a.Code, v);
}

void RevOtherAttribute(std::string_view payload) {
  links::Call(StatusLinks().RevOtherAttribute, payload);
}

// Only while nothing waits to be assigned: no points on the equipment
// window and no unassigned stat points.
void RevOwnAttributeIfSettled(std::string_view payload) {
  // A message that comes while points are pending is dropped, not kept for later. One that passes
  // leaves the battle copies and the extra button alone.
  if (!LocalPlayer) return;
  if (links::Ask(StatusLinks().EquipPointsPending, false)) return;
  if (LocalPlayer->GetAttribute(code::StatPoints) != 0) return;
  net::Reader r(payload);
  ApplyOwn(ReadRecord(r, kOwnSizeWithMute), false);
}

// Takes Value as unsigned: 3,000,000,000 stays that, where Signed would make it -1,294,967,296.
// The sign test comes before any write, so a refused record changes nothing.
void RevOwnUnsignedAttribute(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  const AttributeRecord a = ReadRecord(r, kOwnSizeWithMute);
  // 0 - value in 64 bits: only 0 stays inside the unsigned range.
  if (a.Sign == 2 && a.Value != 0) throw ERangeError();
  ApplyMute(*LocalPlayer, a);
  LocalPlayer->SetUnsignedAttribute(a.Code, a.Value, a.Second);
  ShowExtraButton();
}

void BuildStatRequest(uint8_t minor, uint32_t, net::BodyList& out) {
  const TStatRequestTexts& texts = StatRequestTexts();
  net::Body body(kMajor, minor);
  body.bytes(minor == 1 ? texts.EquipStatText : texts.DebugAttributeText);
  out.add(body);
}

}  // namespace

TStatRequestTexts& StatRequestTexts() {
  static TStatRequestTexts texts;
  return texts;
}

std::string MakeStatText(uint8_t target,
                         std::initializer_list<std::pair<uint8_t, uint32_t>> attributes) {
  return MakeStatText(target, std::vector<std::pair<uint8_t, uint32_t>>(attributes));
}

// Lays out the target, the number of pairs, then 5 bytes a pair: one attribute gives 7 bytes. The
// count is a single byte, hence the limit of 255.
std::string MakeStatText(uint8_t target,
                         const std::vector<std::pair<uint8_t, uint32_t>>& attributes) {
  if (attributes.size() > 255) throw ERangeError();
  net::Body body(0);
  body.u8(target).u8(uint8_t(attributes.size()));
  for (const auto& [attributeCode, value] : attributes)
    body.u8(attributeCode).u32(value);
  // Drops the leading code byte that the Body was opened with; BuildStatRequest puts the real
  // major and minor in front.
  return body.take().substr(1);
}

std::string MakeStatRaiseText(uint8_t position, uint8_t attributeCode) {
  if (!LocalPlayer) return {};
  uint8_t target = 0;
  if (position != 0) {
    target = LocalPlayer->PetSlotByOrder(position);
    // Target 0 is the player, so a position without a partner must end here or the point would go
    // to the player.
    if (target == 0) return {};
  }
  return MakeStatText(target, {{attributeCode, 1}});
}

bool SendStatRaise(uint8_t position, uint8_t attributeCode) {
  std::string text = MakeStatRaiseText(position, attributeCode);
  // Tested before the text is stored, so a failed call leaves the earlier text in place.
  if (text.empty() || !FConnect) return false;
  StatRequestTexts().EquipStatText = std::move(text);
  FConnect->Send(kMajor, 1, 0);
  return true;
}

TStatusLinks& StatusLinks() {
  static TStatusLinks links;
  return links;
}

// Minors 1 and 2 are used in both directions: as requests they carry stat texts, as replies
// attribute records.
void RegisterStatusMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(kMajor, {1, 2}, BuildStatRequest, kStatusOwner);
  handlers.on(kMajor, 1, RevOwnAttribute, kStatusOwner);
  handlers.on(kMajor, 2, RevPartnerAttribute, kStatusOwner);
  handlers.on(kMajor, 3, RevOtherAttribute, kStatusOwner);
  handlers.on(kMajor, 4, RevOwnAttributeIfSettled, kStatusOwner);
  handlers.on(kMajor, 5, RevOwnUnsignedAttribute, kStatusOwner);
}
