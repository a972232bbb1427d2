#include "features/events/movie_script.h"

#include <algorithm>
#include <cctype>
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
  const uint8_t length = in.U8();
  const std::string text = in.Text(n);
  return text.substr(0, std::min<size_t>(length, n));
}

// Codes beyond their byte (motion, effect, facing) are held to 0..255, frame
// numbers and sounds to what a picture or table can hold, and ground points
// to where arithmetic on them stays exact: no script plays differently.
constexpr int32_t kMovieMaxPoint = 1 << 24;
int32_t Code(int32_t v) {
  return std::clamp(v, 0, 255);
}
int32_t Point(int32_t v) {
  return std::clamp(v, -kMovieMaxPoint, kMovieMaxPoint);
}
int32_t Count(int32_t v) {
  return std::clamp(v, 0, 0xFFFF);
}
// A picture's frame range or cells down and across: their product stays exact.
int32_t Cells(int32_t v) {
  return std::clamp(v, 0, 9999);
}

TMovieAction ReadAction(Cursor& in) {
  TMovieAction a;
  a.Facing = Code(in.I32());
  a.X = Point(in.I32());
  a.Y = Point(in.I32());
  a.Reached = in.U8();
  a.Speed = in.I32();
  a.Motion = Code(in.I32());
  in.Skip(4);
  a.FixedFrame = Count(in.I32());
  a.Effect = Code(in.I32());
  a.Sound = Count(in.I32());
  a.Loop = in.U8();
  a.Stream = in.I32();
  in.Skip(3);
  return a;
}

TMovieKey ReadKey(Cursor& in) {
  TMovieKey k;
  k.X = Point(in.I32());
  k.Y = Point(in.I32());
  k.Reached = in.U8();
  k.Speed = in.I32();
  k.FixedFrame = Count(in.I32());
  k.Sound = Count(in.I32());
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
  for (int32_t i = 0; i <= last; ++i) {
    if (i > kMovieMaxStep) throw MovieShortRead{};
    out.push_back(readOne(in));
  }
}

// A record is kept once any of its fields was read; one that ended before
// its first field is not there at all.
template <typename T, typename ReadOne>
void ReadRecord(Cursor& in, std::vector<T>& out, ReadOne readOne) {
  const size_t start = in.Position();
  T& record = out.emplace_back();
  try {
    readOne(record);
  } catch (const MovieShortRead&) {
    if (in.Position() == start) out.pop_back();
    throw;
  }
}

void ReadActor(Cursor& in, TMovieActorSection& a, bool numbered) {
  a.Identity = in.I32();
  a.StartFrame = Point(in.I32());
  a.LastAction = in.I32();
  a.Direction = Code(in.I32());
  ReadSteps(in, a.LastAction, a.Actions, ReadAction);
  if (numbered) a.DepthOffset = Point(in.I32());
}

void ReadPicture(Cursor& in, TMoviePictureSection& p) {
  p.Name = ShortString(in, 17);
  p.StartFrame = Point(in.I32());
  p.LastKey = in.I32();
  p.ColourKey = in.I32();
  p.Intensity = Code(in.I32());
  p.First = Cells(in.I32());
  p.Last = Cells(in.I32());
  p.FrameTime = Count(in.I32());
  p.Loops = Count(in.I32());
  ReadSteps(in, p.LastKey, p.Keys, ReadKey);
  p.DepthOffset = Point(in.I32());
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
  if (h.LeadFlag > 0) {
    s.HasLead = true;
    ReadActor(in, s.Lead, false);
  }
  s.StoppedIn = MovieStop::Actors;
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
    s.Ground.StartFrame = Point(in.I32());
    s.Ground.LastKey = in.I32();
    ReadSteps(in, s.Ground.LastKey, s.Ground.Keys, ReadKey);
  }
  if (h.LastFrame > 0) {
    s.StoppedIn = MovieStop::Durations;
    // Frame counts come from the file: check they fit before reserving.
    in.Need(size_t(h.LastFrame) + 1, 4);
    for (int32_t f = 0; f <= h.LastFrame; ++f)
      s.Durations.push_back(in.I32());
    s.StoppedIn = MovieStop::Effects;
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
  in.Skip(8);
  s.StoppedIn = MovieStop::GroundNames;
  if (h.Kind == 2 && s.Ground.LastKey > 0) {
    for (int32_t k = 0; k <= s.Ground.LastKey; ++k) {
      if (k > kMovieMaxStep) throw MovieShortRead{};
      s.GroundNames.push_back(ShortString(in, 13));
    }
  }
  s.StoppedIn = MovieStop::Looks;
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

TMovieScript LoadMovieScript(std::string_view gamePath) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(gamePath, bytes)) {
    TMovieScript missing;
    missing.StoppedIn = MovieStop::Missing;
    return missing;
  }
  return ReadMovieScript(bytes);
}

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
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        number <= 0xFFFF) {
      g.IsMap = true;
      g.MapNumber = uint16_t(number);
    }
  }
  return g;
}

namespace {
namespace sty_names {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Digits of a name; anything else counts as 0.
int32_t NameNumber(std::string_view digits) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace sty_names
}  // namespace

TMoviePictureName ClassifyPictureName(std::string_view name) {
  TMoviePictureName p;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    p.Base = std::string(name);
    const std::string_view lead = name.substr(0, 2);
    p.Class = sty_names::SameLetters(lead, "AJ")   ? MoviePictureClass::JpegSequence
              : sty_names::SameLetters(lead, "AB") ? MoviePictureClass::WholeSequence
                                                   : MoviePictureClass::Sequence;
    return p;
  }
  p.Base = std::string(name.substr(0, dot));
  const std::string_view extension = name.substr(dot + 1);
  if (sty_names::SameLetters(extension, "BMP")) {
    p.Class = MoviePictureClass::Sheet;
  } else if (sty_names::SameLetters(extension, "JPG")) {
    p.Class = MoviePictureClass::Jpeg;
  } else if (sty_names::SameLetters(extension, "JMA")) {
    // <set><3-digit number><2-digit animation><2-digit frame count>.JMA; a
    // shorter name holds no set and shows nothing.
    if (dot < 7) return p;
    p.Class = MoviePictureClass::AnimationSet;
    p.SetName = std::string(name.substr(0, dot - 7));
    p.SetNumber = sty_names::NameNumber(name.substr(dot - 7, 3));
    p.Animation = sty_names::NameNumber(name.substr(dot - 4, 2));
    p.FrameCount = sty_names::NameNumber(name.substr(dot - 2, 2));
  } else {
    p.Class = MoviePictureClass::Other;
  }
  return p;
}
