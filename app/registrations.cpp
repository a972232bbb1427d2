#include "app/registrations.h"
#include "app/links.h"
#include "app/message_families.h"
#include "features/guild/castle_manage.h"

#include <memory>

#include "actors/fixed_actions.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/ride_offsets.h"
#include "actors/role_draw.h"
#include "actors/scratch_humans.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/motion_skill.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/auto_play_form_plus.h"
#include "battle/ui/auto_play_return_log.h"
#include "battle/ui/battle_head_form.h"
#include "battle/ui/battle_judge_forms.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/battle_skill_form.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/method_btn_form.h"
#include "battle/ui/msg_skins_form.h"
#include "battle/ui/soldier_orders.h"
#include "battle/ui/sound_vol_form.h"
#include "data/calculator.h"
#include "data/fight_scene_tables.h"
#include "data/formula_table.h"
#include "data/item_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/relate_tbl_mng.h"
#include "data/scene_city_startup.h"
#include "data/skill_table.h"
#include "features/city/map/search_village_form.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_entry.h"
#include "features/city/model/city_registration.h"
#include "features/city/windows/blue_print_form.h"
#include "features/city/windows/build_test_forms.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/dev_test_panel.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/sce_book_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/simulate_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/windows/town_tactic_form.h"
#include "features/city/windows/village_info_form.h"
#include "features/city/world/send_soldier_menu.h"
#include "features/city/world/village_card_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_registration.h"
#include "features/crafting/compound_form.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "features/crafting/forging/enhance_recover_form.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "features/crafting/storage/extra_bag_form.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "features/crafting/storage/storage_windows.h"
#include "features/crafting/storage/tactics_bag.h"
#include "features/crafting/to_share_form.h"
#include "features/crafting/tools/item_services.h"
#include "features/crafting/tools/item_tool_register.h"
#include "features/crafting/ware_menu.h"
#include "features/events/activity_form.h"
#include "features/events/agree_officer.h"
#include "features/events/avg_manage.h"
#include "features/events/collection_form.h"
#include "features/events/event_manage.h"
#include "features/events/forum_form.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/events/mission_review.h"
#include "features/events/online_info.h"
#include "features/events/scene_exp_form.h"
#include "features/events/serial_number_form.h"
#include "features/events/spa_form.h"
#include "features/events/star_system.h"
#include "features/events/strategy_form.h"
#include "features/events/task_view.h"
#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/fort_editor.h"
#include "features/guild/fort_windows.h"
#include "features/guild/guild_create_form.h"
#include "features/guild/guild_forms.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_permissions.h"
#include "features/guild/guild_window.h"
#include "features/guild/guild_window_emblem.h"
#include "features/guild/hire_mercenary_form.h"
#include "features/guild/join_war_form.h"
#include "features/guild/member_command_form.h"
#include "features/guild/notice_messages.h"
#include "features/guild/siege_test_panel.h"
#include "features/guild/summon_mercenary_form.h"
#include "features/housing/atm_deposit_form.h"
#include "features/housing/atm_transfer_form.h"
#include "features/housing/bed_form.h"
#include "features/housing/black_board_form.h"
#include "features/housing/brew_forms.h"
#include "features/housing/change_camp_form.h"
#include "features/housing/computer_form.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/door_plate_form.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/exchange_form.h"
#include "features/housing/fish_box_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/ice_box_form.h"
#include "features/housing/maid_manager.h"
#include "features/housing/music_center.h"
#include "features/housing/park_form.h"
#include "features/housing/piano_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/poto_book_form.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "features/housing/washer_form.h"
#include "features/mall/cost_money_manager.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/eight_twelve_form.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/forage_form.h"
#include "features/mall/god_feather_form.h"
#include "features/mall/mall_messages.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/pet_gift_form.h"
#include "features/mall/piggy_form.h"
#include "features/mall/shop_sys_msg_form.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/battle_pet_status_form.h"
#include "features/pets/bulletin_form.h"
#include "features/pets/career_form.h"
#include "features/pets/change_body.h"
#include "features/pets/change_role_name.h"
#include "features/pets/inn_form.h"
#include "features/pets/move_way_forms.h"
#include "features/pets/npc_upgrade_form.h"
#include "features/pets/pet_status_form.h"
#include "features/pets/pet_training_messages.h"
#include "features/pets/potential_form.h"
#include "features/pets/reborn_form.h"
#include "features/pets/time_effect_status.h"
#include "features/skills/partner_skill_list.h"
#include "features/skills/skill_form.h"
#include "features/skills/skill_planners.h"
#include "features/skills/skill_record_form.h"
#include "features/skills/skill_study_forms.h"
#include "features/skills/skill_tree_form.h"
#include "features/skills/skill_tree_view.h"
#include "features/social/atm_sub_form.h"
#include "features/social/block_msg_list_form.h"
#include "features/social/blocked_list.h"
#include "features/social/couple_list.h"
#include "features/social/friend_list.h"
#include "features/social/guild_battle_page.h"
#include "features/social/hotkey_file.h"
#include "features/social/inn_manage.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "features/social/marry_application.h"
#include "features/social/marry_card.h"
#include "features/social/marry_divorce.h"
#include "features/social/marry_sub_form.h"
#include "features/social/partner_manage.h"
#include "features/social/partner_menus.h"
#include "features/social/personal_profile.h"
#include "features/social/social_form.h"
#include "features/social/spouse_panel.h"
#include "features/social/team_boxes.h"
#include "features/social/team_form.h"
#include "features/social/team_manage.h"
#include "features/social/wedding_friend_list.h"
#include "features/trade/auction_windows.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/buy_pet_stall_form.h"
#include "features/trade/buy_utensil_form.h"
#include "features/trade/buy_vender_menu.h"
#include "features/trade/express_form.h"
#include "features/trade/gift_exchange_form.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/money_menu.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/trade_manage.h"
#include "features/trade/trade_menu.h"
#include "features/trade/utensil_stall_form.h"
#include "features/trade/vender_menu.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/first_book_form.h"
#include "features/travel/gps_form.h"
#include "features/travel/magnet_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "features/travel/module_forms.h"
#include "features/travel/sight_see_form.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "features/travel/transmi_form.h"
#include "features/travel/waymark_form.h"
#include "features/travel/world_map.h"
#include "graphics/cloud_manage.h"
#include "graphics/ensign.h"
#include "graphics/furniture_overlay.h"
#include "graphics/mouse_info.h"
#include "graphics/pxl_bits.h"
#include "gui/register_startup.h"
#include "gui/register_windows.h"
#include "hud/chat_input_bar_register.h"
#include "hud/chat_log_register.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "hud/menus/debug_menu.h"
#include "hud/menus/system_menus.h"
#include "hud/register_windows.h"
#include "items/bank_manage.h"
#include "items/drag_item.h"
#include "items/ground_items.h"
#include "items/register_windows.h"
#include "items/thing_manage.h"
#include "login/alt_new_role.h"
#include "login/register_windows.h"
#include "minigames/register_minigames.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "panels/emotion_form.h"
#include "panels/get_url.h"
#include "panels/lucky_star_forms.h"
#include "panels/register_windows.h"
#include "panels/status_icons.h"
#include "panels/top100_form.h"
#include "panels/trade_lock_forms.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/media_player.h"
#include "player/layouts.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/form_input.h"
#include "shell/loading/register_loading.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"
#include "shell/net/socket_events.h"
#include "shell/start/startup_tables.h"
#include "shell/world/return_to_server.h"
#include "shell/world/world_entry.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "text/font_hooks.h"
#include "text/offer_flags.h"
#include "tools/battle_test_lists.h"
#include "tools/calculator_forms.h"
#include "tools/debug_get_item.h"
#include "tools/debug_panels.h"
#include "tools/gm_console.h"
#include "tools/inert_windows.h"
#include "tools/module_bar.h"
#include "tools/module_menu.h"
#include "tools/task_tools.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/camp_manage.h"
#include "world/fireworks.h"
#include "world/map.h"
#include "world/map_draw.h"
#include "world/scene_element.h"
#include "world/scene_pass.h"
#include "world/weather.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

