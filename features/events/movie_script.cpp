/*
 * Parses a binary cut-scene script into a TMovieScript and sorts ground names into maps and
 * others. LoadMovieScript reads the file and ReadMovieScript runs ReadSections over one cursor,
 * which moves through the sections in a fixed order; the header's counts decide how much each
 * later section reads. A short file or an oversized count throws MovieShortRead, which ends the
 * parse but keeps what was read. StoppedIn is set ahead of each section, so after a throw it names
 * the one that broke off, and None means the end was reached.
 */
#include "features/events/movie_script.h"

#include <algorithm>
#include <charconv>

#include "platform/byte_cursor.h"
#include "platform/files.h"

namespace {
namespace sty {

// A short file, or a count beyond its table: the reading stops there.
struct MovieShortRead {};
using Cursor = platform::ByteCursor<MovieShortRead>;

// A length byte, then n bytes of which the first length count.
std::string ShortString(Cursor& in, size_t n) {
  // All n bytes are consumed whatever the length says, which keeps the next field in place: n of
  // 17 uses 18 bytes. A length of 200 is cut to 17.
  const uint8_t length = in.U8();
  const std::string text = in.Text(n);
  return text.substr(0, std::min<size_t>(length, n));
}

// The reads follow the file's layout, so their order must not change. Skipped bytes are not kept
// but still count: one action takes 45 bytes.
TMovieAction ReadAction(Cursor& in) {
  TMovieAction a;
  a.Facing = in.I32();
  a.X = in.I32();
  a.Y = in.I32();
  a.Reached = in.U8();
  a.Speed = in.I32();
  a.Motion = in.I32();
  in.Skip(4);
  a.FixedFrame = in.I32();
  a.Effect = in.I32();
  a.Sound = in.I32();
  a.Loop = in.U8();
  a.Stream = in.I32();
  in.Skip(3);
  return a;
}

// One key takes 33 bytes, the last four of them skipped.
TMovieKey ReadKey(Cursor& in) {
  TMovieKey k;
  k.X = in.I32();
  k.Y = in.I32();
  k.Reached = in.U8();
  k.Speed = in.I32();
  k.FixedFrame = in.I32();
  k.Sound = in.I32();
  k.Loop = in.U8();
  k.Stream = in.I32();
  k.Scale = in.U16();
  k.Mirror = in.U8();
  in.Skip(4);
  return k;
}

// Indexes 0..last are read; an index past the table stops the reading once
// the table is full, so nothing is ever written beyond entry 255.
template <typename T, typename ReadOne>
void ReadSteps(Cursor& in, int32_t last, std::vector<T>& out, ReadOne readOne) {
  // The bound is inclusive: last 0 reads one step, and a negative last reads none.
  for (int32_t i = 0; i <= last; ++i) {
    if (i > kMovieMaxStep) throw MovieShortRead{};
    out.push_back(readOne(in));
  }
}

// A record is kept once any of its fields was read; one that ended before
// its first field is not there at all.
template <typename T, typename ReadOne>
void ReadRecord(Cursor& in, std::vector<T>& out, ReadOne readOne) {
  // The record joins the vector before its fields are read, so those read before a throw survive
  // in it. An unmoved cursor shows that nothing was read, and the empty record is removed.
  // Throwing on lets the whole parse stop.
  const size_t start = in.Position();
  T& record = out.emplace_back();
  try {
    readOne(record);
  } catch (const MovieShortRead&) {
    if (in.Position() == start) out.pop_back();
    throw;
  }
}

// Only numbered actors carry a DepthOffset after their actions. Reading one for the lead would
// shift every later field by four bytes.
void ReadActor(Cursor& in, TMovieActorSection& a, bool numbered) {
  a.Identity = in.I32();
  a.StartFrame = in.I32();
  a.LastAction = in.I32();
  a.Direction = in.I32();
  ReadSteps(in, a.LastAction, a.Actions, ReadAction);
  if (numbered) a.DepthOffset = in.I32();
}

// LastKey is stored as the file gives it and may exceed the keys actually read when the file
// breaks off.
void ReadPicture(Cursor& in, TMoviePictureSection& p) {
  p.Name = ShortString(in, 17);
  p.StartFrame = in.I32();
  p.LastKey = in.I32();
  p.ColourKey = in.I32();
  p.Intensity = in.I32();
  p.First = in.I32();
  p.Last = in.I32();
  p.FrameTime = in.I32();
  p.Loops = in.I32();
  ReadSteps(in, p.LastKey, p.Keys, ReadKey);
  p.DepthOffset = in.I32();
}

void ReadSections(Cursor& in, TMovieScript& s) {
  s.StoppedIn = MovieStop::Header;
  TMovieHeader& h = s.Header;
  h.Kind = in.U8();
  h.LeadFlag = in.I32();
  h.ActorCount = in.I32();
  h.PictureCount = in.I32();
  h.GroundFlag = in.I32();
  h.LastTalk = in.I32();
  h.LastFrame = in.I32();

  s.StoppedIn = MovieStop::Lead;
  // The flag is set before the lead is read, so a lead that breaks off partway still counts as
  // present.
  if (h.LeadFlag > 0) {
    s.HasLead = true;
    ReadActor(in, s.Lead, false);
  }
  s.StoppedIn = MovieStop::Actors;
  // A count above the limit fills the table and then throws, so the sections after it are not read
  // either.
  for (int32_t i = 1; i <= h.ActorCount; ++i) {
    if (i > kMovieMaxActors) throw MovieShortRead{};
    ReadRecord(in, s.Actors, [&](TMovieActorSection& a) { ReadActor(in, a, true); });
  }
  s.StoppedIn = MovieStop::Pictures;
  for (int32_t i = 1; i <= h.PictureCount; ++i) {
    if (i > kMovieMaxPictures) throw MovieShortRead{};
    ReadRecord(in, s.Pictures, [&](TMoviePictureSection& p) { ReadPicture(in, p); });
  }
  s.StoppedIn = MovieStop::Ground;
  if (h.GroundFlag > 0) {
    s.HasGround = true;
    s.Ground.Name = ShortString(in, 13);
    s.Ground.StartFrame = in.I32();
    s.Ground.LastKey = in.I32();
    ReadSteps(in, s.Ground.LastKey, s.Ground.Keys, ReadKey);
  }
  // With LastFrame 9 both tables get ten entries, for frames 0 to 9. With LastFrame 0 or less
  // neither is in the file and both stay empty.
  if (h.LastFrame > 0) {
    s.StoppedIn = MovieStop::Durations;
    // Frame counts come from the file: check they fit before reserving.
    in.Need(size_t(h.LastFrame) + 1, 4);
    for (int32_t f = 0; f <= h.LastFrame; ++f)
      s.Durations.push_back(in.I32());
    s.StoppedIn = MovieStop::Effects;
    // Checked apart from the durations, which are kept even when the effect records do not fit.
    in.Need(size_t(h.LastFrame) + 1, kMovieFrameBytes);
    for (int32_t f = 0; f <= h.LastFrame; ++f) {
      TMovieFrame& fr = s.Frames.emplace_back();
      fr.Screen = in.U8();
      fr.ShakeA = in.U8();
      fr.ShakeB = in.U8();
      fr.Music = in.I32();
      fr.Alpha = in.U8();
      fr.Red = in.U8();
      fr.Green = in.U8();
      fr.Blue = in.U8();
    }
  }
  s.StoppedIn = MovieStop::Talks;
  // A LastTalk of 2 means three records, 0 to 2, while 0 means none at all.
  if (h.LastTalk > 0) {
    for (int32_t t = 0; t <= h.LastTalk; ++t) {
      if (t > kMovieMaxTalk) throw MovieShortRead{};
      ReadRecord(in, s.Talks, [&](TMovieTalk& talk) {
        talk.Speaker = in.I32();
        talk.TalkNumber = in.I32();
        talk.Frame = in.I32();
        talk.MinTime = in.I32();
      });
    }
  }
  s.StoppedIn = MovieStop::Ignored;
  // These eight bytes are passed over so that the ground names start at the right place.
  in.Skip(8);
  s.StoppedIn = MovieStop::GroundNames;
  // Ground names follow only in scripts of kind 2, one for each ground key from 0 to LastKey.
  if (h.Kind == 2 && s.Ground.LastKey > 0) {
    for (int32_t k = 0; k <= s.Ground.LastKey; ++k) {
      if (k > kMovieMaxStep) throw MovieShortRead{};
      s.GroundNames.push_back(ShortString(in, 13));
    }
  }
  s.StoppedIn = MovieStop::Looks;
  // A script may end here and still count as complete. Otherwise there is one set of looks for
  // each numbered actor, in the same order, and none for the lead. A set joins the list only once
  // it is read in full.
  if (!in.AtEnd()) {
    for (size_t a = 0; a < s.Actors.size(); ++a) {
      std::array<uint16_t, kMovieLookCount> looks{};
      for (uint16_t& item : looks)
        item = in.U16();
      s.Looks.push_back(looks);
    }
  }
  s.StoppedIn = MovieStop::None;
}

}  // namespace sty
}  // namespace

