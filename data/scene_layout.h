/*
 * Named offsets, a field list and the plain ranges together describe one scene record, and
 * kSceneLayout hands them to the table reader. The scene table reads and copies fields through the
 * offsets, so they must agree with the field list.
 */
#pragma once
#include "data/layout_fields.h"

// The record of "Data\SceneData.Dat": 131 bytes; 36-37, 58-59 and 80-81 are
// stored plain.
namespace tables {

namespace scene_field {
inline constexpr uint16_t Id = 0;
inline constexpr uint16_t Name = 2;  // string 20
inline constexpr uint16_t SceneType = 23;
inline constexpr uint16_t Music = 25;  // string 7
inline constexpr uint16_t RestrictFlags = 33;
inline constexpr uint16_t InstanceBlock = 34;  // 0 for an instance-mission scene
inline constexpr uint16_t EffectKind = 35;
inline constexpr uint16_t TitleMode = 78;
// The four words lie at 80, 82, 84 and 86; the last three are listed in kSceneFields, the first in
// kScenePlain.
inline constexpr uint16_t GamePictures = 80;  // word[4], the first plain
inline constexpr uint16_t AreaNumber = 94;
inline constexpr uint16_t InstanceMarker = 96;
inline constexpr uint16_t InstanceShown = 98;
// Together with InstanceBlock this picks the instance scenes: the marker is nonzero while the
// block byte is 0.
inline constexpr uint16_t MarkReference = 101;
inline constexpr uint16_t ListOrder = 103;
inline constexpr uint16_t ListValue = 105;
inline constexpr uint16_t Word107 = 107;
inline constexpr uint16_t Word109 = 109;

inline constexpr uint16_t NameCapacity = 20;
inline constexpr uint16_t MusicCapacity = 7;
}  // namespace scene_field

namespace field_defs {
// The jumps from 35 to 38, 56 to 60 and 78 to 82 leave out the plain words.
inline constexpr FieldDef kSceneFields[] = {
    U16(0),   Str(2, 20), U8(23),   U8(24),   Str(25, 7), U8(33),   U8(34),   U8(35),   U16(38),
    U16(40),  U16(42),    U16(44),  U16(46),  U16(48),    U16(50),  U16(52),  U16(54),  U16(56),
    U16(60),  U16(62),    U16(64),  U16(66),  U16(68),    U16(70),  U16(72),  U16(74),  U16(76),
    U16(78),  U16(82),    U16(84),  U16(86),  U16(88),    U16(90),  U16(92),  U16(94),  U8(96),
    U8(97),   U8(98),     U8(99),   U8(100),  U16(101),   U16(103), U16(105), U16(107), U16(109),
    I32(111), I32(115),   I32(119), I32(123), I32(127),
};
// Each entry is an offset and a length, so {36, 2} covers bytes 36 and 37.
inline constexpr PlainRange kScenePlain[] = {{36, 2}, {58, 2}, {80, 2}};
}  // namespace field_defs

// Holds 3,751 records: the file's and the generated scenes.
inline constexpr TableLayout kSceneLayout{
    "SceneData.Dat",          "tables.scene",          131, 3751, VersionField{0, 2, 4},
    field_defs::kSceneFields, field_defs::kScenePlain,
};

}  // namespace tables