template <typename T>
void FreeGlobal(T*& global) {
  delete global;
  global = nullptr;
}

// Text: the text drawing on the display, the font renderer and the
// special-action flags.
void RegisterText(shell::StartupTables& tables) {
  tables.RegisterCreate("TextDrawing", [] { InitTextDrawing(Form1 ? Form1->DXDraw1 : nullptr); });
  tables.RegisterFree("TextDrawing", [] { DoneTextDrawing(); });
  tables.RegisterCreate("DrawFont", [] {
    if (!DrawFont) CreateDrawFont();
  });
  tables.RegisterFree("DrawFont", [] { FreeDrawFont(); });
  tables.RegisterCreate("SpecActionSet", [] { CreateSpecActionSet(); });
  tables.RegisterFree("SpecActionSet", [] { FreeSpecActionSet(); });
}

// The objects of the map, local player and mini-game layers that exist so
// far.
void RegisterGameObjects(shell::StartupTables& tables) {
  tables.RegisterCreate("SceneMap",
                        [] { SceneMap = new TMap(Form1 ? Form1->DXDraw1 : nullptr, ExeDir); });
  tables.RegisterFree("SceneMap", [] { FreeGlobal(SceneMap); });
  tables.RegisterCreate("PlayersArray", [] { CreatePlayersArray(); });
  tables.RegisterFree("PlayersArray", [] { FreePlayersArray(); });
  // The ride-pet offsets, with the pet index of the NPC table made before.
  tables.RegisterCreate("RidePet", [] { CreateRidePet(); });
  tables.RegisterFree("RidePet", [] { FreeRidePet(); });
  tables.RegisterCreate("ScratchHuman", [] { CreateScratchHuman(); });
  tables.RegisterFree("ScratchHuman", [] { FreeGlobal(ScratchHuman); });
  tables.RegisterFree("ScratchHuman2", [] { FreeGlobal(ScratchHuman2); });
  tables.RegisterFree("ScratchHuman3", [] { FreeGlobal(ScratchHuman3); });
  tables.RegisterFree("ScratchHuman4", [] { FreeGlobal(ScratchHuman4); });
  tables.RegisterFree("ScratchHuman5", [] { FreeGlobal(ScratchHuman5); });
  // The event texts that ship with the client, read once.
  tables.RegisterCreate("TFixedActionMgr", [] { FixedActionMgr = new TFixedActionMgr(); });
  tables.RegisterFree("TFixedActionMgr", [] { FreeGlobal(FixedActionMgr); });
  shell::WorldEntry().Entry.Register("PlayerSessionState", [] {
    if (!LocalPlayer) return;
    LocalPlayer->ResetState();
    LocalPlayer->ResetChatArchive();
  });
  // Leaving the game writes the chat archive's last batch.
  shell::ReturnTable().Register("SaveChatRecord", [] {
    if (LocalPlayer) LocalPlayer->WriteChatArchive();
  });
  shell::WorldEntry().Entry.Register("PlayerTables", [] {
    if (LocalPlayer) LocalPlayer->ResetCompanionColours();
  });
  shell::WorldEntry().Entry.Register("TimeEffectValues", [] {
    if (LocalPlayer) LocalPlayer->ResetTimedEffects();
  });
  tables.RegisterCreate("LocalPlayer", [] { LocalPlayer = new TPlayer(); });
  tables.RegisterFree("LocalPlayer", [] { FreeGlobal(LocalPlayer); });
  // The vehicle manager; the return to the server list starts a new one.
  tables.RegisterCreate("TrafficManage", [] { TrafficManage = new Pv_TTrafficManage(); });
  tables.RegisterFree("TrafficManage", [] { FreeGlobal(TrafficManage); });
  shell::ReturnTable().Register("TrafficManage", [] {
    FreeGlobal(TrafficManage);
    TrafficManage = new Pv_TTrafficManage();
  });
  // The guild model; two of its request values are cleared at world entry.
  tables.RegisterCreate("TWk_OrganManage", [] { OrganManage = new TWk_OrganManage(); });
  tables.RegisterFree("TWk_OrganManage", [] { FreeGlobal(OrganManage); });
  // The castle war's and the battle royale's models answer their rule
  // questions from the start.
  // The emblem colours come with the guild window at loading.
  tables.RegisterCreate("TCastleManage", [] { CastleManage = new TCastleManage(); });
  tables.RegisterFree("TCastleManage", [] { FreeGlobal(CastleManage); });
  tables.RegisterCreate("TBrManage", [] { BrManage = new TBrManage(); });
  tables.RegisterFree("TBrManage", [] { FreeGlobal(BrManage); });
  // The fort editor of the castle maps.
  tables.RegisterCreate("TCastleEdit", [] { CastleEdit = new TCastleEdit(); });
  tables.RegisterFree("TCastleEdit", [] { FreeGlobal(CastleEdit); });
  shell::WorldEntry().Entry.Register("OrganValues", [] {
    if (!OrganManage) return;
    OrganManage->TargetId = 0;
    OrganManage->AnswerCode = 0;
  });
  // Back at the server list the player is in no guild, and the emblems of
  // this server go to its cache.
  shell::ReturnTable().Register("OrganManage", [] {
    if (!OrganManage) return;
    OrganManage->ClearGuild();
    OrganManage->SaveAllEnsigns();
    OrganManage->FreeEnsigns();
  });
  // The alliance list's lines forget their emblems with the server's, and
  // the guild window's emblem page starts cleared.
  shell::ReturnTable().Register("ArmyForm", [] {
    if (AllyListForm) AllyListForm->ClearEnsigns();
    if (ArmyForm) GuildEmblemPageReset(*ArmyForm);
  });
  tables.RegisterCreate("TSportManage", [] { SportManage = new TSportManage(); });
  tables.RegisterFree("TSportManage", [] { FreeGlobal(SportManage); });
  tables.RegisterCreate("TGy_CampManage", [] { CampManage = new TGy_CampManage(); });
  tables.RegisterFree("TGy_CampManage", [] { FreeGlobal(CampManage); });
  tables.RegisterCreate("TGdTownManage", [] { TownManage = new TGdTownManage(); });
  tables.RegisterFree("TGdTownManage", [] { FreeGlobal(TownManage); });
  // The scene element templates, read once from the archive opened before.
  tables.RegisterCreate("TSwmData", [] {
    SwmData = new TSwmData();
    SwmData->LoadAll();
  });
  tables.RegisterFree("TSwmData", [] { FreeGlobal(SwmData); });
  // A new world or map starts without camps and town objects.
  // A world entry starts without a house, a pending request or crafting
  // jobs; the house is the player's own until a house content says whose.
  shell::WorldEntry().Entry.Register("UtensilManage", [] {
    if (UtensilManage) UtensilManage->ResetOnEnterWorld();
    if (UtensilManage && LocalPlayer) UtensilManage->OwnerId = LocalPlayer->Id;
    if (ComputerForm) ComputerForm->ClearQueue();
  });
  // A world entry starts the compound window's result channels afresh.
  shell::WorldEntry().Entry.Register("CompoundForm", [] {
    if (CompoundForm) CompoundForm->ResetResults();
  });
  shell::WorldEntry().Entry.Register("CampManage", [] {
    if (CampManage) CampManage->Clear();
  });
  shell::WorldEntry().Entry.Register("TownManage", [] {
    if (TownManage) TownManage->Clear();
  });
  // Each world entry lays the player's house out afresh; the layout aids
  // read it.
  shell::WorldEntry().Entry.Register("FurnitureManager", [] {
    if (!LocalPlayer) return;
    LocalPlayer->HomeLayout = std::make_unique<TGY_FurnitureMng>();
    SetupHomeLayout(*LocalPlayer->HomeLayout, ItemTable);
    if (DrawFurniture) DrawFurniture->Layout = LocalPlayer->HomeLayout.get();
  });
}

