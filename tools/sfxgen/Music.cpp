/*
 * Composes the two looping music tracks from scores written as text. A song is parsed into chords,
 * one per bar, and a melody in beats; bar lengths and the total are checked, and a mismatch ends
 * the program with a message. The renderers then lay the tune over an accompaniment worked out bar
 * by bar from the chords, converting beats to seconds through the tempo. Levels are normalized
 * last, once everything has been mixed.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Sounds.h"

using namespace synth;

namespace {

constexpr int kBeatsPerBar = 4;

struct Note {
  int midi;  // 0: a rest
  double beats;
};

// "C#5" -> 73; "R" -> 0.
int parsePitch(const std::string& name) {
  if (name == "R") {
    return 0;
  }
  // Semitones above C, listed from A because the letter is the index. The name must therefore
  // begin with a capital A to G.
  static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int pitch = kClasses[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++pitch;
    ++i;
  } else if (name[i] == 'b') {
    --pitch;
    ++i;
  }
  // Puts C4 at 60, so B4 is 5 * 12 + 11 = 71.
  return (std::stoi(name.substr(i)) + 1) * 12 + pitch;
}

// A melody written as "E5:1 G5:0.5 R:1 | ..." with "|" between bars; each bar must fill
// four beats, so a slip in the score stops the build instead of shifting the song.
std::vector<Note> parseMelody(const std::string& score) {
  std::vector<Note> notes;
  std::string spaced;
  for (char c : score) {
    // Spaces are put around each bar line because the score's string pieces join without any:
    // "|C5:1" has to split into two tokens.
    spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  }
  std::istringstream in(spaced);
  std::string token;
  double barBeats = 0.0;
  int bar = 1;
  auto closeBar = [&]() {
    // The small tolerance absorbs rounding when fractional beats are added up.
    if (std::fabs(barBeats - kBeatsPerBar) > 1e-9) {
      std::fprintf(stderr, "sfxgen: bar %d of a melody has %.2f beats\n", bar, barBeats);
      std::exit(1);
    }
    barBeats = 0.0;
    ++bar;
  };
  while (in >> token) {
    if (token == "|") {
      closeBar();
      continue;
    }
    std::size_t colon = token.find(':');
    Note n{parsePitch(token.substr(0, colon)), std::stod(token.substr(colon + 1))};
    barBeats += n.beats;
    notes.push_back(n);
  }
  // The last bar has no bar line after it, so it is closed here. A score ending in "|" would be
  // rejected for an empty bar of 0 beats.
  closeBar();
  return notes;
}

struct Chord {
  int root;  // pitch class
  bool minor;
};

Chord parseChord(const std::string& name) {
  // Takes the letter and an optional accidental, adds an octave so that parsePitch accepts it, and
  // drops the octave again with the remainder: "Am" becomes "A4", 69, then 9.
  int root = parsePitch(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) + "4") % 12;
  return {root, name.back() == 'm'};
}

// The triad around middle C, for pads and stabs.
std::vector<int> triad(const Chord& c) {
  int root = 60 + c.root;
  // Keeps roots between 55 and 66 so the chords stay close together: G would be 67 and moves down
  // to 55.
  if (root > 66) {
    root -= 12;
  }
  return {root, root + (c.minor ? 3 : 4), root + 7};
}

// Puts the root between 40 and 51, with E lowest: C gives 48 and D gives 50. Adding 12 keeps the
// remainder from going negative for roots below E.
int bassNote(const Chord& c) { return 40 + (c.root - 4 + 12) % 12; }

struct Song {
  double bpm;
  std::vector<Chord> chords;  // one per bar
  std::vector<Note> melody;
  double beat() const { return 60.0 / bpm; }
  double bar() const { return beat() * kBeatsPerBar; }
  double length() const { return bar() * static_cast<double>(chords.size()); }
};

Song makeSong(double bpm, const std::string& chords, const std::string& score) {
  Song song{bpm, {}, parseMelody(score)};
  std::istringstream in(chords);
  std::string name;
  while (in >> name) {
    song.chords.push_back(parseChord(name));
  }
  double melodyBeats = 0.0;
  for (const Note& n : song.melody) {
    melodyBeats += n.beats;
  }
  // Each melody bar is already known to hold four beats, so a difference here means the number of
  // bars and chords disagree.
  if (std::fabs(melodyBeats - kBeatsPerBar * static_cast<double>(song.chords.size())) > 1e-9) {
    std::fprintf(stderr, "sfxgen: melody and chords differ in length\n");
    std::exit(1);
  }
  return song;
}

// Everything is mixed with wrap-around, so the tails at the end of the last bar sound
// over the first one and the loop has no seam.
template <typename Voice>
void playMelody(Buffer& out, const Song& song, float gain, double offsetBeats, Voice voice) {
  double at = offsetBeats;
  for (const Note& n : song.melody) {
    if (n.midi > 0) {
      // Notes sound for 92 percent of their length, so repeated pitches stay separate, while the
      // position still advances by the full beats.
      out.mix(voice(noteFrequency(n.midi), n.beats * song.beat() * 0.92), at * song.beat(), gain, true);
    }
    at += n.beats;
  }
}

NamedSound menuMusic() {
  // Easy-going, in C major: a flute tune over pad, bass and a light beat.
  Song song = makeSong(120.0, "C Am F G C Am Dm G F G Em Am F G C C",
                       "E5:1 G5:1 C6:1.5 B5:0.5 | A5:1 E5:1 C5:2 | F5:1 A5:1 C6:1 A5:1 | G5:2 D5:1 B4:1 |"
                       "C5:1 E5:1 G5:1 E5:1 | A5:1.5 G5:0.5 E5:2 | F5:1 E5:1 D5:1 F5:1 | G5:3 R:1 |"
                       "A5:1 C6:1 A5:1 F5:1 | B5:1 D6:1 B5:1 G5:1 | G5:1 B5:1 E6:1.5 D6:0.5 | C6:1 B5:1 A5:2 |"
                       "A5:1 G5:1 F5:1 A5:1 | G5:1 F5:1 E5:1 D5:1 | E5:2 G5:1 E5:1 | C5:3 R:1");
  Buffer out = Buffer::ofSeconds(song.length());
  double beat = song.beat();
  playMelody(out, song, 0.5f, 0.0, flute);
  std::uint32_t seed = 100;
  for (std::size_t b = 0; b < song.chords.size(); ++b) {
    double start = static_cast<double>(b) * song.bar();
    const Chord& chord = song.chords[b];
    for (int note : triad(chord)) {
      // Each pad rings 0.3 s beyond its given length. At 2 s per bar that is 2.1 s, so one chord
      // blends into the next, and the last into the first.
      out.mix(pad(noteFrequency(note), song.bar() - 0.2), start, 0.13f, true);
    }
    int root = bassNote(chord);
    // Positions are in beats from the start of the bar, with the fifth and the octave around the
    // root.
    const std::pair<double, int> bassLine[] = {{0.0, root}, {1.5, root + 7}, {2.0, root}, {3.0, root + 12}, {3.5, root + 7}};
    for (const auto& [at, note] : bassLine) {
      out.mix(bass(noteFrequency(note), beat * 0.9), start + at * beat, 0.42f, true);
    }
    out.mix(kick(), start, 0.55f, true);
    out.mix(kick(), start + 2.0 * beat, 0.5f, true);
    // An extra kick closes every fourth bar, marking the end of a phrase.
    if (b % 4 == 3) {
      out.mix(kick(), start + 2.5 * beat, 0.4f, true);
    }
    out.mix(snare(seed++), start + beat, 0.25f, true);
    out.mix(snare(seed++), start + 3.0 * beat, 0.25f, true);
    for (int h = 0; h < 8; ++h) {
      // Eighth notes, louder on the beat than between beats.
      out.mix(hat(seed++, false), start + 0.5 * h * beat, h % 2 == 0 ? 0.1f : 0.06f, true);
    }
  }
  out.normalize(0.85f);
  return {"BGM", std::move(out)};
}

NamedSound playMusic() {
  // Driving, in A minor: a chiptune lead with echo over chord stabs, a pumping bass
  // and a four-to-the-floor beat.
  Song song = makeSong(150.0, "Am F C G Am F C G Dm Am F E Dm Am F E C G Am E",
                       "A5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 B5:1 | C6:1 A5:1 F5:1 A5:1 |"
                       "G5:0.5 C6:0.5 E6:1 G6:1 E6:1 | D6:1.5 B5:0.5 G5:2 |"
                       "A5:0.5 C6:0.5 E6:1 D6:0.5 C6:0.5 B5:1 | C6:1 A5:1 F5:1 C6:1 |"
                       "E6:1 D6:1 C6:1 B5:1 | B5:2 D6:2 |"
                       "F6:1 E6:1 D6:1 A5:1 | C6:1 B5:1 A5:2 | A5:0.5 C6:0.5 F6:1 E6:1 C6:1 | B5:1 G#5:1 E5:2 |"
                       "D6:0.5 E6:0.5 F6:1 A6:1 F6:1 | E6:1 C6:1 A5:2 | F6:1 E6:1 D6:1 C6:1 | B5:2 E6:2 |"
                       "G6:1 E6:1 C6:1 E6:1 | D6:1 B5:1 G5:1 B5:1 | C6:1 E6:1 A6:2 | G#6:1 E6:1 B5:1 G#5:1");
  Buffer out = Buffer::ofSeconds(song.length());
  double beat = song.beat();
  // Wrapped in a lambda because playMelody calls its voice with two arguments, and pulseLead's
  // default width is lost when the function is passed by itself.
  auto lead = [](double f, double l) { return pulseLead(f, l, 0.25); };
  playMelody(out, song, 0.33f, 0.0, lead);
  // The echo: the same tune again, 0.75 beat or 0.3 s later and at under a third of the gain. Its
  // last notes wrap round to the start of the loop.
  playMelody(out, song, 0.1f, 0.75, lead);
  std::uint32_t seed = 500;
  for (std::size_t b = 0; b < song.chords.size(); ++b) {
    double start = static_cast<double>(b) * song.bar();
    const Chord& chord = song.chords[b];
    for (int s = 0; s < 4; ++s) {
      for (int note : triad(chord)) {
        // Stabs fall halfway between beats, in the spaces left by the kicks.
        out.mix(stab(noteFrequency(note), 0.16), start + (s + 0.5) * beat, 0.09f, true);
      }
    }
    int root = bassNote(chord);
    for (int e = 0; e < 8; ++e) {
      // Eighth notes alternating between the root on the beat and its octave off it.
      out.mix(bass(noteFrequency(e % 2 == 0 ? root : root + 12), beat * 0.45), start + 0.5 * e * beat, 0.38f, true);
    }
    for (int k = 0; k < 4; ++k) {
      out.mix(kick(), start + k * beat, 0.75f, true);
    }
    out.mix(snare(seed++), start + beat, 0.42f, true);
    out.mix(snare(seed++), start + 3.0 * beat, 0.42f, true);
    for (int h = 0; h < 16; ++h) {
      // Sixteenths, with the accent halfway through each beat.
      out.mix(hat(seed++, false), start + 0.25 * h * beat, h % 4 == 2 ? 0.1f : 0.05f, true);
    }
    out.mix(hat(seed++, true), start + 3.5 * beat, 0.08f, true);
    // Crashes mark bars 1, 9 and 17 of the 20.
    if (b % 8 == 0) {
      out.mix(crash(seed++), start, 0.22f, true);
    }
  }
  // Normalizing has to wait until here, since the peak of so many overlapping parts is known only
  // after the last mix.
  out.normalize(0.85f);
  return {"BGM_INGAME", std::move(out)};
}

}  // namespace

std::vector<NamedSound> makeMusic() {
  std::vector<NamedSound> music;
  music.push_back(menuMusic());
  music.push_back(playMusic());
  return music;
}
