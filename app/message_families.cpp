#include "app/message_families.h"

#include <cstdint>

#include "actors/human_draw.h"
#include "actors/map_npc_messages.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/condition_messages.h"
#include "battle/flow/organ_messages.h"
#include "battle/flow/round_messages.h"
#include "battle/ui/auto_play_form.h"
#include "battle/ui/auto_play_return_log.h"
#include "battle/ui/fight_form1.h"
#include "battle/ui/soldier_orders.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_registration.h"
#include "features/city/windows/sce_book_form.h"
#include "features/city/windows/town_tactic_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_registration.h"
#include "features/crafting/bank_messages.h"
#include "features/crafting/crafting_messages.h"
#include "features/crafting/forging/forging_messages.h"
#include "features/crafting/forging/point_enc_form.h"
#include "features/crafting/forging/potential_recover_form.h"
#include "features/crafting/storage/extra_bag_messages.h"
#include "features/crafting/storage/storage_messages.h"
#include "features/crafting/to_share_form.h"
#include "features/crafting/tools/item_services.h"
#include "features/crafting/tools/item_tool_register.h"
#include "features/events/activity_form.h"
#include "features/events/agree_officer.h"
#include "features/events/event_messages.h"
#include "features/events/forum_form.h"
#include "features/events/galaxy_rank.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_review.h"
#include "features/events/object_state_message.h"
#include "features/events/online_info.h"
#include "features/events/scene_change_messages.h"
#include "features/events/scene_exp_form.h"
#include "features/events/spa_form.h"
#include "features/events/strategy_form.h"
#include "features/guild/alliance_manage.h"
#include "features/guild/battle_royale.h"
#include "features/guild/castle_manage.h"
#include "features/guild/fort_editor.h"
#include "features/guild/guild_ensigns.h"
#include "features/guild/guild_forms.h"
#include "features/guild/guild_prompts.h"
#include "features/guild/guild_records.h"
#include "features/guild/guild_requests.h"
#include "features/guild/hire_mercenary_form.h"
#include "features/guild/join_war_form.h"
#include "features/guild/notice_messages.h"
#include "features/guild/summon_mercenary_form.h"
#include "features/housing/atm_deposit_form.h"
#include "features/housing/bed_form.h"
#include "features/housing/black_board_form.h"
#include "features/housing/brew_forms.h"
#include "features/housing/change_camp_form.h"
#include "features/housing/craft_job_messages.h"
#include "features/housing/cupboard_forms.h"
#include "features/housing/door_plate_form.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/exchange_form.h"
#include "features/housing/fish_box_form.h"
#include "features/housing/fnpc_make_form.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/gd_utensil_click.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/ice_box_form.h"
#include "features/housing/maid_manager.h"
#include "features/housing/park_form.h"
#include "features/housing/piano_form.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/stall_case_form.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/store_messages.h"
#include "features/housing/transmit_fur_form.h"
#include "features/housing/use_apron_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/utensil_object_click.h"
#include "features/housing/vending_forms.h"
#include "features/housing/washer_form.h"
#include "features/mall/cart_messages.h"
#include "features/mall/cost_money_manager.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/exp_card_form.h"
#include "features/mall/forage_form.h"
#include "features/mall/god_feather_form.h"
#include "features/mall/mall_messages.h"
#include "features/mall/obt_item_messages.h"
#include "features/mall/piggy_messages.h"
#include "features/mall/points_shop_messages.h"
#include "features/mall/shop_sys_msg_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_index_item_form.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/career_form.h"
#include "features/pets/change_body.h"
#include "features/pets/change_role_name.h"
#include "features/pets/npc_upgrade_form.h"
#include "features/pets/pet_training_messages.h"
#include "features/pets/potential_form.h"
#include "features/pets/reborn_form.h"
#include "features/pets/time_effect_status.h"
#include "features/skills/skill_form.h"
#include "features/skills/skill_record_form.h"
#include "features/skills/skill_study_forms.h"
#include "features/skills/skill_tree_form.h"
#include "features/skills/skill_tree_view.h"
#include "features/social/emblem_page.h"
#include "features/social/friend_list.h"
#include "features/social/guild_battle_page.h"
#include "features/social/inn_manage.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "features/social/marriage_messages.h"
#include "features/social/marry_card.h"
#include "features/social/minigame_page.h"
#include "features/social/partner_manage.h"
#include "features/social/personal_profile.h"
#include "features/social/profile_messages.h"
#include "features/social/team_manage.h"
#include "features/trade/auction_manage.h"
#include "features/trade/buy_item_stall_form.h"
#include "features/trade/express_form.h"
#include "features/trade/gift_exchange_form.h"
#include "features/trade/item_stall_messages.h"
#include "features/trade/money_menu.h"
#include "features/trade/pet_stall_messages.h"
#include "features/trade/stall_messages.h"
#include "features/trade/trade_messages.h"
#include "features/trade/utensil_stall_messages.h"
#include "features/travel/car_case_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/first_book_form.h"
#include "features/travel/gps_form.h"
#include "features/travel/magic_map.h"
#include "features/travel/magnet_form.h"
#include "features/travel/module_forms.h"
#include "features/travel/sight_see_form.h"
#include "features/travel/stage_form.h"
#include "hud/account/account_messages.h"
#include "hud/chat_input_bar_register.h"
#include "hud/chat_messages.h"
#include "hud/hotkey_bar.h"
#include "hud/menus/developer_requests.h"
#include "hud/option_messages.h"
#include "hud/server_question.h"
#include "hud/service_messages.h"
#include "hud/system_form.h"
#include "items/bank_manage.h"
#include "items/equip_form.h"
#include "items/equip_manage.h"
#include "items/equip_messages.h"
#include "items/garage_form.h"
#include "items/ground_items.h"
#include "items/inventory_messages.h"
#include "items/item_use.h"
#include "items/market_forms.h"
#include "items/npc_shop.h"
#include "items/place_item_use.h"
#include "items/trade_utensil_form.h"
#include "login/change_color_form.h"
#include "login/character_messages.h"
#include "login/creation_messages.h"
#include "login/interserver_messages.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/prize_form.h"
#include "login/robot_style.h"
#include "login/server_notice.h"
#include "minigames/frame/minigame_messages.h"
#include "net/dispatcher.h"
#include "panels/announce_form.h"
#include "panels/balance_form.h"
#include "panels/black_name_list_form.h"
#include "panels/donate_forms.h"
#include "panels/leave_word_form.h"
#include "panels/look_for_group_form.h"
#include "panels/lucky_star_forms.h"
#include "panels/magic_bottle_forms.h"
#include "panels/money_account_form.h"
#include "panels/org_storehouse_forms.h"
#include "panels/partner_cage_forms.h"
#include "panels/partner_notices.h"
#include "panels/pet_egg_forms.h"
#include "panels/player_rb_form.h"
#include "panels/service_panels2.h"
#include "panels/top100_form.h"
#include "panels/trade_lock_forms.h"
#include "player/battle_item_answers.h"
#include "player/chat_ban_messages.h"
#include "player/emote_requests.h"
#include "player/fishing.h"
#include "player/furniture_use.h"
#include "player/island_status.h"
#include "player/item_use_request.h"
#include "player/job_change.h"
#include "player/money_messages.h"
#include "player/own_state_messages.h"
#include "player/partner_table.h"
#include "player/pet_look_messages.h"
#include "player/player_effect_messages.h"
#include "player/player_frame.h"
#include "player/player_messages.h"
#include "player/player_notices.h"
#include "player/player_service_messages.h"
#include "player/player_state_messages.h"
#include "player/player_values.h"
#include "player/quest_messages.h"
#include "player/remote_messages.h"
#include "player/ride_pet_messages.h"
#include "player/route_walk.h"
#include "player/rule_checks.h"
#include "player/status_messages.h"
#include "player/timed_effects.h"
#include "player/traffic_manage.h"
#include "player/walk_messages.h"
#include "shell/frame/auto_use_requests.h"
#include "shell/net/keep_alive.h"
#include "shell/world/world_entry_requests.h"
#include "tools/calculator_forms.h"
#include "tools/debug_get_item.h"
#include "tools/debug_panels.h"
#include "tools/gm_console.h"
#include "tools/inert_windows.h"
#include "tools/module_bar.h"
#include "tools/module_menu.h"
#include "world/actor_click.h"
#include "world/camp_messages.h"
#include "world/enter_world_messages.h"
#include "world/look_messages.h"
#include "world/map_enter_messages.h"
#include "world/map_requests.h"
#include "world/player_state_messages.h"
#include "world/scene_arrived_messages.h"
#include "world/scene_marks.h"
#include "world/world_list_messages.h"