// Events: the manager, the scene's events at world entry and the per-frame
// event upkeep.
void RegisterEvents(shell::StartupTables& tables) {
  RegisterStartup_eventManage(tables);
  RegisterStartup_avgManage(tables);
  RegisterAvgManage(shell::WorldEntry().WindowReset);
  RegisterWindowClasses_avgManage(shell::ProgramWindowFactories());
  // The star sky, its exit window and the notebook.
  RegisterStartup_starSystem(tables);
  RegisterWindowClasses_starSystem(shell::ProgramWindowFactories());
  RegisterStarSystemReturn(shell::ReturnTable());
  shell::WorldEntry().Entry.Register("EnterScene", [] {
    // A missing expansion is told once per scene, and again after entering.
    ExpansionMessageShown = false;
    if (!EventManage) return;
    EventManage->ClearSceneEvents();
    EventManage->StartSceneEvents();
  });
}

// The weather, the fireworks, the centre light and the clouds.
void RegisterSceneEffects(shell::StartupTables& tables, shell::WindowFactoryRegistry& factories) {
  tables.RegisterCreate("EffectManage", [] { EffectManage = new TKq_EffectManage(); });
  tables.RegisterFree("EffectManage", [] { FreeGlobal(EffectManage); });
  tables.RegisterCreate("TKz_EffectManage", [] { FireworksManage = new TKz_EffectManage(); });
  tables.RegisterFree("TKz_EffectManage", [] { FreeGlobal(FireworksManage); });
  tables.RegisterCreate("CenterLight", [] { CenterLight = new TEffectLight(); });
  tables.RegisterFree("CenterLight", [] { FreeCenterLights(); });
  factories.AddObject("TFq_CloudManage",
                      {"graphics", [](int32_t) { CloudManage = new TFq_CloudManage(); }, {}});
  tables.RegisterFree("CloudManage", [] { FreeGlobal(CloudManage); });
}

// The actor set, the world player list and the depth-ordered scene pass.
void RegisterWorld(shell::StartupTables& tables, shell::WindowFactoryRegistry& factories) {
  factories.AddObject("THumManage", {"world",
                                     [](int32_t) {
                                       const THumManage* set = new THumManage();
                                       // The figures' shadows are the actor set's pictures.
                                       TRoleDrawLinks& role = RoleDrawLinks();
                                       role.ShadowB = set->ShadowPicture;
                                       role.MonsterShadow = set->MonsterShadowPicture;
                                       role.RobotShadow = set->RobotShadowPicture;
                                     },
                                     {}});
  factories.AddObject("TWHumManage",
                      {"world", [](int32_t) { WHumManage = new TWHumManage(); }, {}});
  tables.RegisterFree("HumManage", [] { FreeGlobal(HumManage); });
  tables.RegisterFree("WHumManage", [] { FreeGlobal(WHumManage); });
  tables.RegisterCreate("WorldPlayers", [] { CreateWorldPlayers(); });
  tables.RegisterFree("WorldPlayers", [] { FreeWorldPlayers(); });
  RegisterSceneEffects(tables, factories);
}

