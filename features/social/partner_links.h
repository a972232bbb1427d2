#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The request fields of the partner windows that the composer's cases of
// majors 15 and 19 read. The team window, the riding menu and the inn window
// own them once they land; until then this block stands in for them.
struct TPartnerRequestFields {
  // The team window's chosen partner: 19/1 carries it in 32 bits, 19/4,
  // 19/5 and 19/8 in 16.
  uint32_t SelectedPartnerId = 0;
  // The team window's partner slot of 15/2 and 15/6, and the new name 15/6
  // carries.
  uint8_t SelectedSlot = 0;
  std::string NameText;
  // The riding menu's pet slot, whose partner 15/4 rides.
  int32_t RidingSlot = 0;
  // The inn window's ten bytes of 15/20; nothing is sent while empty.
  std::string FollowerOrderText;
};
TPartnerRequestFields& PartnerRequestFields();

// What the partner replies reach in subsystems that have not landed; each
// slot's neutral answer is noted.
struct TPartnerLinks {
  // The partner of pet slot 0..10 refuses to act (no lives, too much hate);
  // asked without a message. Neutral: false.
  std::function<bool(uint8_t slot)> PartnerRefuses;
  // The inn manager keeps the slot a new partner took; neutral: nothing.
  std::function<void(uint8_t slot)> SetInnSlot;
  // The inn window rebuilds its lists when it is shown; neutral: nothing.
  std::function<void()> RefreshInnLists;
  // The auto-battle records of a partner that left are forgotten; neutral:
  // nothing.
  std::function<void(uint32_t npcId)> ForgetPartner;
  // The auto-play profile is read again for the new partner list; neutral:
  // nothing.
  std::function<void()> LoadAdvProfile;
  // The status bar's partner portrait shows the current follower; neutral:
  // nothing.
  std::function<void()> ShowStatusBarPet;
  // The two auto-battle choice bytes and the actor click's pending flag are
  // cleared; neutral: nothing.
  std::function<void()> ClearFollowerChoice;
  // The battle fighter whose command is being chosen is the local player's
  // own figure; neutral: false.
  std::function<bool()> ActingFighterIsPlayer;
  // The cage window's two request bytes of 19/7; neutral: empty (nothing is
  // sent).
  std::function<std::string()> CageRequestText;
  // Reply 19/12 to the cage window, payload from the minor on; neutral:
  // nothing.
  std::function<void(std::string_view payload)> CageResult;
};
TPartnerLinks& PartnerLinks();