void RegisterMessageFamilies(net::Dispatcher& handlers, net::Composer& builders) {
  // Login, character creation, the event-prize account form and the password
  // messages may carry accounts and passwords: never dumped into a log.
  for (const uint8_t major : {1, 9, 21, 35, 63})
    handlers.markSensitive(major);

  RegisterHelloMessages(handlers, builders);
  RegisterLoginReplies(handlers, builders);
  RegisterLoginMessages(handlers, builders);
  RegisterInterserverMessages(handlers);
  RegisterAccountMessages(handlers, builders);
  RegisterGmConsoleMessages(handlers, builders);
  RegisterDebugItemMessages(handlers, builders);
  RegisterGoldPanelMessages(handlers, builders);
  RegisterModuleBarMessages(handlers, builders);
  RegisterChartOrderMessages(handlers, builders);
  RegisterMonitorMessages(handlers, builders);
  RegisterKeepAliveMessages(handlers, builders);
  RegisterCharacterMessages(handlers, builders);
  RegisterCreationMessages(handlers, builders);
  RegisterChangeColorMessages(handlers, builders);
  RegisterPrizeFormMessages(handlers, builders);
  RegisterRobotStyleMessages(handlers, builders);
  RegisterMapRequests(builders);
  RegisterWorldEntryRequests(builders);
  RegisterEventMessages(handlers, builders);
  RegisterQuestDetailRequests(builders);
  RegisterMissionReviewMessages(handlers, builders);
  RegisterOfficerMessages(handlers, builders);
  RegisterGalaxyRankMessages(handlers);
  RegisterStrategyMessages(handlers);
  RegisterActivityMessages(handlers, builders);
  RegisterSceneExpMessages(handlers, builders);
  RegisterForumMessages(handlers, builders);
  RegisterTradeLockMessages(handlers, builders);
  RegisterBalanceMessages(handlers, builders);
  RegisterLuckyStarMessages(handlers, builders);
  RegisterDonateMessages(handlers, builders);
  RegisterPartnerSummonMessages(handlers, builders);
  RegisterMagicBottleMessages(handlers, builders);
  RegisterPetEggMessages(handlers, builders);
  RegisterOrgStoreHouseMessages(handlers, builders);
  RegisterTeamMessages(handlers, builders);
  RegisterPartnerMessages(handlers, builders);
  RegisterInnMessages(handlers, builders);
  RegisterMailMessages(handlers);
  RegisterMailWindowMessages(handlers, builders);
  RegisterGuildPageRequests(builders);
  RegisterGuildRecordMessages(handlers);
  RegisterFriendMessages(handlers, builders);
  RegisterMarriageCardMessages(handlers, builders);
  RegisterBattleRequests(builders);
  RegisterBattleMessages(handlers, builders);
  RegisterSoldierOrderMessages(handlers, builders);
  RegisterReturnLogMessages(handlers);
  RegisterConditionMessages(handlers);
  RegisterRoundMessages(handlers, builders);
  RegisterOrganFieldMessages(handlers);
  RegisterPlayerMessages(handlers);
  RegisterPlayerStateMessages(handlers);
  RegisterMoneyMessages(handlers);
  RegisterFigureMessages(handlers);
  RegisterEnterWorldMessages(handlers, builders);
  RegisterStatusMessages(handlers, builders);
  RegisterMapEnterMessages(handlers, builders);
  RegisterSceneChangeMessages(handlers, builders);
  RegisterWorldListMessages(handlers, builders);
  RegisterPlayerStateRows(handlers);
  RegisterObjectStateMessages(handlers);
  RegisterMapNpcMessages(handlers);
  RegisterSceneArrivedMessages(handlers);
  RegisterWalkMessages(handlers, builders);
  RegisterTrafficMessages(handlers, builders);
  RegisterLookMessages(handlers, builders);
  RegisterActorClickMessages(handlers, builders);
  RegisterRouteWalkMessages(handlers, builders);
  RegisterCampMessages(handlers, builders);
  RegisterOwnStateMessages(handlers, builders);
  RegisterPartnerTableMessages(handlers);
  RegisterRidePetMessages(handlers);
  RegisterPetLookMessages(handlers);
  RegisterChatBanMessages(handlers);
  RegisterFishingMessages(handlers, builders);
  RegisterJobChangeMessages(handlers);
  RegisterQuestMessages(handlers, builders);
  RegisterTimedEffectMessages(handlers);
  RegisterTimedEffectRequests(builders);
  RegisterServiceMessages(handlers, builders);
  RegisterServerQuestionMessages(handlers, builders);
  RegisterOptionMessages(handlers, builders);
  RegisterSystemFormRequests(builders);
  RegisterDeveloperRequests(handlers, builders);
  RegisterProfileMessages(handlers, builders);
  RegisterMarriageMessages(handlers, builders);
  RegisterOnlineStateRequest(builders);
  RegisterMiniGameMessages(handlers, builders);
  RegisterSportMessages(handlers, builders);
  // The social window's emblem editor and guild battle page.
  RegisterEmblemMessages(handlers, builders);
  RegisterGuildBattleMessages(handlers, builders);
  RegisterTimeEffectRequests(builders);
  RegisterChatMessages(handlers);
  RegisterChatRequests(builders);
  RegisterHotKeyMessages(handlers, builders);
  RegisterEmoteRequests(builders);
  RegisterPlayerFrameMessages(builders);
  RegisterFurnitureMessages(handlers, builders);
  RegisterItemUseRequest(builders);
  RegisterAutoPlayMessages(handlers, builders);
  RegisterSkillRecordRequests(builders);
  RegisterSkillStudyMessages(handlers, builders);
  RegisterSkillTreeMessages(handlers, builders);
  RegisterSkillTreeViewMessages(handlers, builders);
  RegisterSkillFormRequests(builders);
  RegisterSkillRecordReplies(handlers);
  RegisterAutoUseRequests(builders);
  RegisterBattleItemRequests(builders);
  RegisterInventoryMessages(handlers, builders);
  RegisterNpcShopMessages(handlers, builders);
  RegisterMarketMessages(handlers, builders);
  RegisterGarageRequests(builders);
  RegisterTradeUtensilMessages(handlers, builders);
  RegisterTradeMessages(handlers, builders);
  RegisterMallCartMessages(handlers, builders);
  RegisterOnLineInfoMessages(handlers, builders);
  RegisterMallGiftRequests(builders);
  RegisterBankMessages(handlers, builders);
  RegisterPlaceItemRequest(builders);
  RegisterPlayerValueMessages(handlers, builders);
  RegisterRuleCheckRequests(builders);
  RegisterGroundItemMessages(handlers, builders);
  RegisterItemUseMessages(handlers, builders);
  RegisterRemoteMessages(handlers);
  RegisterPlayerServiceMessages(handlers, builders);
  RegisterPlayerEffectMessages(handlers);
  RegisterSceneMarkMessages(handlers);
  RegisterPlayerNotices(handlers, builders);
  RegisterIslandStatusMessages(handlers, builders);
  RegisterEquipRequests(builders);
  RegisterEquipMessages(handlers, builders);
  RegisterEquipFormMessages(handlers, builders);
  RegisterPanelRequests(builders);
  RegisterBlacklistMessages(handlers, builders);
  RegisterTop100Messages(handlers, builders);
  RegisterMoneyAccountRequests(builders);
  RegisterAnnounceMessages(handlers);
  RegisterPartnerNoticeMessages(handlers);
  RegisterStallMessages(handlers, builders);
  RegisterMallCatalogueMessages(handlers, builders);
  RegisterShoppingIndexItemMessages(handlers, builders);
  RegisterMallForgeMessages(handlers, builders);
  // The contents of an egg or pack (75/10).
  RegisterEggInfoMessages(handlers);
  RegisterUtensilStallMessages(handlers, builders);
  RegisterBuyItemStallMessages(handlers, builders);
  RegisterObtItemMessages(handlers, builders);
  RegisterExpCardMessages(handlers, builders);
  // The piggy bank's request and balance.
  RegisterPiggyMessages(handlers, builders);
  // The compound request and its results.
  RegisterCraftingMessages(handlers, builders);
  // The extra bags and the rented storage.
  RegisterExtraBagMessages(handlers, builders);
  RegisterForageMessages(handlers, builders);
  RegisterFeatherMessages(handlers, builders);
  RegisterPointsShopMessages(handlers, builders);
  RegisterItemStallMessages(handlers, builders);
  RegisterAuctionMessages(handlers, builders);
  RegisterMoneyMenuMessages(handlers, builders);
  RegisterPetStallMessages(handlers, builders);
  RegisterMagicMapMessages(handlers, builders);
  RegisterGpsMessages(handlers, builders);
  RegisterDupMisMessages(handlers, builders);
  RegisterStageMessages(handlers, builders);

  // The module bar's guild request.
  RegisterModuleMessages(handlers, builders);
  // The guide book's travel requests and the server's word that opens it.
  RegisterFirstBookMessages(handlers, builders);
  // The vehicle case: its requests, its contents and its mode.
  RegisterVehicleMessages(handlers, builders);
  // Sightseeing and the partner crafter's requests.
  RegisterSightSeeMessages(handlers, builders);
  RegisterCraftChoiceRequests(builders);
  // The house's crafting jobs and their abort.
  RegisterCraftJobMessages(handlers, builders);
  RegisterExpressMessages(handlers, builders);
  // The gift cards: the open and exchange requests and the table replies.
  RegisterGiftCardMessages(handlers, builders);
  // The charm magnet's pull request and its replies.
  RegisterMagnetMessages(handlers, builders);
  // The shop ticker's blessing announcement and the EXP bonus's use counts.
  RegisterShopTickerMessages(handlers, builders);
  RegisterCostMoneyMessages(handlers, builders);
  // Every reply of major 62, through the furniture manager's router.
  RegisterHouseContentMessages(handlers);
  // The puppet box and the gold exchange.
  RegisterModuleMenuMessages(handlers, builders);
  // The developers' server calculator (major 78).
  RegisterCalculatorMessages(handlers, builders);
  // The message board: its post and delete requests and the board replies.
  RegisterLeaveWordMessages(handlers, builders);
  // The look-for-group queue's requests and its list, result and quest
  // replies.
  RegisterLookForGroupMessages(handlers, builders);
  RegisterServicePanel2Messages(handlers, builders);
  // The house shape window: its refusals and opening (23/158, 23/159) and
  // its requests (23/94, also the server calculator's "Parking"; 65/12).
  RegisterHouseShapeMessages(handlers, builders);
  // The extra packs (68), their rented-storage rows and the tactics bags (99).
  RegisterStorageMessages(handlers, builders);
  // The item services' requests and replies, the packing's 94/1 among them.
  RegisterItemServiceMessages(handlers, builders);
  // Point forging's tries and their results.
  RegisterPointForgingMessages(handlers, builders);
  // The forging and potential recovery requests.
  RegisterRecoveryRequests(builders);
  // The item tool windows: copy, restore, re-roll, pliers and repair.
  RegisterItemToolMessages(handlers, builders);
  // The forging window's forge requests and its two answers.
  RegisterForgingMessages(handlers, builders);
  // The warehouse's opening and its two transfers.
  RegisterBankWarehouseMessages(handlers, builders);
  // The share cards' request.
  RegisterToShareRequests(builders);
  // The alliance of guilds (major 43) and the alliance switch.
  RegisterAllianceMessages(handlers, builders);
  // The notice boards (82), all but the answer by mail.
  RegisterNoticeBoardMessages(handlers, builders);
  // The pet training class, its choice and the model change.
  RegisterPetTrainingMessages(handlers, builders);
  // The battle line-up's rows of major 86 and heal-all's 88/21.
  RegisterBattleOrganMessages(handlers, builders);
  // The partner potential try, the upgrade and the revival.
  RegisterPotentialMessages(handlers, builders);
  RegisterPartnerUpgradeMessages(handlers, builders);
  RegisterRevivalMessages(handlers, builders);
  // The castle war's replies of major 70.
  RegisterCastleWarMessages(handlers);
  // The guild emblems: the pictures asked for and the replies.
  RegisterGuildEnsignMessages(handlers, builders);
  // The transformation's answers (23/107) and its request (23/160).
  RegisterChangeBodyMessages(handlers, builders);
  // The rename window's request (10/3).
  RegisterRenameRequest(builders);
  // The job-change window's requests (79/1, 79/2) and answers (79/2, 79/3).
  RegisterCareerMessages(handlers, builders);
  // The guild's prompts, results and member command requests.
  RegisterGuildPromptMessages(handlers, builders);
  // The guild's creation (39/40, 39/1) and rules (39/9, 39/11).
  RegisterGuildFormMessages(handlers, builders);
  // The join-war window's siege flag (39/74).
  RegisterJoinWarMessages(handlers);
  // The battle royale's announcements (77/1-77/3).
  RegisterBattleRoyaleMessages(handlers);
  // The siege's summon window: battles, summoning and the summoned list.
  RegisterSummonMercenaryMessages(handlers, builders);
  // The siege's hire window and the closed weapon window (39/20, 39/21, 104/9, 104/10).
  RegisterHireMercenaryMessages(handlers, builders);
  // The fort editor's reply (70/8) and the editor's and siege panel's requests.
  RegisterFortEditorMessages(handlers);
  RegisterFortEditorRequests(builders);
  // The city's replies of majors 92 and 89 and its requests of major 92.
  RegisterCityMessages(handlers, builders);
  // The blueprint book shown on the server's word.
  RegisterSceBookMessages(handlers);
  // The world map's city replies and requests of major 90.
  RegisterWorldVillageMessages(handlers, builders);
  // The strategic map's city-list request.
  RegisterStrategicMapRequests(builders);
  // The tactics window's tactic choice (90/33).
  RegisterTownTacticRequests(builders);
  RegisterVillageCardRequests(builders);
  // The requests of clicks on placed furniture (23/71, 23/99, 23/100, 62/63, 62/64).
  RegisterHousePieceRequests(builders);
  RegisterPillarMessages(handlers, builders);
  RegisterFurnitureLayoutRequests(builders);
  // The requests of the furniture drop and its click dispatch.
  RegisterFurnitureClickRequests(builders);
  // The house's small notices (65/7, 65/12) and the recycling answer.
  RegisterHouseNoticeMessages(handlers, builders);
  // The item on a special floor (81/1, 81/2, 81/4) and its pick-up.
  RegisterSpecFloorMessages(handlers, builders);
  RegisterInvestmentMessages(handlers, builders);
  // The price dialog of goods for sale (62/21, 62/24).
  RegisterStallPriceRequests(builders);
  RegisterCupboardRequests(builders);
  RegisterDoorPlateRequests(builders);
  RegisterVendingRequests(builders);
  RegisterEggMachineRequests(builders);
  RegisterIceBoxRequests(builders);
  // The stall case's sale entry (62/58).
  RegisterStallCaseRequests(builders);
  RegisterBedRequests(builders);
  RegisterBedRefresh(handlers);
  // A good taken off sale (62/22).
  RegisterGoodsRequests(builders);
  // The fish tank (23/97, 23/98, 23/160 sub-codes 1-12), the garage (23/92,
  // 23/93, 23/153-157), the piano (62/57, 23/161) and the teleport pad (62/65).
  RegisterFishTankMessages(handlers, builders);
  RegisterParkMessages(handlers, builders);
  RegisterPianoMessages(handlers, builders);
  RegisterTransmitFurRequests(builders);
  RegisterBlackBoardMessages(handlers, builders);
  RegisterAtmRequests(builders);
  RegisterBrewRequests(builders);
  RegisterWasherMessages(handlers, builders);
  RegisterExchangeMessages(handlers, builders);
  // The maid (76/x, 23/154).
  RegisterMaidMessages(handlers, builders);
  // The house mailbox (14/6, 14/7, 14/16).
  RegisterHouseMailMessages(handlers, builders);
  // The display case's choice and release of the exhibit (62/49).
  RegisterDisplayCaseRequests(builders);
}
