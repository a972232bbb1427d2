#pragma once
// The captions of the GM console's drawn window, in the game's code page
// (Big5).

namespace gmcaption {

// 留言板
inline constexpr char kTabNames[] =
    "\xAF"
    "d\xA8\xA5\xAAO";
// 線上玩家
inline constexpr char kTabOnline[] =
    "\xBDu\xA4W\xAA\xB1\xAE"
    "a";
// 組織
inline constexpr char kTabGuild[] = "\xB2\xD5\xC2\xB4";
// 瞬移
inline constexpr char kTabTeleport[] = "\xC0\xFE\xB2\xBE";
// GM中心
inline constexpr char kTabCentre[] = "GM\xA4\xA4\xA4\xDF";
// 自動發言
inline constexpr char kTabShout[] = "\xA6\xDB\xB0\xCA\xB5o\xA8\xA5";
// 角色1
inline constexpr char kRole1[] =
    "\xA8\xA4\xA6\xE2"
    "1";
// 角色2
inline constexpr char kRole2[] =
    "\xA8\xA4\xA6\xE2"
    "2";
// 在線名單
inline constexpr char kCentreOnline[] =
    "\xA6"
    "b\xBDu\xA6W\xB3\xE6";
// 所有頻道
inline constexpr char kCentreChannels[] =
    "\xA9\xD2\xA6\xB3\xC0W\xB9"
    "D";
// 信件
inline constexpr char kCentreLetters[] = "\xABH\xA5\xF3";
// 回信內容
inline constexpr char kReplyText[] =
    "\xA6^\xABH\xA4\xBA\xAE"
    "e";
// 傳送
inline constexpr char kSend[] =
    "\xB6\xC7\xB0"
    "e";
// 清除
inline constexpr char kClear[] = "\xB2M\xB0\xA3";
// 查玩家
inline constexpr char kFindPlayer[] =
    "\xAC"
    "d\xAA\xB1\xAE"
    "a";
// 分
inline constexpr char kShoutMinutes[] = "\xA4\xC0";
// 開始
inline constexpr char kShoutStart[] = "\xB6}\xA9l";
// 停止
inline constexpr char kShoutStop[] = "\xB0\xB1\xA4\xEE";
// 全停
inline constexpr char kStopAll[] = "\xA5\xFE\xB0\xB1";
// 自定帳號
inline constexpr char kOwnAccount[] =
    "\xA6\xDB\xA9w\xB1"
    "b\xB8\xB9";
// 查對應Id
inline constexpr char kMappedId[] =
    "\xAC"
    "d\xB9\xEF\xC0\xB3Id";
// 禁言頻道
inline constexpr char kMuteChannels[] =
    "\xB8T\xA8\xA5\xC0W\xB9"
    "D";
// 戴耳機
inline constexpr char kHeadset[] = "\xC0\xB9\xA6\xD5\xBE\xF7";
// 選擇角色
inline constexpr char kPickRole[] = "\xBF\xEF\xBE\xDC\xA8\xA4\xA6\xE2";
// 公共留言版
inline constexpr char kPublicBoard[] =
    "\xA4\xBD\xA6@\xAF"
    "d\xA8\xA5\xAA\xA9";
// 禁水桶
inline constexpr char kBanBucket[] = "\xB8T\xA4\xF4\xB1\xED";
// 解禁水桶
inline constexpr char kUnbanBucket[] = "\xB8\xD1\xB8T\xA4\xF4\xB1\xED";
// 連續觀戰
inline constexpr char kWatchOn[] = "\xB3s\xC4\xF2\xC6[\xBE\xD4";
// 連續跟蹤
inline constexpr char kFollowOn[] = "\xB3s\xC4\xF2\xB8\xF2\xC2\xDC";
// 拍照目錄
inline constexpr char kPhotoFolder[] = "\xA9\xE7\xB7\xD3\xA5\xD8\xBF\xFD";
// 答1:
inline constexpr char kAnswer1[] =
    "\xB5\xAA"
    "1:";
// 答2:
inline constexpr char kAnswer2[] =
    "\xB5\xAA"
    "2:";
// 答3:
inline constexpr char kAnswer3[] =
    "\xB5\xAA"
    "3:";
// 答4:
inline constexpr char kAnswer4[] =
    "\xB5\xAA"
    "4:";
// 永久
inline constexpr char kForever[] = "\xA5\xC3\xA4[";

// The shout lines' labels.
inline constexpr const char* kShoutLabels[] = {
    "\xAA\xF4\xA4\xF1\xAFS\xA7o\xB3\xDB"
    "1:",  // 邱比特吶喊1:
    "\xAA\xF4\xA4\xF1\xAFS\xA7o\xB3\xDB"
    "2:",  // 邱比特吶喊2:
    "\xAA\xF4\xA4\xF1\xAFS\xA7o\xB3\xDB"
    "3:",  // 邱比特吶喊3:
    "\xAA\xF4\xA4\xF1\xAFS\xA7o\xB3\xDB"
    "4:",  // 邱比特吶喊4:
    "\xAA\xF4\xA4\xF1\xAFS\xA7o\xB3\xDB"
    "5:",  // 邱比特吶喊5:
};

// The channel boxes of the mute group, in value order.
inline constexpr const char* kChannelBoxes[] = {
    "\xA5\xFE(1)",   // 全(1)
    "\xBB\xB4(2)",   // 輕(2)
    "\xB1K(4)",      // 密(4)
    "\xB6\xA4(8)",   // 隊(8)
    "\xB2\xD5(16)",  // 組(16)
    "\xB7\xF9(32)",  // 盟(32)
    "GM(64)",        // GM(64)
};

// The command buttons of the page "Function" that carry a caption only.
inline constexpr const char* kIdleCommands[] = {
    "\xB0\xDD\xB0\xDD\xC3"
    "D",  // 問問題
    "\xA8\xEC\xAA\xB1\xAE"
    "a",  // 到玩家
    "\xA5X\xA5\xCD\xA6"
    "a",  // 出生地
    "\xAC"
    "d\xAA\xB1\xAE"
    "a",                   // 查玩家
    "\xA7\xEF\xA6W",       // 改名
    "\xA9m\xA6W",          // 姓名
    "\xA9m\xA6W\xBC\xC6",  // 姓名數
    "\xA7\xEC\xAA\xB1\xAE"
    "a",           // 抓玩家
    "\xC2_\xBDu",  // 斷線
    "\xAC"
    "d\xA6\xEC\xB8m",  // 查位置
    "\xA8\xCC\xA6W\xA6r\xAC"
    "dID",  // 依名字查ID
    "\xA6"
    "C\xAA\xB1\xAE"
    "a",                // 列玩家
    "\xA5\xFE\xC0W",    // 全頻
    "\xB1K\xC0W",       // 密頻
    "\xBCs\xBC\xBD",    // 廣播
    "\xB1j\xC2_\xBDu",  // 強斷線
    "\xC6[\xBE\xD4",    // 觀戰
    "\xAC"
    "d\xA4\xC0\xACy",         // 查分流
    "\xA5~\xB1\xBE\xB3\xF5",  // 外掛場
    "\xB6\xC2\xA6W\xB3\xE6",  // 黑名單
    "\xA6"
    "C\xAF"
    "d\xA8\xA5",  // 列留言
    "\xAC"
    "d\xAA\xB1\xAE"
    "aIP",                                    // 查玩家IP
    "\xA7\xF3\xB4\xAB\xB9\xCE\xC0\xB2",       // 更換團徽
    "\xB8\xD1\xB8T\xB9\xCE\xC0\xB2",          // 解禁團徽
    "\xB8T\xA8\xA5",                          // 禁言
    "\xB8\xD1\xB8T\xA8\xA5",                  // 解禁言
    "\xB8T\xA6W\xB3\xE6",                     // 禁名單
    "\xC3\xF6\xA4H",                          // 關人
    "\xA9\xF1\xA4H",                          // 放人
    "\xC3\xF6\xA6W\xB3\xE6",                  // 關名單
    "\xC2\xEA\xB3\xE6\xA4@\xA8\xA4\xA6\xE2",  // 鎖單一角色
    "\xB8\xD1\xB3\xE6\xA4@\xA8\xA4\xA6\xE2",  // 解單一角色
    "\xC2\xEA\xB3\xE6\xA4@\xA6W\xB3\xE6",     // 鎖單一名單
    "\xC2\xEA\xB1"
    "b\xB8\xB9",  // 鎖帳號
    "\xB8\xD1\xB1"
    "b\xB8\xB9",                // 解帳號
    "\xC2\xEA\xA6W\xB3\xE6",    // 鎖名單
    "\xA5HID\xB8T\xA8\xA5IP",   // 以ID禁言IP
    "\xB8\xD1\xB8T\xA8\xA5IP",  // 解禁言IP
    "\xB8TIP\xA6W\xB3\xE6",     // 禁IP名單
    "\xA5HIP\xAC"
    "d\xB1"
    "b\xB8\xB9",                      // 以IP查帳號
    "\xC2\xEAIP",                     // 鎖IP
    "\xB8\xD1IP",                     // 解IP
    "\xC2\xEAIP\xA6W\xB3\xE6",        // 鎖IP名單
    "\xA7\xEF\xB2\xD5\xC2\xB4\xA6W",  // 改組織名
    "\xAC"
    "d\xA5\xE6\xA9\xF6\xC2\xEA\xB1K\xBDX",  // 查交易鎖密碼
    "\xC2\xEA\xB9"
    "D\xA8\xE3\xB8\xCB\xB3\xC6",  // 鎖道具裝備
    "\xB8\xD1\xB9"
    "D\xA8\xE3\xB8\xCB\xB3\xC6",              // 解道具裝備
    "\xA8\xCC\xACy\xA4\xF4\xB8\xB9\xC2\xEA",  // 依流水號鎖
    "\xA8\xCC\xACy\xA4\xF4\xB8\xB9\xB8\xD1",  // 依流水號解
    "\xAC"
    "d\xC2\xEA\xB8\xCB\xB3\xE6",  // 查鎖裝單
    "\xB8\xD1\xB1"
    "b\xB8\xB9IP\xC2\xEA",  // 解帳號IP鎖
};

}  // namespace gmcaption
