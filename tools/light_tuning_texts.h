#pragma once
// The light-tuning form's own texts, in the game's code page (Big5).

namespace lighttext {

// Form_Rz_測試用
inline constexpr char kCaption[] = "Form_Rz_\xB4\xFA\xB8\xD5\xA5\xCE";
// 扭動圖(光影總數=起始張數則固定秀單張)
inline constexpr char kWaveLight[] =
    "\xA7\xE1\xB0\xCA\xB9\xCF(\xA5\xFA\xBCv\xC1`\xBC\xC6=\xB0_"
    "\xA9l\xB1i\xBC\xC6\xABh\xA9T\xA9w\xA8q\xB3\xE6\xB1i)";
// 光影圖
inline constexpr char kLightName[] = "\xA5\xFA\xBCv\xB9\xCF";
// 偏移(X,Y)
inline constexpr char kOffset[] = "\xB0\xBE\xB2\xBE(X,Y)";
// 光影總數
inline constexpr char kLightNums[] = "\xA5\xFA\xBCv\xC1`\xBC\xC6";
// 起始張數
inline constexpr char kLightStart[] = "\xB0_\xA9l\xB1i\xBC\xC6";
// 間隔時間
inline constexpr char kGapTime[] = "\xB6\xA1\xB9j\xAE\xC9\xB6\xA1";
// 波距
inline constexpr char kWaveHeight[] = "\xAAi\xB6Z";
// 深度
inline constexpr char kWaveDeep[] = "\xB2`\xAB\xD7";
// 亮度
inline constexpr char kHeatAlpha[] = "\xABG\xAB\xD7";
// 最大有效值250
inline constexpr char kMaxHint[] =
    "\xB3\xCC\xA4j\xA6\xB3\xAE\xC4\xAD\xC8"
    "250";
// 扭速
inline constexpr char kWaveSpeed[] = "\xA7\xE1\xB3t";
// 秀扭動地板殘影
inline constexpr char kWaveGround[] =
    "\xA8q\xA7\xE1\xB0\xCA\xA6"
    "a\xAAO\xB4\xDD\xBCv";
// 高亮(吃效能)
inline constexpr char kHighLight[] = "\xB0\xAA\xABG(\xA6Y\xAE\xC4\xAF\xE0)";

}  // namespace lighttext
