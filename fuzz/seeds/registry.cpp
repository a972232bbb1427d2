#include "fuzz/seeds/seeds.h"

#include "fuzz/seeds/alliance_messages_seeds.h"
#include "fuzz/seeds/battle_messages_seeds.h"
#include "fuzz/seeds/castle_war_seeds.h"
#include "fuzz/seeds/chat_messages_seeds.h"
#include "fuzz/seeds/city_messages_seeds.h"
#include "fuzz/seeds/ensign_seeds.h"
#include "fuzz/seeds/event_file_seeds.h"
#include "fuzz/seeds/field_reader_seeds.h"
#include "fuzz/seeds/fight_scene_seeds.h"
#include "fuzz/seeds/file_reader_seeds.h"
#include "fuzz/seeds/font_seeds.h"
#include "fuzz/seeds/fort_editor_seeds.h"
#include "fuzz/seeds/frame_seeds.h"
#include "fuzz/seeds/gm_messages_seeds.h"
#include "fuzz/seeds/guild_pages_seeds.h"
#include "fuzz/seeds/hot_keys_seeds.h"
#include "fuzz/seeds/inventory_messages_seeds.h"
#include "fuzz/seeds/jma_set_seeds.h"
#include "fuzz/seeds/login_replies_seeds.h"
#include "fuzz/seeds/mail_data_seeds.h"
#include "fuzz/seeds/mall_messages_seeds.h"
#include "fuzz/seeds/map_record_seeds.h"
#include "fuzz/seeds/markup_seeds.h"
#include "fuzz/seeds/memo_typing_seeds.h"
#include "fuzz/seeds/notice_messages_seeds.h"
#include "fuzz/seeds/ogg_seeds.h"
#include "fuzz/seeds/pack_seeds.h"
#include "fuzz/seeds/partner_records_seeds.h"
#include "fuzz/seeds/server_ini_seeds.h"
#include "fuzz/seeds/siege_messages_seeds.h"
#include "fuzz/seeds/skill_study_replies_seeds.h"
#include "fuzz/seeds/social_profile_seeds.h"
#include "fuzz/seeds/sound_seeds.h"
#include "fuzz/seeds/stall_messages_seeds.h"
#include "fuzz/seeds/strategic_map_seeds.h"
#include "fuzz/seeds/table_scene_seeds.h"
#include "fuzz/seeds/table_seeds.h"
#include "fuzz/seeds/table_skill_seeds.h"
#include "fuzz/seeds/text_screening_seeds.h"
#include "fuzz/seeds/trade_messages_seeds.h"
#include "fuzz/seeds/world_list_seeds.h"
#include "fuzz/seeds/world_village_seeds.h"

