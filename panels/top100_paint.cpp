// The rankings window's painting: the page counter, the own rank line and
// the rows of the page shown, straight from the stores every frame.
#include <cstdio>
#include <string>

#include "features/guild/guild_manage.h"
#include "features/social/guild_battle_page.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "panels/top100_form.h"
#include "platform/rect.h"
#include "text/chinese.h"

namespace {

constexpr uint32_t kPaintWhite = 0xFFFFFF;

// Gives -1 while PicDB is null, so an index of 0 or more proves that the picture store exists. The
// callers rely on this: after that one test they use PicDB without checking it again.
int32_t TopPicture(const char* Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

// Cell `Cell` of a vertical strip of `Cells` equal cells.
void TopCell(int32_t Index, int32_t Cells, int32_t Cell, int32_t X, int32_t Y) {
  if (Index < 0 || !PicDB) return;
  // Cells count from 0 at the top and share the height evenly: in a strip 100 high with 10 cells,
  // cell 3 covers the source rows 30 to 40. Digit d sits in cell d, which is why callers pass the
  // character minus '0'.
  const int32_t w = PicDB->PicWidth(Index), h = PicDB->PicHeight(Index) / Cells;
  PicDB->DrawRect(Index, X, Y, TRect{0, Cell * h, w, (Cell + 1) * h}, true, 0);
}

void TopText(int32_t X, int32_t Y, const std::string& S, int32_t Wrap = 400) {
  Tju_Chinese::DrawText(X, Y, 0, kPaintWhite, 0, Wrap, 16, S);
}

// Blanks and the number, of which the last Width characters are drawn.
std::string TopRight(int64_t Number, size_t Width) {
  // The blanks in front make the string long enough to cut whatever the number: 1234 with width 9
  // becomes thirteen characters, of which the last nine are five blanks and 1234.
  std::string s = std::string(Width, ' ') + std::to_string(Number);
  return s.substr(s.size() - Width);
}

// Null means a job without an icon. PaintJobIcon then draws nothing and records the slot as
// hidden.
const char* JobIconName(uint8_t Job) {
  switch (Job) {
    case 7:
      return "Icon_Berserker_2";
    case 8:
      return "Icon_Defender_2";
    case 9:
      return "Icon_Enchanter_2";
    case 10:
      return "Icon_Speeder_2";
    default:
      return nullptr;
  }
}

// The default serves job 10: PaintJobIcon asks for a hint only after JobIconName has accepted the
// job. A job added there needs its own case here, or it would get this text.
const char* JobHint(uint8_t Job) {
  switch (Job) {
    case 7:
      return "Berserk";
    case 8:
      return "Warrior";
    case 9:
      return "Wizard";
    default:
      return "Envoy";
  }
}

// The social window's guild battle table: entry 1 is marked one way,
// entries 2 and 3 the other.
const char* BattleMarkOf(uint32_t GuildId) {
  // A guild id of 0 is excluded in the test below, so a row without a guild cannot match a table
  // entry whose id is also 0.
  const auto& entries = GuildBattleTable().Entries;
  for (size_t e = 1; e <= 3; ++e)
    if (GuildId != 0 && entries[e].GuildId == GuildId)
      return e == 1 ? "Icon_BelongOrg1" : "Icon_BelongOrg2";
  return nullptr;
}

}  // namespace

void TOq_Top100Form::PaintEmblem(uint32_t GuildId, const std::string& GuildName, int32_t X,
                                 int32_t Y) {
  // The emblem needs three things: an index for the guild, a picture held at that index and a
  // record behind it. If one is lacking, the place stays blank, and the test is made again on the
  // next frame.
  if (TWk_OrganManage* organ = OrganManage) {
    const int32_t index = organ->IndexOfEnsign(GuildId);
    if (index >= 0 && organ->HasEnsign(index))
      if (const TOrgEnsignRec* record = organ->EnsignAt(index)) DrawEnsign(record->Picture, X, Y);
  }
  // The tip does not depend on the emblem: a guild whose picture is not held still shows its name
  // when the mouse is over the 25 by 25 square. Left and top edges count as inside, right and
  // bottom edges do not.
  if (GuildName.empty() || !InputDevice) return;
  const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
  if (mx >= X && mx < X + 25 && my >= Y && my < Y + 25)
    DrawTipBoxEx(mx, Y, GuildName, 40, 16, kPaintWhite, 0xF98B3D, 0xFF0000);
}

void TOq_Top100Form::PaintJobIcon(int32_t Slot, uint8_t Job, int32_t X, int32_t Y) {
  const char* name = JobIconName(Job);
  // Recorded before the picture is looked up, so the slot holds the job even when the picture is
  // not found. Slot is the row number on the page and must stay within 0 to 13.
  JobIcons[size_t(Slot)] = name ? Job : 0;
  if (!name) return;
  const int32_t index = TopPicture(name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
  if (!InputDevice) return;
  const int32_t mx = InputDevice->MouseX, my = InputDevice->MouseY;
  if (mx >= X && mx < X + 22 && my >= Y && my < Y + 22)
    DrawTipBoxEx(mx, Y, JobHint(Job), 40, 16, kPaintWhite, 0xF98B3D, 0xFF0000);
}

void TOq_Top100Form::PaintPage(uint8_t ListKind, bool Counter) {
  // Both page buttons follow the counter together, whatever the page is, so they also show on the
  // first and the last page.
  PriorButton->Visible = NextButton->Visible = Counter;
  if (!Counter) return;
  const int32_t strip = TopPicture("Num_MainInfo");
  if (strip < 0) return;
  const TPoint at = AbsolutePos();
  const int32_t w = PicDB->PicWidth(strip), y = at.Y + 453;
  // The page number grows to the left from the separator and the total grows to the right, so the
  // separator stays put. With digits 8 wide, page 12 has its digits at 189 and 197, the separator
  // is at 206 and the total starts at 214.
  const std::string page = std::to_string(Page);
  for (size_t k = 0; k < page.size(); ++k)
    TopCell(strip, 11, page[k] - '0', at.X + 206 - int32_t(page.size()) * w - 1 + int32_t(k) * w,
            y);
  // The separator is the strip's last cell, below the "%" every other
  // counter of the strip shows at cell 10.
  TopCell(strip, 11, 11, at.X + 206, y);
  const int32_t rows = TopRowsPerPage(ListKind);
  // Rounds up, so a part-filled last page counts: 27 entries at 13 a page give (27 + 12) / 13 = 3.
  // The test on rows avoids a division by zero for a kind without a list.
  const int64_t pages = rows ? (int64_t(CountOf(ListKind)) + rows - 1) / rows : 0;
  const std::string total = std::to_string(pages);
  for (size_t k = 0; k < total.size(); ++k)
    TopCell(strip, 11, total[k] - '0', at.X + 206 + w * (1 + int32_t(k)), y);
}

void TOq_Top100Form::PaintOwnRank(const std::string& Prefix, uint32_t Rank) {
  const TPoint at = AbsolutePos();
  // A rank above 1000 means unranked, and 0 draws no line at all.
  if (Rank > 1000) {
    TopText(at.X + 162, at.Y + 481, "You're unranked");
  } else if (Rank >= 1) {
    const std::string line = Prefix + std::to_string(Rank) + " ";
    // Centres the line in 436 pixels, taking 8 for each character. "Your level rank is 57 " has 22
    // characters, so it is 176 wide and starts at (436 - 176) / 2 = 130.
    TopText(at.X + (436 - 8 * int32_t(line.size())) / 2, at.Y + 481, line);
  }
}

void TOq_Top100Form::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  switch (Kind) {
    case kTopLevel:
      PaintPage(Kind, true);
      PaintOwnRank("Your level rank is ", OwnLevel);
      break;
    case kTopGold:
      // Thirteen rows fill one page here, so the counter and the page buttons appear only from the
      // fourteenth entry on. The limits 10 and 12 below do the same for their lists and must agree
      // with TopRowsPerPage.
      PaintPage(Kind, GoldCount > 13);
      PaintOwnRank("Your gold rank is ", OwnGold);
      break;
    case kTopCity:
      PaintPage(Kind, CityCount > 13);
      PaintOwnRank("Your city rank is ", OwnCity);
      break;
    case kTopPK:
      // An empty list ends the painting here, before the note and the rows, and leaves the page
      // buttons as they are.
      if (PKCount == 0) return;
      PaintPage(Kind, PKCount > 13);
      // This line does not go through PaintOwnRank, so the limit of 1000 does not apply. The rank
      // comes from the player's own row in the list, which ReadWhole looks for.
      if (OwnPKRank != 0) {
        const std::string line = "Your PVP Rank " + std::to_string(OwnPKRank) + " ";
        const TPoint at = AbsolutePos();
        TopText(at.X + (436 - 8 * int32_t(line.size())) / 2, at.Y + 481, line);
      }
      break;
    case kTopEquip:
    case kTopPartner:
      PaintPage(Kind, true);
      PaintOwnRank(Kind == kTopEquip ? "Your equip rank is " : "Your partner rank is ",
                   Kind == kTopEquip ? OwnEquip : OwnPartner);
      break;
    case kTopGuild:
      PaintPage(Kind, GuildCount > 10);
      PaintOwnRank("Your guild rank is ", OwnGuild);
      break;
    case kTopWar1:
    case kTopWar1 + 1:
    case kTopWar3:
      PaintPage(Kind, CountOf(Kind) > 12);
      break;
    default:
      return;
  }
  // Tied to the text alone and not to the level list: as long as Note holds something, it is drawn
  // on each list that gets this far.
  if (!Note.empty()) {
    const TPoint at = AbsolutePos();
    TopText(at.X + 30, at.Y + 70, Note, 370);
  }
  PaintRows();
}

void TOq_Top100Form::PaintRows() {
  const TPoint at = AbsolutePos();
  const int32_t x = at.X, y0 = at.Y;
  const int32_t rows = TopRowsPerPage(Kind);
  const int64_t count = CountOf(Kind);
  // Positions run on across the pages: page 3 at 13 rows starts at 2 * 13 + 1 = 27 and ends at 39.
  // The 64-bit arithmetic keeps the sum clear of the narrow type of Page.
  const int64_t first = (int64_t(Page) - 1) * rows + 1;
  for (int32_t m = 1; m <= rows; ++m) {
    const int64_t pos = first + m - 1;
    // The first position past the count or not yet received ends the page, so rows after a gap
    // stay unpainted even if they are held. This test also guards the store accesses below.
    if (pos > count || !RowHeld(Kind, pos)) return;
    const auto p = size_t(pos);
    const int32_t y = y0 + 87 + 26 * m;
    switch (Kind) {
      case kTopLevel: {
        const TTopLevelRec& row = Levels[p];
        // Level 0 is the value of a record never filled, so it ends the list as a missing row
        // would.
        if (row.Level == 0) return;
        RankShown[size_t(m)] = true;
        // The label is only read here and in the gold list, so it must be set before painting. The
        // duel and cross-server lists write theirs in this loop, from the rank in the row.
        TopText(x + 20, y, RankLabels[size_t(m)]);
        const int32_t lv = TopPicture("Main_Word_Lv");
        if (lv >= 0) PicDB->Draw(lv, x + 146, y, true, 0);
        const int32_t digits = TopPicture("Num_White3_1");
        if (digits >= 0) {
          const int32_t w = PicDB->PicWidth(digits);
          const std::string level = std::to_string(row.Level);
          for (size_t k = 0; k < level.size(); ++k)
            TopCell(digits, 10, level[k] - '0', x + 155 + (int32_t(k) + 2) * (w - 1), y + 1);
        }
        PaintEmblem(row.GuildId, row.GuildName, x + 235, y - 4);
        TopText(x + 278, y, row.Name, 150);
        PaintJobIcon(m, row.Job, x + 365, y - 4);
        break;
      }
      case kTopGold: {
        const TTopGoldRec& row = Golds[p];
        RankShown[size_t(m)] = true;
        TopText(x + 20, y, RankLabels[size_t(m)]);
        const int32_t coin = TopPicture("GdMoney2");
        if (coin >= 0) PicDB->Draw(coin, x + 83, y - 10, true, 0);
        TopText(x + 136, y, TopRight(row.Gold, 9));
        PaintEmblem(row.GuildId, row.GuildName, x + 235, y - 4);
        TopText(x + 278, y, row.Name, 150);
        PaintJobIcon(m, row.Job, x + 365, y - 4);
        break;
      }
      case kTopCity: {
        const TTopScoreRec& row = Cities[p];
        TopText(x + 20, y, TopRankText(pos) + "     Prosper");
        TopText(x + 136, y, TopRight(row.Score, 9));
        PaintEmblem(row.GuildId, row.GuildName, x + 235, y - 4);
        TopText(x + 278, y, row.Name, 150);
        PaintJobIcon(m, row.Job, x + 365, y - 4);
        break;
      }
      case kTopPK: {
        // This store counts from 0 while positions count from 1, hence the step back.
        const TTopPKRec& row = PKs[p - 1];
        // The rank shown is the one the server sent, not the position. A rank outside 1 to 10 ends
        // the list; a row that was never read has rank 0 and stops here too.
        if (row.Rank < 1 || row.Rank > 10) return;
        RankLabels[size_t(m)] = TopRankText(row.Rank);
        RankShown[size_t(m)] = true;
        TopText(x + 20, y, RankLabels[size_t(m)]);
        TopText(x + 136, y, TopRight(row.Wins, 9) + " win");
        PaintEmblem(row.GuildId, row.GuildName, x + 235, y - 4);
        TopText(x + 278, y, row.Name, 150);
        PaintJobIcon(m, row.Job, x + 368, y - 1);
        break;
      }
      case kTopEquip:
      case kTopPartner: {
        const int32_t ey = y0 + 114 + 26 * m;
        const bool equip = Kind == kTopEquip;
        // The two lists share one layout and differ in the store read, so each field is picked by
        // the same flag. The owner's column exists for partners only.
        const uint16_t score = equip ? Equips[p].Score : Partners[p].Score;
        const uint32_t guild = equip ? Equips[p].GuildId : Partners[p].GuildId;
        const std::string& guildName = equip ? Equips[p].GuildName : Partners[p].GuildName;
        TopText(x + 32, ey, TopRight(pos, 3));
        PaintEmblem(guild, guildName, x + 63, ey - 5);
        TopText(x + 92, ey, equip ? Equips[p].Name : Partners[p].Name, 110);
        if (!equip) TopText(x + 204, ey, Partners[p].Owner, 80);
        TopText(x + 253, ey, TopRight(score, 9));
        PaintJobIcon(m, equip ? Equips[p].Job : Partners[p].Job, x + 178, ey - 5);
        // The button appears only beside a row that was really painted. LookUps ends at index 12,
        // so a page of these two lists must not grow beyond twelve rows.
        LookUps[size_t(m)]->Visible = true;
        // The column heading is drawn with the first row, so an empty partner list shows none.
        if (!equip && m == 1) {
          const int32_t head = TopPicture("Icon_FName");
          if (head >= 0) PicDB->Draw(head, x + 204, y0 + 108, true, 0);
        }
        break;
      }
      case kTopGuild: {
        const TTopGuildRec& row = Guilds[p];
        const int32_t gy = y0 + 131 + 32 * (m - 1);
        TopText(x + 35, gy, TopRankText(pos), 75);
        TopText(x + 130, gy, TopRight(row.Score, 4));
        // The row is itself a guild, so its own name serves as the tip of the emblem.
        PaintEmblem(row.GuildId, row.Name, x + 105, gy - 4);
        TopText(x + 195, gy, row.Name, 120);
        const char* mark = BattleMarkOf(row.GuildId);
        const int32_t markPicture = mark ? TopPicture(mark) : -1;
        if (markPicture >= 0) PicDB->Draw(markPicture, x + 168, gy - 6, true, 0);
        const int32_t lv = TopPicture("Main_Word_Lv");
        if (lv >= 0) PicDB->Draw(lv, x + 320, gy, true, 0);
        TopText(x + 350, gy, std::to_string(row.Level));
        const int32_t mail = TopPicture("icon_mail_1");
        if (mail >= 0) PicDB->Draw(mail, x + 370, gy, true, 0);
        break;
      }
      default: {
        // Only the kinds 10 to 12 get here, because Paint returns for kinds it does not name. They
        // map to the indexes 0 to 2, and the rows count from 0 as in the duel list.
        const TTopWarRec& row = Wars[size_t(Kind - kTopWar1)][p - 1];
        if (row.Rank < 1 || row.Rank > 10) return;
        const int32_t wy = y0 + 138 + 26 * (m - 1);
        WarLabels[size_t(m)] = TopRankText(row.Rank);
        WarShown[size_t(m)] = true;
        TopText(x + 20, wy, WarLabels[size_t(m)]);
        TopText(x + 136, wy, TopRight(row.Wins, 9) + " win");
        TopText(x + 215, wy, row.Name, 120);
        PaintJobIcon(m, row.Job, x + 309, y0 + 109 + 26 * m);
        TopText(x + 340, wy, row.Server, 80);
        break;
      }
    }
  }
}
