// Message bodies: the input is handed to the registered reply kinds (their
// codes, then the input as the rest of the body), and once as a whole body.
// A kind must never read outside its payload; failures are logged and
// survived.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/bank_item_form.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/tactics_bag.h"
#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/fix_traffic_form.h"
#include "features/crafting/tools/packing_form.h"
#include "features/crafting/tools/refer_to_material.h"
#include "features/crafting/tools/sewing_kit_form.h"
#include "features/crafting/ware_menu.h"
#include "features/events/activity_form.h"
#include "features/events/event_manage.h"
#include "features/events/forum_form.h"
#include "features/events/mission_review.h"
#include "features/events/strategy_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/body_off_form.h"
#include "features/pets/career_form.h"
#include "features/pets/change_body.h"
#include "features/pets/npc_upgrade_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/pets/potential_form.h"
#include "features/pets/reborn_form.h"
#include "features/social/team_boxes.h"
#include "features/social/team_form.h"
#include "features/social/team_manage.h"
#include "fixtures/table_writers.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/account/cafe_id_form.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/chat_log.h"
#include "hud/gm_target.h"
#include "hud/server_question.h"
#include "items/bank_manage.h"
#include "items/garage_form.h"
#include "items/ground_items.h"
#include "items/market_forms.h"
#include "items/npc_shop.h"
#include "items/trade_utensil_form.h"
#include "login/create_character.h"
#include "login/prize_form.h"
#include "login/robot_style.h"
#include "panels/black_name_list_form.h"
#include "platform/browser.h"
#include "player/traffic_manage.h"
#include "text/offer_flags.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/world_players.h"

