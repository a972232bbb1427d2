#pragma once
// The server monitor window's own texts, in the game's code page (Big5).

namespace monitortext {

// 伺服器監控
inline constexpr char kTabServer[] =
    "\xA6\xF8\xAA"
    "A\xBE\xB9\xBA\xCA\xB1\xB1";
// 玩家監控
inline constexpr char kTabPlayers[] =
    "\xAA\xB1\xAE"
    "a\xBA\xCA\xB1\xB1";
// 支援工具
inline constexpr char kTabSupport[] = "\xA4\xE4\xB4\xA9\xA4u\xA8\xE3";
// 查連線狀態
inline constexpr char kAskLinks[] =
    "\xAC"
    "d\xB3s\xBDu\xAA\xAC\xBA"
    "A";
// 查上/連線數
inline constexpr char kAskCounts[] =
    "\xAC"
    "d\xA4W/\xB3s\xBDu\xBC\xC6";
// 查戰場數
inline constexpr char kAskBattles[] =
    "\xAC"
    "d\xBE\xD4\xB3\xF5\xBC\xC6";
// 查場景人數
inline constexpr char kAskScenes[] =
    "\xAC"
    "d\xB3\xF5\xB4\xBA\xA4H\xBC\xC6";
// 命令用:　
inline constexpr char kCommandMemo[] = "\xA9R\xA5O\xA5\xCE:\xA1@";
// 持續監控用:　
inline constexpr char kWatchMemo[] = "\xAB\xF9\xC4\xF2\xBA\xCA\xB1\xB1\xA5\xCE:\xA1@";
// 持續監控項目
inline constexpr char kWatchGroup[] = "\xAB\xF9\xC4\xF2\xBA\xCA\xB1\xB1\xB6\xB5\xA5\xD8";
// 伺服器連線狀態
inline constexpr char kServerLinks[] =
    "\xA6\xF8\xAA"
    "A\xBE\xB9\xB3s\xBDu\xAA\xAC\xBA"
    "A";
// 設定監控
inline constexpr char kSetWatch[] = "\xB3]\xA9w\xBA\xCA\xB1\xB1";
// 取消監控
inline constexpr char kCancelWatch[] = "\xA8\xFA\xAE\xF8\xBA\xCA\xB1\xB1";
// 查所在分流
inline constexpr char kFindStream[] =
    "\xAC"
    "d\xA9\xD2\xA6"
    "b\xA4\xC0\xACy";
// 查同IP角色
inline constexpr char kSameAddress[] =
    "\xAC"
    "d\xA6PIP\xA8\xA4\xA6\xE2";
// 物品id
inline constexpr char kItemId[] = "\xAA\xAB\xAB~id";
// 刪物品idx
inline constexpr char kDeleteItem[] = "\xA7R\xAA\xAB\xAB~idx";
// 監控1
inline constexpr char kSlot1[] =
    "\xBA\xCA\xB1\xB1"
    "1";
// 監控2
inline constexpr char kSlot2[] =
    "\xBA\xCA\xB1\xB1"
    "2";
// 監控3
inline constexpr char kSlot3[] =
    "\xBA\xCA\xB1\xB1"
    "3";
// 協定追蹤
inline constexpr char kProtocol[] = "\xA8\xF3\xA9w\xB0l\xC2\xDC";
// 對話內容
inline constexpr char kChat[] =
    "\xB9\xEF\xB8\xDC\xA4\xBA\xAE"
    "e";
// 協定追蹤用:　
inline constexpr char kProtocolMemo[] = "\xA8\xF3\xA9w\xB0l\xC2\xDC\xA5\xCE:\xA1@";
// 對話監控用:　
inline constexpr char kChatMemo[] = "\xB9\xEF\xB8\xDC\xBA\xCA\xB1\xB1\xA5\xCE:\xA1@";
// 協定存檔
inline constexpr char kSaveProtocol[] = "\xA8\xF3\xA9w\xA6s\xC0\xC9";
// 對話存檔
inline constexpr char kSaveChat[] = "\xB9\xEF\xB8\xDC\xA6s\xC0\xC9";
// 金錢增幅
inline constexpr char kGoldBoost[] = "\xAA\xF7\xBF\xFA\xBCW\xB4T";
// 經驗值增幅
inline constexpr char kExpBoost[] = "\xB8g\xC5\xE7\xAD\xC8\xBCW\xB4T";
// IV增幅
inline constexpr char kIvBoost[] = "IV\xBCW\xB4T";
// 銷售記錄查詢
inline constexpr char kSales[] =
    "\xBEP\xB0\xE2\xB0O\xBF\xFD\xAC"
    "d\xB8\xDF";

}  // namespace monitortext