// Sound: the device (a real one, or the null one headless; without any the
// game runs silent), the archives, the players and the music's media player.
void RegisterSound(shell::StartupTables& tables, bool headless) {
  static std::unique_ptr<platform::AudioDevice> device;
  static std::unique_ptr<platform::MediaPlayer> mediaPlayer;
  static std::unique_ptr<platform::MediaPlayer> loginPlayer;
  tables.RegisterCreate("SoundPlayer", [headless] {
    device =
        headless ? std::make_unique<platform::NullAudioDevice>() : platform::CreateSdlAudioDevice();
    if (device) {
      mediaPlayer = std::make_unique<platform::MixerMediaPlayer>(*device, sound::OpenWaveFile);
      loginPlayer = std::make_unique<platform::MixerMediaPlayer>(*device, sound::OpenWaveFile);
    }
    SoundDevice = device.get();
    MusicMediaPlayer = mediaPlayer.get();
    if (Form1) {
      Form1->DXSound1 = device.get();
      Form1->MediaPlayer1 = loginPlayer.get();
    }
    CreateArchives();
    CreateSoundPlayer();
  });
  tables.RegisterFree("SoundPlayer", [] {
    FreeSoundPlayer();
    FreeArchives();
  });
  tables.RegisterFree("DXSound1", [] {
    if (Form1) {
      Form1->DXSound1 = nullptr;
      Form1->MediaPlayer1 = nullptr;
    }
    SoundDevice = nullptr;
    MusicMediaPlayer = nullptr;
    loginPlayer.reset();
    mediaPlayer.reset();
    device.reset();
  });
  // The archives open with the sound player; the row of the last one reads
  // the perspective row table as well.
  tables.RegisterCreate("WemPack", [] { LoadPxlBits(); });
  tables.RegisterFree("WemPack", [] { FreePxlBits(); });
}

}  // namespace