namespace {

// The globals the handlers reach, once for the whole run, in an empty
// installation folder.
struct World : NetFuzzWorld {
  TVu_GMForm gmTarget;
  // The server question, so that 16/1 reads its body.
  TVu_Question question;
  // The account windows that 35/x and 55/x open, fill and close.
  TFq_ChangePassWordForm changePassword;
  TFq_ReFillForm refill;
  TFq_CafeIDForm cafe;
  TGmManage gm;
  TGmForm gmForm;
  TMonitorManager monitor;
  // The world list, so its event notices read their bodies too.
  TWHumManage worldList;
  // The actor set and a map NPC in slot 1, for the NPC clicks (88/1).
  THumManage actors;
  // The event talk and announcements: the event manager with a few map
  // NPCs, and the boxes their texts open.
  TEventManage events;
  TFq_TalkMsgFormPlus timedBox;
  TFq_TalkMsgFormPlus msgBox;
  // The team replies keep the teams of the players in view; the question
  // boxes and the team window read theirs.
  TWk_TeamManage team;
  TWk_AskTeamMenu askBox;
  TWk_InviteTeamMenu inviteBox;
  THv_TeamForm teamForm;
  // The blacklist replies of major 14 fill and empty its copy.
  TKz_BlackNameListForm blacklist;
  // The chat logs the chat lines of major 2 are written to.
  TTalkMsgForm talkLog;
  TWorldMsgForm worldLog;
  // The camps of the map that the camp messages make, remove and redesign.
  TGy_CampManage camps;
  // The creation window's name check and the event-prize form's replies.
  TGY_CreateCharacter creation;
  TGy_IdAndPwForm prizeForm;
  // The robot style window the form switch replies reach, and the robot
  // item in the bag that the robot switch opens it over.
  TOq_RobotStyle robotStyle;
  // The ground items the ground lists place and remove.
  TGdThingManage ground;
  TFItem items;
  // The vehicle manager the vehicle rows park, board and wreck with.
  Pv_TTrafficManage traffic;
  // The bank's replies fill the local player's bank cells.
  TBankThingManage bank;
  // The shop windows that the replies of majors 27, 25, 62 and 23 fill.
  TGy_NpcStoreForm store;
  TGy_SaleToNpcForm sale;
  TWk_SaleMenu market;
  TWk_SaleNetMenu marketList;
  TGy_GarageForm garage;
  TGy_TradeUtensilForm tradeUtensil;
  // The review refusals (86/19) and the strategy window (88/31).
  THv_MissionReviewForm review;
  THv_StrategyForm strategy;
  // The event calendar and its detail window, which 88/18..20, 88/26 and
  // 88/39 fill and show.
  THv_ActivityForm activity;
  THv_ActivitySubInfo activitySub;
  // The news panel, which 88/25 and 88/28 reach.
  THv_ForumForm forum;
  // The compound window's results and gems (23/13, 23/77) and the house's
  // crafting jobs (major 64).
  std::unique_ptr<TGy_CompoundForm> compound = std::make_unique<TGy_CompoundForm>();
  // The forging window, which 25/51 and 25/53 reach.
  std::unique_ptr<TEnhanceEquipForm> forge = std::make_unique<TEnhanceEquipForm>();
  TUtensilManage utensils;
  // The extra packs (major 68) and the tactics bags with their seven
  // windows (major 99).
  std::unique_ptr<TGy_MiniThingGridForm> packs = std::make_unique<TGy_MiniThingGridForm>();
  TOq_TacticsBagManage tactics;
  std::array<std::unique_ptr<TOq_TacticsBagForm>, TOq_TacticsBagManage::kWindows> tacticsForms;
  // The item services' replies: the vehicle repair (23/81), the sewing kit
  // (23/105), the packing (94/1) and the material query (23/166), shown so
  // that it reads its answer.
  std::unique_ptr<TKz_FixTrafficForm> repair = std::make_unique<TKz_FixTrafficForm>();
  std::unique_ptr<TKz_SewingKitForm> sewing = std::make_unique<TKz_SewingKitForm>();
  std::unique_ptr<TPackingForm> packing = std::make_unique<TPackingForm>();
  std::unique_ptr<TReferToMaterial> query = std::make_unique<TReferToMaterial>();
  // Point forging in a run over bag slot 5, which the try results (88/34)
  // step.
  std::unique_ptr<THv_UsePointEncForm> points = std::make_unique<THv_UsePointEncForm>();
  // The restore and re-roll windows, whose replies (106/1, 106/2) change a
  // bag slot; the pliers' reply (23/143) needs no window.
  std::unique_ptr<TRestoreForm> restore = std::make_unique<TRestoreForm>();
  std::unique_ptr<TReSetForm> reset = std::make_unique<TReSetForm>();
  // The three extra bags, which their replies (23/245..23/247) write.
  std::unique_ptr<TUw_Form> bags[3] = {std::make_unique<TUw_Form>(), std::make_unique<TUw_Form>(),
                                       std::make_unique<TUw_Form>()};
  // The warehouse that 23/46 opens and the bank window whose marks 30/6 and
  // 30/7 take off.
  std::unique_ptr<TWk_WareMenu> ware = std::make_unique<TWk_WareMenu>();
  std::unique_ptr<TZi_BankItemForm> bankForm = std::make_unique<TZi_BankItemForm>();
  // The pet class room open over a pet in slot 1, which 23/243 plays, the
  // class choice 23/248 opens and the model change 107/1 answers.
  std::unique_ptr<TOq_PetClsMenu> classRoom = std::make_unique<TOq_PetClsMenu>();
  std::unique_ptr<TOq_PetChoseForm> classChoice = std::make_unique<TOq_PetChoseForm>();
  std::unique_ptr<TOq_BodyOffForm> modelChange = std::make_unique<TOq_BodyOffForm>();
  // The transformation (23/107) and the job window's replies (79/2, 79/3).
  TChangeBody changeBody;
  std::unique_ptr<TCareerForm> career = std::make_unique<TCareerForm>();
  // The partner windows: the potential answer (23/238) on a shown window,
  // the upgrade (44/x) and the revival lists and questions (66/x).
  std::unique_ptr<TPotentialForm> potential = std::make_unique<TPotentialForm>();
  std::unique_ptr<TFq_NPCUpgradeForm> upgrade = std::make_unique<TFq_NPCUpgradeForm>();
  std::unique_ptr<TGy_RebornForm> reborn = std::make_unique<TGy_RebornForm>();
  // Each kind's codes, listed once: the handler table is frozen.
  std::vector<std::string> prefixes;
  std::string body;