// Does not throw for a short script; the caller tells a partial result by its StoppedIn.
TMovieScript ReadMovieScript(std::span<const uint8_t> bytes) {
  TMovieScript script;
  sty::Cursor in(bytes);
  try {
    sty::ReadSections(in, script);
  } catch (const sty::MovieShortRead&) {
    // What was read so far plays as far as it goes.
  }
  return script;
}

// An unreadable file gives an otherwise default script marked Missing, which sets it apart from a
// file that is merely short.
TMovieScript LoadMovieScript(std::string_view gamePath) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(gamePath, bytes)) {
    TMovieScript missing;
    missing.StoppedIn = MovieStop::Missing;
    return missing;
  }
  return ReadMovieScript(bytes);
}

// The "JRP" prefix is cut off and ends the sorting, so "JRPMap5" becomes the name "Map5" and is
// not marked as a map.
TMovieGroundName ClassifyGroundName(std::string_view name) {
  TMovieGroundName g;
  if (name.substr(0, 3) == "JRP") {
    g.Name = std::string(name.substr(3));
    g.SkipInShortMemory = true;
    return g;
  }
  g.Name = std::string(name);
  if (name.substr(0, 3) == "Map") {
    // Only a whole number makes a map; the name never becomes a path.
    const std::string_view digits = name.substr(3);
    uint32_t number = 0;
    // "Map12" gives map 12. "Map12a" leaves characters over and "Map70000" is above 65535, so both
    // stay ordinary names.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        number <= 0xFFFF) {
      g.IsMap = true;
      g.MapNumber = uint16_t(number);
    }
  }
  return g;
}