namespace fuzzseeds {

void WriteJpegSeeds(const std::string& root);
void WriteAniSeeds(const std::string& root);
void WriteMotionSkillSeeds(const std::string& root);
void WriteInputScriptSeeds(const std::string& root);
void WriteRideAdjustSeeds(const std::string& root);
void WriteMethodButtonSeeds(const std::string& root);
void WriteReturnLogSeeds(const std::string& root);
void WriteAutoPlayProfileSeeds(const std::string& root);
void WriteSkillMemorySeeds(const std::string& root);
void WriteStallNameSeeds(const std::string& root);
void WriteGiftTableSeeds(const std::string& root);
void WriteSmallMapCacheSeeds(const std::string& root);
void WriteSmallMapFightCacheSeeds(const std::string& root);
void WriteMallSavedListSeeds(const std::string& root);
void WriteBlockedListSeeds(const std::string& root);
void WriteMusicCenterFileSeeds(const std::string& root);
void WriteTownMsgLogSeeds(const std::string& root);
void WriteFriendMessagesSeeds(const std::string& root);
void WriteServiceMessagesSeeds(const std::string& root);
void WriteMiniGameMessagesSeeds(const std::string& root);
void WriteMarriageCardSeeds(const std::string& root);
void WriteForageFileSeeds(const std::string& root);
void WriteNewsTextSeeds(const std::string& root);
void WriteMissionListSeeds(const std::string& root);
void WriteSkillTreeSeeds(const std::string& root);
void WriteCgSeeds(const std::string& root);
void WriteMovieScriptSeeds(const std::string& root);
void WriteFixedActionsSeeds(const std::string& root);
void WritePlayerNoticeSeeds(const std::string& root);
void WriteEventDisplaysSeeds(const std::string& root);
void WriteSceneDoorsSeeds(const std::string& root);
void WriteGuideNamesSeeds(const std::string& root);
void WriteGpsMessagesSeeds(const std::string& root);
void WriteInstanceMessagesSeeds(const std::string& root);
void WriteServicePanelMessagesSeeds(const std::string& root);
void WriteLogMergeSeeds(const std::string& root);
void WriteHouseMailLogSeeds(const std::string& root);
void WriteHouseServiceRepliesSeeds(const std::string& root);
void WriteForumSoapSeeds(const std::string& root);
void WriteLineUpSeeds(const std::string& root);
void WriteGuildMessagesSeeds(const std::string& root);

// Seed writers of each target; add a line per target.
std::vector<std::function<void(const std::string& root)>> Writers() {
  std::vector<std::function<void(const std::string& root)>> writers;
  writers.emplace_back(WritePackFirstSeeds);
  writers.emplace_back(WritePackSecondSeeds);
  writers.emplace_back(WriteListFileSeeds);
  writers.emplace_back(WriteBmpSeeds);
  writers.emplace_back(WriteFontSeeds);
  writers.emplace_back(WriteArchiveIndexSeeds);
  writers.emplace_back(WriteWaveSeeds);
  writers.emplace_back(WriteOggSeeds);
  writers.emplace_back(WriteFrameSplitterSeeds);
  writers.emplace_back(WriteFieldReaderSeeds);
  writers.emplace_back(WriteInventoryMessagesSeeds);
  writers.emplace_back(WriteTradeMessagesSeeds);
  writers.emplace_back(WriteMallMessagesSeeds);
  writers.emplace_back(WriteStallMessagesSeeds);
  writers.emplace_back(WriteTableSeeds);
  writers.emplace_back(WriteTableSceneSeeds);
  writers.emplace_back(WriteTableSkillSeeds);
  writers.emplace_back(WriteMarkupSeeds);
  writers.emplace_back(WriteServerIniSeeds);
  writers.emplace_back(WriteLoginRepliesSeeds);
  writers.emplace_back(WriteMapRecordSeeds);
  writers.emplace_back(WriteEventFileSeeds);
  writers.emplace_back(WriteJpegSeeds);
  writers.emplace_back(WriteJmaSetSeeds);
  writers.emplace_back(WriteWorldListSeeds);
  writers.emplace_back(WriteTableNpcSeeds);
  writers.emplace_back(WriteTableMarkSeeds);
  writers.emplace_back(WriteTableFormulaSeeds);
  writers.emplace_back(WriteEventArchiveSeeds);
  writers.emplace_back(WriteCgSeeds);
  writers.emplace_back(WriteGroundObjSeeds);
  writers.emplace_back(WriteSwmDataSeeds);
  writers.emplace_back(WriteArchiveFilesSeeds);
  writers.emplace_back(WritePxlBitsSeeds);
  writers.emplace_back(WriteTextFilesSeeds);
  writers.emplace_back(WriteStatusPortSeeds);
  writers.emplace_back(WriteMemoTypingSeeds);
  writers.emplace_back(WriteEnsignSeeds);
  writers.emplace_back(WriteAniSeeds);
  writers.emplace_back(WriteTextScreeningSeeds);
  writers.emplace_back(WriteBattleTablesSeeds);
  writers.emplace_back(WriteSceneInfoSeeds);
  writers.emplace_back(WriteMotionSkillSeeds);
  writers.emplace_back(WritePartnerRecordsSeeds);
  writers.emplace_back(WriteMailDataSeeds);
  writers.emplace_back(WriteSkillStudyRepliesSeeds);
  writers.emplace_back(WriteMovieScriptSeeds);
  writers.emplace_back(WriteChatMessagesSeeds);
  writers.emplace_back(WriteHotKeysSeeds);
  writers.emplace_back(WriteBattleMessagesSeeds);
  writers.emplace_back(WriteInputScriptSeeds);
  writers.emplace_back(WriteGroundMapSeeds);
  writers.emplace_back(WriteRideAdjustSeeds);
  writers.emplace_back(WriteMethodButtonSeeds);
  writers.emplace_back(WriteReturnLogSeeds);
  writers.emplace_back(WriteAutoPlayProfileSeeds);
  writers.emplace_back(WriteSkillMemorySeeds);
  writers.emplace_back(WriteStallNameSeeds);
  writers.emplace_back(WriteGiftTableSeeds);
  writers.emplace_back(WriteMallSavedListSeeds);
  writers.emplace_back(WriteForageFileSeeds);
  writers.emplace_back(WriteNewsTextSeeds);
  writers.emplace_back(WriteMissionListSeeds);
  writers.emplace_back(WriteSkillTreeSeeds);
  writers.emplace_back(WriteFixedActionsSeeds);
  writers.emplace_back(WritePlayerNoticeSeeds);
  writers.emplace_back(WriteEventDisplaysSeeds);
  writers.emplace_back(WriteSceneDoorsSeeds);
  writers.emplace_back(WriteGuideNamesSeeds);
  writers.emplace_back(WriteSmallMapCacheSeeds);
  writers.emplace_back(WriteSmallMapFightCacheSeeds);
  writers.emplace_back(WriteGpsMessagesSeeds);
  writers.emplace_back(WriteInstanceMessagesSeeds);
  writers.emplace_back(WriteServicePanelMessagesSeeds);
  writers.emplace_back(WriteBlockedListSeeds);
  writers.emplace_back(WriteMusicCenterFileSeeds);
  writers.emplace_back(WriteSocialProfileSeeds);
  writers.emplace_back(WriteFriendMessagesSeeds);
  writers.emplace_back(WriteMiniGameMessagesSeeds);
  writers.emplace_back(WriteGuildPagesSeeds);
  writers.emplace_back(WriteMarriageCardSeeds);
  writers.emplace_back(WriteLogMergeSeeds);
  writers.emplace_back(WriteHouseMailLogSeeds);
  writers.emplace_back(WriteHouseServiceRepliesSeeds);
  writers.emplace_back(WriteServiceMessagesSeeds);
  writers.emplace_back(WriteGmMessagesSeeds);
  writers.emplace_back(WriteForumSoapSeeds);
  writers.emplace_back(WriteAllianceMessagesSeeds);
  writers.emplace_back(WriteNoticeMessagesSeeds);
  writers.emplace_back(WriteLineUpSeeds);
  writers.emplace_back(WriteCastleWarSeeds);
  writers.emplace_back(WriteGuildMessagesSeeds);
  writers.emplace_back(WriteSiegeMessagesSeeds);
  writers.emplace_back(WriteFortEditorSeeds);
  writers.emplace_back(WriteCityMessagesSeeds);
  writers.emplace_back(WriteTownMsgLogSeeds);
  writers.emplace_back(WriteWorldVillageSeeds);
  writers.emplace_back(WriteStrategicMapSeeds);
  return writers;
}

}  // namespace fuzzseeds