void RegisterSubsystems(shell::StartupTables& tables, const SubsystemOptions& options) {
  RegisterSound(tables, options.Headless);
  RegisterText(tables);
  RegisterStartup_MouseInfo(tables);
  RegisterStartup_ensign(tables);
  RegisterStartup_gui(tables);
  RegisterStartup_net(tables, RegisterMessageFamilies);
  shell::RegisterStartup_connection(tables);
  RegisterStartup_loading(tables);
  // The window table's classes come from their owners as they land, each
  // with RegisterWindowClasses_<owner>(shell::ProgramWindowFactories()).
  RegisterWindowClasses_gui(shell::ProgramWindowFactories());
  RegisterWindowClasses_hud(shell::ProgramWindowFactories());
  RegisterWindowClasses_systemMenus(shell::ProgramWindowFactories());
  RegisterWindowClasses_debugMenu(shell::ProgramWindowFactories());
  RegisterWindowClasses_debugItems(shell::ProgramWindowFactories());
  RegisterWindowClasses_debugPanels(shell::ProgramWindowFactories());
  RegisterWindowClasses_moduleBar(shell::ProgramWindowFactories());
  RegisterWindowClasses_inertWindows(shell::ProgramWindowFactories());
  RegisterWindowClasses_missionList(shell::ProgramWindowFactories());
  RegisterWindowClasses_taskView(shell::ProgramWindowFactories());
  RegisterWindowClasses_missionDetail(shell::ProgramWindowFactories());
  RegisterWindowClasses_strategy(shell::ProgramWindowFactories());
  RegisterWindowClasses_onLineInfo(shell::ProgramWindowFactories());
  RegisterWindowClasses_missionReview(shell::ProgramWindowFactories());
  RegisterWindowClasses_activity(shell::ProgramWindowFactories());
  RegisterWindowClasses_eventcode(shell::ProgramWindowFactories());
  RegisterWindowClasses_collection(shell::ProgramWindowFactories());
  RegisterWindowClasses_forum(shell::ProgramWindowFactories());
  RegisterActivitySteps(shell::WorldEntry().Entry, shell::ReturnTable());
  RegisterWindowClasses_sceneExp(shell::ProgramWindowFactories());
  RegisterWindowClasses_spa(shell::ProgramWindowFactories());
  RegisterSpaSteps(shell::WorldEntry().Entry, shell::ReturnTable());
  RegisterWindowClasses_agreeOfficer(shell::ProgramWindowFactories());
  RegisterOfficerSteps(shell::WorldEntry().Entry);
  // The world entry starts the scene's music.
  shell::WorldEntry().Entry.Register("SceneMusic", [] {
    if (EventManage) EventManage->PlaySceneMusic();
  });
  RegisterTradeLockSteps(shell::WorldEntry().Entry);
  RegisterTop100Steps(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset,
                      shell::ReturnTable());
  shell::WorldEntry().Entry.Register("LuckyStarBet", &ClearLuckyStar);
  shell::WorldEntry().Entry.Register("ActivityInfos", &ClearStatusIcons);
  RegisterWindowClasses_login(shell::ProgramWindowFactories());
  RegisterWindowClasses_chatLog(shell::ProgramWindowFactories());
  RegisterWindowClasses_inputBar(shell::ProgramWindowFactories());
  RegisterWindowClasses_hotKeys(shell::ProgramWindowFactories());
  RegisterWindowClasses_mainStatus(shell::ProgramWindowFactories());
  RegisterWindowClasses_mainButtons(shell::ProgramWindowFactories());
  RegisterWindowClasses_pets(shell::ProgramWindowFactories());
  RegisterWindowClasses_crafting(shell::ProgramWindowFactories());
  RegisterWindowClasses_petStatus(shell::ProgramWindowFactories());
  RegisterWindowClasses_teamForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_teamBoxes(shell::ProgramWindowFactories());
  RegisterWindowClasses_partnerMenus(shell::ProgramWindowFactories());
  RegisterWindowClasses_marryApplication(shell::ProgramWindowFactories());
  RegisterWindowClasses_atmSubForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_marrySubForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_mail(shell::ProgramWindowFactories());
  RegisterWindowClasses_blockMsgList(shell::ProgramWindowFactories());
  RegisterWindowClasses_friendList(shell::ProgramWindowFactories());
  RegisterWindowClasses_partnerTrade(shell::ProgramWindowFactories());
  RegisterWindowClasses_shoppingForm(shell::ProgramWindowFactories());
  RegisterShoppingFormReset(shell::WorldEntry().WindowReset);
  RegisterWindowClasses_shoppingIndexItemForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_minigames(shell::ProgramWindowFactories());
  RegisterSportGames();
  RegisterWindowClasses_panels(shell::ProgramWindowFactories());
  RegisterWindowClasses_items(shell::ProgramWindowFactories());
  RegisterWindowClasses_auction(shell::ProgramWindowFactories());
  RegisterWindowClasses_battleBar(shell::ProgramWindowFactories());
  RegisterWindowClasses_methodButtons(shell::ProgramWindowFactories());
  RegisterWindowClasses_autoBattleSettings(shell::ProgramWindowFactories());
  RegisterAutoBattleSettingsReset(shell::WorldEntry().WindowReset);
  RegisterMethodButtonsEntry(shell::WorldEntry().Entry);
  RegisterWindowClasses_battleSkillPicker(shell::ProgramWindowFactories());
  RegisterBattleSkillListsEntry(shell::WorldEntry().Entry);
  RegisterWindowClasses_skillRecord(shell::ProgramWindowFactories());
  RegisterWindowClasses_skillTreeView(shell::ProgramWindowFactories());
  RegisterWindowClasses_autoPlayMethods(shell::ProgramWindowFactories());
  RegisterWindowClasses_autoPlay(shell::ProgramWindowFactories());
  RegisterAutoPlayEntry(shell::WorldEntry().Entry);
  RegisterWindowClasses_battleHead(shell::ProgramWindowFactories());
  RegisterWindowClasses_fightForm1(shell::ProgramWindowFactories());
  RegisterWindowClasses_battleJudge(shell::ProgramWindowFactories());
  RegisterWindowClasses_soldierOrders(shell::ProgramWindowFactories());
  // The skill teacher's windows: the study windows and the skill tree start window.
  RegisterWindowClasses_skillStudy(shell::ProgramWindowFactories());
  RegisterWindowClasses_skillTree(shell::ProgramWindowFactories());
  // The skill-point planners and the partner's battle skill strip.
  RegisterWindowClasses_skillPlanners(shell::ProgramWindowFactories());
  RegisterWindowClasses_partnerSkillList(shell::ProgramWindowFactories());
  // The small automatic-play and settings windows: the return log, the
  // message-box look and the volumes.
  RegisterWindowClasses_returnLog(shell::ProgramWindowFactories());
  RegisterReturnLogSteps(shell::WorldEntry().Entry, shell::ReturnTable());
  RegisterWindowClasses_msgSkins(shell::ProgramWindowFactories());
  RegisterMsgSkinsEntry(shell::WorldEntry().Entry);
  RegisterWindowClasses_soundVolume(shell::ProgramWindowFactories());
  RegisterEquipFormSteps(shell::WorldEntry().Entry, shell::ReturnTable());
  RegisterChatLog(shell::WorldEntry().Entry);
  RegisterSystemFormEntry(shell::WorldEntry().Entry);
  RegisterManselEntry(shell::WorldEntry().Entry);
  RegisterChatLogReturn(shell::ReturnTable());
  RegisterBlockedListSteps(shell::WorldEntry().Entry, shell::ReturnTable());
  RegisterOnlineStateSteps(shell::WorldEntry().Entry);
  RegisterMallReturnSteps(shell::ReturnTable());
  RegisterAccountReturn(shell::ReturnTable());
  RegisterGroundItemReturn(shell::ReturnTable());
  RegisterSportReturn(shell::ReturnTable());
  RegisterInputBar(shell::WorldEntry().Entry);
  RegisterMailBoxEntry(shell::WorldEntry().Entry);
  RegisterMailBoxReturn(shell::ReturnTable());
  RegisterMailWindowReturn(shell::ReturnTable());
  RegisterInputBarReturn(shell::ReturnTable());
  RegisterHotKeyEntry(shell::WorldEntry().Entry);
  RegisterMainStatus(shell::WorldEntry().Entry);
  RegisterMainStatusReturn(shell::ReturnTable());
  RegisterMainButtons(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset,
                      shell::ReturnTable());
  RegisterTimeEffectStatus(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset);
  RegisterGameObjects(tables);
  RegisterStartup_dragItem(tables, shell::WorldEntry().Entry);
  RegisterEvents(tables);
  RegisterStartup_partners(tables, shell::ProgramWindowFactories());
  // The inn manager and the world entry's clearing of the inn window's flag.
  RegisterStartup_inn(tables);
  RegisterInnEntry(shell::WorldEntry().Entry);
  RegisterWorld(tables, shell::ProgramWindowFactories());
  RegisterStartup_teamManage(tables, shell::ProgramWindowFactories());
  RegisterStartup_gmTools(tables, shell::ProgramWindowFactories());
  RegisterGmReturnSteps(shell::ReturnTable());
  RegisterStartup_itemTable(tables);
  RegisterStartup_tradeManage(tables);
  RegisterStartup_mall(tables);
  RegisterStartup_items(tables);
  RegisterStartup_bank(tables);
  RegisterStartup_utensilManage(tables);
  RegisterStartup_pillarManage(tables);
  RegisterStartup_specFloorItem(tables);
  // The house maid, and the window reset that forgets her talk.
  RegisterStartup_maidManager(tables);
  RegisterMaidWindowReset(shell::WorldEntry().WindowReset);
  // The house mailbox's two windows, reset at world entry and at the
  // return, and the older mailbox log imported at world entry.
  RegisterWindowClasses_houseMail(shell::ProgramWindowFactories());
  RegisterHouseMailEntry(shell::WorldEntry().Entry);
  RegisterHouseMailReturn(shell::ReturnTable());
  // A world entry lays no floor item until the server says so.
  shell::WorldEntry().WindowReset.Register("SpecFloorHolder", [] {
    if (SpecFloorItem) SpecFloorItem->ClearFlags();
  });
  // A world entry leaves decor mode.
  shell::WorldEntry().Entry.Register("PillarCount", [] {
    if (PillarManage) PillarManage->DecorMode = 0;
  });
  // The city state, its roads and students, and their world-entry resets.
  RegisterStartup_structManage(tables);
  RegisterCityWorldEntry(shell::WorldEntry().Entry);
  // The world city registry and its world-entry reset.
  RegisterStartup_worldVillageManage(tables);
  RegisterWorldVillageWorldEntry(shell::WorldEntry().Entry);
  // The city cards' manager.
  RegisterStartup_villageCardManage(tables);
  RegisterStartup_groundItems(tables);
  RegisterStartup_npcTable(tables);
  RegisterStartup_markTable(tables);
  RegisterStartup_formulaTable(tables);
  RegisterStartup_skillTable(tables);
  RegisterStartup_motionSkill(tables);
  RegisterStartup_fightManage(tables, shell::WorldEntry().Entry);
  RegisterStartup_calculator(tables);
  RegisterStartup_sceneAndCityTables(tables);
  RegisterStartup_relateTblMng(tables);
  RegisterStartup_fightSceneTables(tables);
  // The skill window and its world-entry reset.
  RegisterWindowClasses_skillForm(shell::ProgramWindowFactories());
  RegisterSkillFormEntry(shell::WorldEntry().Entry);
  // The business menu and its drop-gold window.
  RegisterWindowClasses_moneyMenu(shell::ProgramWindowFactories());
  // The stall windows, sellers' and buyers'.
  RegisterWindowClasses_itemStall(shell::ProgramWindowFactories());
  RegisterWindowClasses_buyItemStall(shell::ProgramWindowFactories());
  RegisterWindowClasses_shoppingCarForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_shoppingGiftForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_petStall(shell::ProgramWindowFactories());
  RegisterWindowClasses_buyPetStall(shell::ProgramWindowFactories());
  RegisterWindowClasses_utensilStall(shell::ProgramWindowFactories());
  RegisterWindowClasses_buyUtensil(shell::ProgramWindowFactories());
  RegisterUtensilStallEntry(shell::WorldEntry().Entry);
  RegisterWindowClasses_pointsShop(shell::ProgramWindowFactories());
  RegisterPointsShopEntry(shell::WorldEntry().Entry);
  // The obtained-items store and its world-entry clear.
  RegisterWindowClasses_obtItemForm(shell::ProgramWindowFactories());
  RegisterObtItemEntry(shell::WorldEntry().WindowReset);
  // The egg and pack contents window.
  RegisterWindowClasses_eggInfoForm(shell::ProgramWindowFactories());
  // The partner EXP card and its stack pop-up.
  RegisterWindowClasses_expCard(shell::ProgramWindowFactories());
  // The piggy bank and the purse.
  RegisterWindowClasses_piggy(shell::ProgramWindowFactories());
  // The forage window and its world-entry reset.
  RegisterWindowClasses_forageForm(shell::ProgramWindowFactories());
  RegisterForageEntry(shell::WorldEntry().Entry);
  // The feather message windows and the partner gift window.
  RegisterWindowClasses_godFeather(shell::ProgramWindowFactories());
  RegisterWindowClasses_petGift(shell::ProgramWindowFactories());
  // The way mark and the direction buttons, and the world entry's pass over the mark.
  RegisterWindowClasses_travel(shell::ProgramWindowFactories());
  RegisterWaymarkEntry(shell::WorldEntry().Entry);
  // The mini map's frame and the world variant beside the map frame.
  RegisterWindowClasses_travelMiniMaps(shell::ProgramWindowFactories());
  // The world map and the magic map, and the world entry's hiding of the
  // mini map's world window.
  RegisterWindowClasses_worldmap(shell::ProgramWindowFactories());
  RegisterWorldMapEntry(shell::WorldEntry().Entry);
  // The GPS and its two other tabs.
  RegisterWindowClasses_gps(shell::ProgramWindowFactories());
  // The three map frames, attached on entering the world and released on returning.
  RegisterWindowClasses_mapFrame(shell::ProgramWindowFactories());
  RegisterMapFrameEntry(shell::WorldEntry().Entry);
  RegisterMapFrameReturn(shell::ReturnTable());
  // The action page's hot-key file, read at every world entry.
  RegisterActionHotKeyEntry(shell::WorldEntry().Entry);
  // The social window: its frame, emotions page and world-entry rows.
  RegisterWindowClasses_socialForm(shell::ProgramWindowFactories());
  RegisterSocialFormEntry(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset);
  RegisterSocialFormReturn(shell::ReturnTable());
  // The guild battle table asked for at world entry.
  RegisterGuildBattleEntry(shell::WorldEntry().Entry);
  // The guild member permission windows of the social window's guild tab.
  RegisterWindowClasses_guildPermissions(shell::ProgramWindowFactories());
  RegisterWindowClasses_innForm(shell::ProgramWindowFactories());
  // The lover card, the divorce dialog, the spouse panel and the wedding's
  // invitation list, couple list, cash gift and invitation card.
  RegisterWindowClasses_marryCard(shell::ProgramWindowFactories());
  RegisterMarryCardReset(shell::WorldEntry().WindowReset);
  RegisterWindowClasses_marryDivorce(shell::ProgramWindowFactories());
  RegisterWindowClasses_spousePanel(shell::ProgramWindowFactories());
  RegisterWindowClasses_weddingFriendList(shell::ProgramWindowFactories());
  RegisterWindowClasses_coupleList(shell::ProgramWindowFactories());
  // The instance windows: the instance window with its world-entry reset, the
  // creation window with its selection reset, the room details.
  RegisterWindowClasses_dupMis(shell::ProgramWindowFactories());
  RegisterDupMisReset(shell::WorldEntry().WindowReset);
  RegisterWindowClasses_dupCreate(shell::ProgramWindowFactories());
  RegisterCreateDupMisEntry(shell::WorldEntry().Entry);
  // The two stage windows, their pages and the help-mode, loading and test windows.
  RegisterWindowClasses_stage(shell::ProgramWindowFactories());
  RegisterWindowClasses_stageMission(shell::ProgramWindowFactories());

  // The developer's module bar with its keypad, NPC list and global map.
  RegisterWindowClasses_module(shell::ProgramWindowFactories());
  // The guide book.
  RegisterWindowClasses_firstBook(shell::ProgramWindowFactories());
  // The vehicle transport window and the vehicle case.
  RegisterWindowClasses_vehicle(shell::ProgramWindowFactories());

  // The sightseeing place choice and the partner crafter choice.
  RegisterWindowClasses_sightSee(shell::ProgramWindowFactories());
  RegisterWindowClasses_craftChoice(shell::ProgramWindowFactories());
  // The express delivery window, its world-entry reset and the return's
  // release of its receiver editor.
  RegisterWindowClasses_express(shell::ProgramWindowFactories());
  RegisterExpressReset(shell::WorldEntry().WindowReset);
  RegisterExpressReturn(shell::ReturnTable());
  // The gift exchange window, which loads the exchange table.
  RegisterWindowClasses_giftCard(shell::ProgramWindowFactories());
  // The charm magnet window.
  RegisterWindowClasses_magnet(shell::ProgramWindowFactories());

  // The slot-marking trade window and the vendor menus, created hidden.
  RegisterWindowClasses_tradeMenu(shell::ProgramWindowFactories());
  RegisterWindowClasses_venderMenu(shell::ProgramWindowFactories());
  RegisterWindowClasses_buyVenderMenu(shell::ProgramWindowFactories());
  // The shop ticker and the EXP bonus's manager.
  RegisterWindowClasses_shopSysMsg(shell::ProgramWindowFactories());
  RegisterStartup_costMoney(tables);
  // The house computer's crafting queue.
  RegisterWindowClasses_computer(shell::ProgramWindowFactories());
  RegisterComputerWorldEntry(shell::WorldEntry().Entry);
  // The fish tank, the garage, the piano and the teleport pad; the garage
  // empties and the piano's keyboard lets go at every world entry.
  RegisterWindowClasses_fishTank(shell::ProgramWindowFactories());
  RegisterWindowClasses_park(shell::ProgramWindowFactories());
  RegisterWindowClasses_piano(shell::ProgramWindowFactories());
  RegisterWindowClasses_transmitFur(shell::ProgramWindowFactories());
  RegisterWindowClasses_blackBoard(shell::ProgramWindowFactories());
  RegisterWindowClasses_atm(shell::ProgramWindowFactories());
  RegisterWindowClasses_brew(shell::ProgramWindowFactories());
  RegisterWindowClasses_washer(shell::ProgramWindowFactories());
  RegisterWindowClasses_exchange(shell::ProgramWindowFactories());
  // The ATM's transfer and its pick list.
  RegisterWindowClasses_atmTransfer(shell::ProgramWindowFactories());
  // The display case window.
  RegisterWindowClasses_useApron(shell::ProgramWindowFactories());
  // The photo book.
  RegisterWindowClasses_potoBook(shell::ProgramWindowFactories());
  RegisterParkWorldEntry(shell::WorldEntry().Entry);
  shell::WorldEntry().WindowReset.Register("PianoFlag", [] {
    if (PianoWindow) PianoWindow->KeyDown = 0;
  });
  RegisterWindowClasses_pillar(shell::ProgramWindowFactories());
  // The music centre's track list.
  RegisterWindowClasses_music_center(shell::ProgramWindowFactories());
  // The house shape window.
  RegisterWindowClasses_changeCamp(shell::ProgramWindowFactories());
  // The price dialog of goods for sale in the house.
  RegisterWindowClasses_stallItemInFur(shell::ProgramWindowFactories());
  RegisterWindowClasses_cupboard(shell::ProgramWindowFactories());
  RegisterWindowClasses_doorPlate(shell::ProgramWindowFactories());
  RegisterWindowClasses_vending(shell::ProgramWindowFactories());
  RegisterWindowClasses_eggMachine(shell::ProgramWindowFactories());
  RegisterWindowClasses_iceBox(shell::ProgramWindowFactories());
  // The stall case's sale entry.
  RegisterWindowClasses_stallCase(shell::ProgramWindowFactories());
  shell::WorldEntry().WindowReset.Register("StallCase", [] {
    if (StallCaseForm) StallCaseForm->Reset();
  });
  RegisterWindowClasses_bed(shell::ProgramWindowFactories());
  // The forum topics' web service of the news panel.
  RegisterWindowClasses_getUrl(shell::ProgramWindowFactories());
  // The companion emotion window.
  RegisterWindowClasses_emotion(shell::ProgramWindowFactories());
  // The small module bar, the puppet box, the item pop-up and the shared
  // victory's question and help.
  RegisterWindowClasses_moduleMenu(shell::ProgramWindowFactories());
  // The developers' two calculators and the mini-game dialog.
  RegisterWindowClasses_calculators(shell::ProgramWindowFactories());
  // The developers' task getter and compound-recipe tester.
  RegisterWindowClasses_taskTools(shell::ProgramWindowFactories());
  // The developers' battle pose, action, skill and sound lists.
  RegisterWindowClasses_battleLists(shell::ProgramWindowFactories());
  // The extra packs and the tactics bags, emptied at every world entry.
  RegisterWindowClasses_storage(shell::ProgramWindowFactories());
  tables.RegisterFree("TOq_TacticsBagManage", [] { FreeGlobal(TacticsBagManage); });
  shell::WorldEntry().Entry.Register("ItemGrids", [] {
    if (ExtraPackForm) ExtraPackForm->Reset();
  });
  // Vehicle repair, sewing kit, packing and the material query.
  RegisterWindowClasses_itemServices(shell::ProgramWindowFactories());
  RegisterItemServiceResets(shell::WorldEntry().WindowReset);
  // Forging with points.
  RegisterWindowClasses_pointForging(shell::ProgramWindowFactories());
  // The two recovery windows and the partner potential window's least part.
  RegisterWindowClasses_forgingRecovery(shell::ProgramWindowFactories());
  RegisterWindowClasses_potentialRecovery(shell::ProgramWindowFactories());
  RegisterWindowClasses_potential(shell::ProgramWindowFactories());
  // The equipment sets window.
  RegisterWindowClasses_equipSets(shell::ProgramWindowFactories());
  // The copier, restorer, re-roll, pliers and repair windows, and the
  // repair window's reset.
  RegisterItemToolWindows(shell::ProgramWindowFactories());
  RegisterItemToolReset(shell::WorldEntry().WindowReset);
  // The forging window.
  RegisterWindowClasses_forging(shell::ProgramWindowFactories());
  // The three extra bags; a world entry lays them out again from the first
  // size replies.
  RegisterWindowClasses_extraBags(shell::ProgramWindowFactories());
  shell::WorldEntry().Entry.Register("ExtraBagSlots", [] {
    for (uint8_t kind = 1; kind <= 3; ++kind)
      if (TUw_Form* bag = ExtraBagForm(kind)) bag->Reset();
  });
  // The return to the server list drops the bags' references into the
  // player record that is rebuilt.
  shell::ReturnTable().Register("ItemWindows", [] {
    for (uint8_t kind = 1; kind <= 3; ++kind)
      if (TUw_Form* bag = ExtraBagForm(kind)) bag->Reset();
  });
  // The item bank, the warehouse and the blueprint window.
  RegisterWindowClasses_bankWarehouse(shell::ProgramWindowFactories());
  // The share-card conversion window.
  RegisterToShareWindow(shell::ProgramWindowFactories());
  // The alliance information and list windows.
  RegisterWindowClasses_alliance(shell::ProgramWindowFactories());
  RegisterWindowClasses_allyList(shell::ProgramWindowFactories());
  // The public and guild notice boards; the guild board's paging starts
  // again at every world entry.
  RegisterWindowClasses_noticeBoard(shell::ProgramWindowFactories());
  RegisterNoticeBoardEntry(shell::WorldEntry().Entry);
  // The pet training windows and the model change.
  RegisterWindowClasses_petTraining(shell::ProgramWindowFactories());
  // The battle line-up window, its status popup and the two movement-mode
  // popups; a world entry starts a fresh line-up.
  RegisterWindowClasses_battleOrgan(shell::ProgramWindowFactories());
  RegisterWindowClasses_battlePetStatus(shell::ProgramWindowFactories());
  RegisterWindowClasses_moveWay(shell::ProgramWindowFactories());
  shell::WorldEntry().WindowReset.Register("BattleOrganLineUp", [] {
    if (BattleOrganForm) BattleOrganForm->ClearLineUp();
  });
  // The partner upgrade and revival windows.
  RegisterWindowClasses_npcUpgrade(shell::ProgramWindowFactories());
  RegisterWindowClasses_reborn(shell::ProgramWindowFactories());
  // The transformation manager.
  RegisterStartup_changeBody(tables);
  // The bulletin window.
  RegisterWindowClasses_bulletin(shell::ProgramWindowFactories());
  // The rename window.
  RegisterWindowClasses_changeRoleName(shell::ProgramWindowFactories());
  // The job-change window.
  RegisterWindowClasses_career(shell::ProgramWindowFactories());
  // The own city's grid is made afresh at every world entry.
  RegisterCityGridEntry(shell::WorldEntry().Entry);
  // The guild's creation, rules, duty, recruit and weapon windows; the name
  // typed for a new guild goes at the return to the server list.
  RegisterWindowClasses_guildForms(shell::ProgramWindowFactories());
  shell::ReturnTable().Register("GuildCreateEditor", [] {
    if (ArmyCreateForm) ArmyCreateForm->ClearName();
  });
  // The guild window, its member list and the member command window.
  RegisterWindowClasses_armyForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_armyCommand(shell::ProgramWindowFactories());
  RegisterWindowClasses_armyList(shell::ProgramWindowFactories());
  // The join-war window.
  RegisterWindowClasses_joinWar(shell::ProgramWindowFactories());
  // The siege's summon window, the hire window and the closed weapon window.
  RegisterWindowClasses_summonMercenary(shell::ProgramWindowFactories());
  RegisterWindowClasses_hireMercenary(shell::ProgramWindowFactories());
  // The fort editor's two windows and the developers' siege panel.
  RegisterWindowClasses_fortWindows(shell::ProgramWindowFactories());
  RegisterWindowClasses_siegeTestPanel(shell::ProgramWindowFactories());
  // The city summary bar and the building tree it opens.
  RegisterWindowClasses_villageInfo(shell::ProgramWindowFactories());
  RegisterWindowClasses_bluePrint(shell::ProgramWindowFactories());
  // The windows around a selected building.
  RegisterWindowClasses_selectedStruct(shell::ProgramWindowFactories());
  RegisterWindowClasses_structProduce(shell::ProgramWindowFactories());
  RegisterWindowClasses_structBottom(shell::ProgramWindowFactories());
  RegisterWindowClasses_structChg(shell::ProgramWindowFactories());
  // The soldier training window and the building hot keys.
  RegisterWindowClasses_makeSoldier(shell::ProgramWindowFactories());
  RegisterWindowClasses_structHotKey(shell::ProgramWindowFactories());
  // The strategic map: its window, its alarms at world entry, its reset at the return.
  RegisterWindowClasses_strategicMap(shell::ProgramWindowFactories());
  RegisterWindowClasses_sendSoldier(shell::ProgramWindowFactories());
  RegisterStrategicMapWorldEntry(shell::WorldEntry().Entry);
  RegisterStrategicMapReturn(shell::ReturnTable());
  // The city shop's buy and sale pages.
  RegisterWindowClasses_cityShop(shell::ProgramWindowFactories());
  // The city-war tactics window and its reset at world entry.
  RegisterWindowClasses_townTactic(shell::ProgramWindowFactories());
  RegisterTownTacticWorldEntry(shell::WorldEntry().Entry);
  // The city message log: its window, its files at world entry and return.
  RegisterWindowClasses_townRecord(shell::ProgramWindowFactories());
  RegisterTownRecordWorldEntry(shell::WorldEntry().Entry, shell::WorldEntry().WindowReset);
  RegisterTownRecordReturn(shell::ReturnTable());
  // The city card window, the city search and the forces list.
  RegisterWindowClasses_villageCard(shell::ProgramWindowFactories());
  RegisterWindowClasses_searchVillage(shell::ProgramWindowFactories());
  RegisterWindowClasses_soldierInfo(shell::ProgramWindowFactories());
  // The developers' city test window, toggled by the debug menu.
  RegisterWindowClasses_devTestPanel(shell::ProgramWindowFactories());
  // The farm restock, sally and blueprint book windows, and the developers'
  // building test windows.
  RegisterWindowClasses_millForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_simulateForm(shell::ProgramWindowFactories());
  RegisterWindowClasses_sceBook(shell::ProgramWindowFactories());
  RegisterWindowClasses_buildTest(shell::ProgramWindowFactories());
  WireAllLinks();
}