  World() {
    Vu_GMForm = &gmTarget;
    Vu_Question = &question;
    ChangePassWordForm = &changePassword;
    // A web link a body names is recorded, never opened in a browser.
    ProgramStarter() = [](const std::vector<std::string>&) { return true; };
    ReFillForm = &refill;
    CafeIDForm = &cafe;
    GmManage = &gm;
    GmForm = &gmForm;
    MonitorManager = &monitor;
    CreateWorldPlayers();
    CreateSpecActionSet();
    WHumManage = &worldList;
    EventManage = &events;
    TeamManage = &team;
    AskTeamBox = &askBox;
    InviteTeamBox = &inviteBox;
    HvTeamForm = &teamForm;
    BlackNameListForm = &blacklist;
    TalkMsgForm = &talkLog;
    WorldMsgForm = &worldLog;
    CampManage = &camps;
    CreateCharacterForm = &creation;
    IdAndPwForm = &prizeForm;
    RobotStyleForm = &robotStyle;
    TrafficManage = &traffic;
    BankThingManage = &bank;
    NpcStoreForm = &store;
    SaleToNpcForm = &sale;
    SaleMenu = &market;
    SaleNetMenu = &marketList;
    GarageForm = &garage;
    TradeUtensilForm = &tradeUtensil;
    Hv_MissionReviewForm = &review;
    Hv_StrategyForm = &strategy;
    Hv_ActivityForm = &activity;
    Hv_ActivitySubInfo = &activitySub;
    Hv_ForumForm = &forum;
    GdThingManage = &ground;
    CompoundForm = compound.get();
    EnhanceEquipForm = forge.get();
    UtensilManage = &utensils;
    ExtraPackForm = packs.get();
    for (int32_t n = 0; n < TOq_TacticsBagManage::kWindows; ++n) {
      tacticsForms[size_t(n)] = std::make_unique<TOq_TacticsBagForm>(n);
      tactics.Forms[size_t(n)] = tacticsForms[size_t(n)].get();
    }
    TacticsBagManage = &tactics;
    FixTrafficForm = repair.get();
    SewingKitForm = sewing.get();
    PackingForm = packing.get();
    ReferToMaterial = query.get();
    query->Visible = true;
    UsePointEncForm = points.get();
    points->UseMode = 1;
    points->FromInventory = 1;
    points->EquipSlot = 5;
    points->Visible = true;
    RestoreForm = restore.get();
    ReSetForm = reset.get();
    for (uint8_t k = 1; k <= 3; ++k)
      bags[k - 1]->SetKind(k);
    ToolsBagForm = bags[0].get();
    MaterialsBagForm = bags[1].get();
    PledgesBagForm = bags[2].get();
    WareMenu = ware.get();
    BankItemForm = bankForm.get();
    PetClsMenu = classRoom.get();
    PetChoseForm = classChoice.get();
    BodyOffForm = modelChange.get();
    ChangeBody = &changeBody;
    CareerForm = career.get();
    PotentialForm = potential.get();
    NPCUpgradeForm = upgrade.get();
    RebornForm = reborn.get();
    potential->Visible = true;
    fixtures::TableFileWriter rows(tables::kItemLayout);
    rows.Add().U16(tables::item_field::Id, 34031);
    rows.Add().U16(tables::item_field::Id, 48001).U8(tables::item_field::Kind, 39);
    tables::ListNoticeSink notices;
    items.LoadFromBytes(rows.Write(), {}, notices);
    ItemTable = &items;
    TimedMsgBox = &timedBox;
    MsgBox = &msgBox;
    for (uint16_t slot : {1, 4, 100})
      MapNpcs[slot] = std::make_unique<TMapNpc>(kMapNpcBase + slot);
    // The players the state and look rows name: the local player 1000 and,
    // in view, 1001, 1002 and 900; the local player and 900 are also in the
    // world list.
    SetUpPlayer(Player());
    Player().AddPetToSlot(1, 12002);
    classRoom->PetSlot = 1;
    classRoom->Visible = true;
    CreatePlayersArray();
    for (int32_t slot : {1, 2, 3}) {
      PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
      PlayersArray[size_t(slot)]->CharId = slot == 3 ? 900u : uint32_t(1000 + slot);
    }
    for (const uint32_t id : {1'000u, 900u}) {
      const int32_t slot = worldList.FindWorldSlot(id);
      WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
      WorldPlayers[size_t(slot)]->Id = id;
    }
    Requeue();
    for (const auto& kind : connect.Handlers.registeredKinds()) {
      std::string& codes = prefixes.emplace_back(1, char(kind.Major));
      if (kind.Minor >= 0) codes.push_back(char(kind.Minor));
      if (kind.Sub >= 0) codes.push_back(char(kind.Sub));
    }
  }

  ~World() {
    for (int32_t slot : {1, 2, 3})
      PlayersArray[size_t(slot)].reset();
    ClearMapNpcs();
    Vu_Question = nullptr;
    ChangePassWordForm = nullptr;
    ReFillForm = nullptr;
    CafeIDForm = nullptr;
    EventManage = nullptr;
    TeamManage = nullptr;
    AskTeamBox = nullptr;
    InviteTeamBox = nullptr;
    HvTeamForm = nullptr;
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    CampManage = nullptr;
    CreateCharacterForm = nullptr;
    IdAndPwForm = nullptr;
    RobotStyleForm = nullptr;
    BankThingManage = nullptr;
    NpcStoreForm = nullptr;
    SaleToNpcForm = nullptr;
    SaleMenu = nullptr;
    SaleNetMenu = nullptr;
    GarageForm = nullptr;
    TradeUtensilForm = nullptr;
    Hv_MissionReviewForm = nullptr;
    Hv_StrategyForm = nullptr;
    Hv_ForumForm = nullptr;
    GdThingManage = nullptr;
    CompoundForm = nullptr;
    UtensilManage = nullptr;
    ExtraPackForm = nullptr;
    TacticsBagManage = nullptr;
    UsePointEncForm = nullptr;
    RestoreForm = nullptr;
    ReSetForm = nullptr;
    ToolsBagForm = MaterialsBagForm = PledgesBagForm = nullptr;
    WareMenu = nullptr;
    BankItemForm = nullptr;
    PetClsMenu = nullptr;
    PetChoseForm = nullptr;
    BodyOffForm = nullptr;
    CareerForm = nullptr;
    ChangeBody = nullptr;
    PotentialForm = nullptr;
    NPCUpgradeForm = nullptr;
    RebornForm = nullptr;
    ItemTable = nullptr;
    TrafficManage = nullptr;
    TimedMsgBox = nullptr;
    MsgBox = nullptr;
  }

  // The local player 1000, with the robot item in bag slot 5; a return to
  // the server list (a move-back notice) leaves a fresh one to set up.
  void SetUpPlayer(TPlayer& p) override {
    p.CharId = 1000;
    p.Inventory[5].ItemId = 34031;
    p.Inventory[5].Count = 1;
  }

  // A queued GM message, so that a player-online reply has work to do; put
  // back after every input, which may have delivered it. The replies only
  // free a queued entry, so entry 1 is the only one an input can touch:
  // refilling all 1,500 took a twentieth of the run.
  void Requeue() {
    gm.GmMessageTable[1] = {1, 0, "queued", 46'000.0};
    gm.CurrentEntry = 0;
  }
};

}  // namespace

// Under the fuzzing engine an input reaches one share of the kinds, picked by
// its first byte, so a run tries many more inputs and a mutated first byte
// moves it to another share; the replay test hands each input to every kind.
#ifdef CLIENT_FUZZ_ENGINE
constexpr size_t kShares = 64;
#else
constexpr size_t kShares = 1;
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t share = size > 0 ? data[0] % kShares : 0;
  for (size_t k = share; k < world.prefixes.size(); k += kShares) {
    world.body.assign(world.prefixes[k]).append(input);
    world.connect.DispatchBody(world.body);
  }
  world.connect.DispatchBody(input);
  world.Reset();
  world.Requeue();
  world.camps.Clear();
  world.ground.ClearAll();
  world.ground.FlyingLights.clear();
  world.ground.LandingLights.clear();
  // An event target the announcements read, in and out of the NPC slots.
  world.events.TargetNpc = uint16_t(size > 0 ? data[0] : 4);
  // A run that the input's results may have ended starts again.
  world.points->Running = true;
  world.points->SingleTry = size > 1 && data[1] % 2 == 1;
  world.points->TargetLevel = 10;
  return 0;
}
