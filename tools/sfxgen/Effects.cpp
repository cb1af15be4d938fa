/*
 * Synthesizes the game's sound effects and hands them back as named buffers. A builder allocates a
 * buffer of fixed length, fills it sample by sample from oscillators, noise and filters, or mixes
 * in notes from the instruments at offsets in seconds, and usually sets the final level with
 * normalize. Where the edges are faded too, that comes before normalizing. Oscillators and filters
 * carry their state from one next() call to the following one, so they are stepped once per
 * sample, in order. Noise seeds are constants or follow from the variant number, which keeps the
 * variants distinct.
 */
#include <cmath>
#include <string>

#include "Instruments.h"
#include "Sounds.h"

using namespace synth;

namespace {

double t_of(std::size_t i) { return static_cast<double>(i) / kRate; }

// A throw: band-passed noise whose pitch sweeps up and back down as the blade passes.
Buffer whoosh(int variant) {
  // Higher variants last a little longer: 0.2 s for variant 0 and 0.284 s for variant 7.
  double length = 0.2 + 0.012 * variant;
  Buffer b = Buffer::ofSeconds(length);
  Noise noise(1000u + static_cast<std::uint32_t>(variant));
  Filter bp(Filter::Mode::BandPass, 2.5);
  double low = 500.0 + 60.0 * variant;
  double high = 2600.0 + 180.0 * (variant % 4);
  // Stays between 0.45 and 0.51 for the variants in use, so neither division in the sweep can meet
  // a zero.
  double peakAt = 0.45 + 0.03 * (variant % 3);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double x = t_of(i) / length;
    double sweep = x < peakAt ? x / peakAt : (1.0 - x) / (1.0 - peakAt);
    // Squaring keeps the pitch low for longer and sharpens the peak. For variant 0, halfway up the
    // sweep gives 500 + 2100 * 0.25 = 1025 Hz, not the midpoint of 1550.
    double cutoff = low + (high - low) * sweep * sweep;
    // The power of 0.8 moves the loudest point forward to about x = 0.42. The curve starts at zero
    // and returns to nearly zero at the end, so this sound needs no edge fade.
    float env = static_cast<float>(std::pow(std::sin(kPi * std::pow(x, 0.8)), 2.0));
    b.samples[i] = bp.next(noise.next(), cutoff) * env;
  }
  b.normalize(0.8f);
  return b;
}

// A blade striking a block: a woody knock that drops in pitch, with a click on top.
Buffer thunk(int variant) {
  Buffer b = Buffer::ofSeconds(0.18);
  double base = 170.0 + 28.0 * variant;
  Oscillator body(Oscillator::Shape::Sine);
  Oscillator overtone(Oscillator::Shape::Sine);
  Noise noise(2000u + static_cast<std::uint32_t>(variant));
  Filter lp(Filter::Mode::LowPass, 1.0);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // Each hit starts at 1.8 times its base and settles within a few hundredths of a second:
    // variant 0 drops from 306 Hz towards 170 Hz.
    double f = base * (1.0 + 0.8 * std::exp(-t / 0.012));
    float knock = body.next(f) * decayEnvelope(t, 0.0008, 0.035);
    // 2.71 is not a whole multiple, so the overtone does not blend into a clear musical pitch. It
    // also fades faster than the knock.
    float ring = 0.35f * overtone.next(f * 2.71) * decayEnvelope(t, 0.0008, 0.018);
    float click = lp.next(noise.next(), 3500.0) * decayEnvelope(t, 0.0003, 0.004);
    b.samples[i] = knock + ring + 0.8f * click;
  }
  b.fadeEdges(0.0, 0.02);
  b.normalize(0.85f);
  return b;
}

// A block bursting: a low thump under a noise burst whose brightness falls away.
Buffer boom(int variant, double length = 0.6) {
  Buffer b = Buffer::ofSeconds(length + 0.05 * variant);
  Noise noise(3000u + static_cast<std::uint32_t>(variant));
  // Two low-pass stages: a burst, not a hiss.
  Filter lp(Filter::Mode::LowPass, 0.8);
  // A separate object is needed although both stages get the same cutoff, because each filter
  // remembers its own past samples.
  Filter lp2(Filter::Mode::LowPass, 0.7);
  Oscillator thump(Oscillator::Shape::Sine);
  double decay = 0.12 + 0.02 * variant;
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // Starts at 1650 Hz and sinks towards 150 Hz. Higher variants sink more slowly and so stay
    // bright for longer.
    double cutoff = 150.0 + 1500.0 * std::exp(-t / (0.05 + 0.01 * variant));
    float rumble = lp2.next(lp.next(noise.next(), cutoff), cutoff) * decayEnvelope(t, 0.002, decay);
    double f = 48.0 + 10.0 * variant + 90.0 * std::exp(-t / 0.04);
    float low = thump.next(f) * decayEnvelope(t, 0.002, 0.09);
    // The two low-pass stages remove much of the noise, so the rumble is doubled to hold its own
    // against the thump.
    b.samples[i] = 2.0f * rumble + 1.0f * low;
  }
  b.fadeEdges(0.0, 0.05);
  b.normalize(0.9f);
  return b;
}

// A sequence of notes played one after another by `voice`.
template <typename Voice>
Buffer melody(std::initializer_list<std::pair<int, double>> notes, double gap, double tail, Voice voice) {
  // The tail leaves room for a voice that rings past its nominal length. For the stage clear tune
  // the notes add up to 1.38 s, six gaps to 0.12 s and the tail to 0.3 s, 1.8 s in all.
  double total = tail;
  for (const auto& n : notes) {
    total += n.second + gap;
  }
  Buffer b = Buffer::ofSeconds(total);
  double at = 0.0;
  for (const auto& [note, length] : notes) {
    // A note of 0 is a rest: nothing is mixed, but time still moves on below.
    if (note > 0) {
      b.mix(voice(noteFrequency(note), length), at);
    }
    at += length + gap;
  }
  return b;
}

Buffer button() {
  Buffer b = Buffer::ofSeconds(0.06);
  Oscillator tone(Oscillator::Shape::Sine);
  Noise noise(77);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // Glides from 1800 to 1100 Hz during the first 20 ms. The min then holds it at 1100; without
    // it the pitch would go on falling to the end.
    double f = 1800.0 - 700.0 * std::min(1.0, t / 0.02);
    b.samples[i] = tone.next(f) * decayEnvelope(t, 0.0005, 0.01) + 0.2f * noise.next() * decayEnvelope(t, 0.0002, 0.002);
  }
  b.fadeEdges(0.0, 0.01);
  b.normalize(0.7f);
  return b;
}

// The classic coin: a short high note jumping up a fourth.
Buffer coin() {
  // The second note enters at 0.07 s, before the first has ended at 0.09 s, and finishes at 0.57
  // s, inside the buffer.
  Buffer b = Buffer::ofSeconds(0.6);
  b.mix(ding(noteFrequency(83), 0.09, 0.6f), 0.0);  // B5
  b.mix(ding(noteFrequency(88), 0.5, 0.6f), 0.07);  // E6
  b.normalize(0.8f);
  return b;
}

Buffer goldBuff() {
  Buffer b = Buffer::ofSeconds(1.5);
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) {
    // Notes start 70 ms apart but last 0.6 s, so the run piles up into a chord. The last one
    // starts at 0.42 s and ends at 1.02 s, which leaves the rest of the buffer to the noise.
    b.mix(ding(noteFrequency(notes[i]), 0.6, 0.7f), 0.07 * i, 0.7f);
  }
  Noise noise(91);
  Filter hp(Filter::Mode::HighPass, 0.8);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // A glittering tail under the run.
    b.samples[i] += 0.15f * hp.next(noise.next(), 7000.0) * adsr(t, 1.5, 0.3, 0.4, 0.5f, 0.7);
  }
  b.fadeEdges(0.0, 0.05);
  b.normalize(0.85f);
  return b;
}

Buffer fever() {
  // A brass fanfare: a triplet pickup into a held major chord, with a cymbal.
  Buffer b = Buffer::ofSeconds(1.8);
  const std::pair<int, double> pickup[] = {{67, 0.1}, {67, 0.1}, {67, 0.1}, {72, 0.35}, {67, 0.12}, {72, 0.7}};
  double at = 0.0;
  for (const auto& [note, length] : pickup) {
    b.mix(brass(noteFrequency(note), length), at, 0.7f);
    at += length + 0.02;
  }
  // Steps back over the last pickup note, 0.7 s plus its 0.02 s gap, so the chord, cymbal and kick
  // land together with it. If that note's length changes, the 0.72 has to change too.
  double chordAt = at - 0.72;
  for (int note : {64, 67, 76}) {
    b.mix(brass(noteFrequency(note), 0.7), chordAt, 0.4f);
  }
  b.mix(crash(5), chordAt, 0.35f);
  b.mix(kick(), chordAt, 0.6f);
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.85f);
  return b;
}

Buffer remainBlockClear() {
  // The leftover blocks pop in a quick rattling chain, ending in one big burst.
  Buffer b = Buffer::ofSeconds(1.4);
  for (int i = 0; i < 8; ++i) {
    // The i % 3 term makes the rhythm uneven: pops start at 0, 0.07, 0.14, 0.18, 0.25, 0.32, 0.36
    // and 0.43 s. The variants cycle through 0 to 4, so neighbours differ.
    b.mix(boom(i % 5, 0.25), 0.06 * i + 0.01 * (i % 3), 0.45f);
  }
  b.mix(boom(2, 0.9), 0.55, 1.0f);
  b.mix(crash(17), 0.55, 0.2f);
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.9f);
  return b;
}

Buffer stageClearJingle() {
  Buffer lead = melody({{72, 0.12}, {76, 0.12}, {79, 0.12}, {84, 0.3}, {83, 0.12}, {84, 0.6}}, 0.02, 0.3,
                       [](double f, double l) { return pulseLead(f, l, 0.5); });
  Buffer b = Buffer::ofSeconds(lead.seconds());
  b.mix(lead, 0.0, 0.6f);
  b.mix(bass(noteFrequency(48), 0.5), 0.0, 0.6f);
  b.mix(bass(noteFrequency(43), 0.3), 0.58, 0.6f);
  // The lead's last note starts at 3 * 0.14 + 0.32 + 0.14 = 0.88 s, and this bass note and the
  // bells are set just behind it. The offsets are literals, so they do not follow a change to the
  // melody.
  b.mix(bass(noteFrequency(48), 0.7), 0.9, 0.6f);
  for (int note : {76, 79}) {
    b.mix(ding(noteFrequency(note), 0.8, 0.4f), 0.92, 0.35f);
  }
  b.fadeEdges(0.0, 0.05);
  b.normalize(0.85f);
  return b;
}

Buffer levelUpReady() {
  // A snare roll that speeds up under a rising tone: the attempt is on.
  Buffer b = Buffer::ofSeconds(1.1);
  double at = 0.0;
  double gap = 0.09;
  std::uint32_t seed = 40;
  while (at < 0.95) {
    // A fresh seed for each stroke keeps the roll from repeating one identical hit, and the gain
    // climbs from 0.25 to a little over 0.7.
    b.mix(snare(seed++), at, 0.25f + 0.5f * static_cast<float>(at));
    at += gap;
    // The floor also makes the loop end. Gaps shrinking by a tenth from 0.09 can only add up to
    // 0.9, which would never reach the 0.95 limit.
    gap = std::max(0.03, gap * 0.9);
  }
  Oscillator rise(Oscillator::Shape::Triangle);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // The pitch triples over the length of the sound, from 300 to 900 Hz. Using a power makes it
    // climb evenly to the ear.
    b.samples[i] += 0.35f * rise.next(300.0 * std::pow(3.0, t / 1.1)) * adsr(t, 1.1, 0.2, 0.1, 1.0f, 0.08);
  }
  b.normalize(0.8f);
  return b;
}

Buffer levelUpSuccess() {
  Buffer b = Buffer::ofSeconds(1.5);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    b.mix(pulseLead(noteFrequency(notes[i]), 0.09, 0.5), 0.07 * i, 0.45f);
  }
  // The chord, the high bell and the cymbal share one start at 0.38 s, a tenth of a second after
  // the last note of the run begins.
  for (int note : {72, 76, 79, 84}) {
    b.mix(brass(noteFrequency(note), 0.7), 0.38, 0.3f);
  }
  b.mix(ding(noteFrequency(96), 1.0, 0.8f), 0.38, 0.4f);
  b.mix(crash(23), 0.38, 0.2f);
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.85f);
  return b;
}

Buffer levelUpFail() {
  // The sad trombone: three falling notes and a long wobbling fourth.
  Buffer b = Buffer::ofSeconds(1.9);
  const std::pair<int, double> notes[] = {{55, 0.28}, {54, 0.28}, {53, 0.28}};
  double at = 0.0;
  for (const auto& [note, length] : notes) {
    // Brass sounds for 0.08 s beyond the requested length while the next note comes after 0.05 s,
    // so neighbouring notes overlap slightly.
    b.mix(brass(noteFrequency(note), length), at, 0.7f);
    at += length + 0.05;
  }
  // Built here because brass() holds one fixed frequency, while this note has to change pitch with
  // every sample.
  Buffer last = Buffer::ofSeconds(0.85);
  Oscillator saw(Oscillator::Shape::Saw);
  Filter lp(Filter::Mode::LowPass, 1.0);
  for (std::size_t i = 0; i < last.samples.size(); ++i) {
    double t = t_of(i);
    // A 6 Hz wobble of 2.5 percent either way, on a pitch that sags by about 3.4 percent by the
    // end.
    double f = noteFrequency(52) * (1.0 + 0.025 * std::sin(2.0 * kPi * 6.0 * t)) * (1.0 - 0.04 * t);
    float env = adsr(t, 0.85, 0.03, 0.1, 0.8f, 0.3);
    last.samples[i] = lp.next(saw.next(f), 900.0) * env;
  }
  b.mix(last, at, 0.8f);
  b.normalize(0.8f);
  return b;
}

Buffer newObject() {
  // A magical shimmer: rising bell pings over a soft chord.
  Buffer b = Buffer::ofSeconds(1.8);
  Noise pick(5);
  const int scale[] = {79, 81, 84, 86, 88, 91, 93, 96};
  for (int i = 0; i < 16; ++i) {
    // Climbs one scale step every two pings, with the noise's sign deciding whether to play one
    // step higher. The remainder is needed at the top: index 7 plus 1 wraps round to the lowest
    // note instead of leaving the array.
    int note = scale[(i / 2 + (pick.next() > 0.0f ? 1 : 0)) % 8];
    b.mix(ding(noteFrequency(note), 0.5, 0.5f), 0.06 * i, 0.3f);
  }
  for (int note : {60, 64, 67, 72}) {
    b.mix(pad(noteFrequency(note), 1.2), 0.0, 0.25f);
  }
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.8f);
  return b;
}

Buffer newObjectLanding() {
  Buffer b = Buffer::ofSeconds(0.7);
  Oscillator low(Oscillator::Shape::Sine);
  Noise noise(61);
  Filter lp(Filter::Mode::LowPass, 0.7);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // A thud falling from 100 Hz towards 40 Hz.
    double f = 40.0 + 60.0 * std::exp(-t / 0.05);
    b.samples[i] = low.next(f) * decayEnvelope(t, 0.002, 0.15) +
                   0.6f * lp.next(noise.next(), 600.0) * decayEnvelope(t, 0.001, 0.05);
  }
  b.mix(ding(noteFrequency(84), 0.5, 0.4f), 0.05, 0.25f);
  b.fadeEdges(0.0, 0.05);
  b.normalize(0.85f);
  return b;
}

// Returned without normalizing, so the caller's mix gain alone sets how loud the beeps are
// relative to each other.
Buffer beep(double frequency, double seconds) {
  Buffer b = Buffer::ofSeconds(seconds);
  Oscillator sq(Oscillator::Shape::Square, 0.5);
  Filter lp(Filter::Mode::LowPass, 0.7);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    b.samples[i] = lp.next(sq.next(frequency), 4000.0) * adsr(t_of(i), seconds, 0.005, 0.02, 0.8f, 0.02);
  }
  return b;
}

Buffer timeAttackStart() {
  // Three countdown beeps and a higher, longer "go".
  Buffer b = Buffer::ofSeconds(1.7);
  for (int i = 0; i < 3; ++i) {
    b.mix(beep(880.0, 0.12), 0.4 * i, 0.6f);
  }
  // Keeps the 0.4 s spacing of the countdown, an octave above it.
  b.mix(beep(1760.0, 0.4), 1.2, 0.6f);
  b.normalize(0.75f);
  return b;
}

Buffer timeAttackSuccess() {
  Buffer b = Buffer::ofSeconds(1.8);
  const std::pair<int, double> notes[] = {{72, 0.14}, {79, 0.14}, {84, 0.6}};
  double at = 0.0;
  for (const auto& [note, length] : notes) {
    b.mix(brass(noteFrequency(note), length), at, 0.6f);
    b.mix(pulseLead(noteFrequency(note + 12), length, 0.5), at, 0.2f);
    at += length + 0.03;
  }
  for (int note : {64, 67}) {
    // 0.63 is the last note's 0.6 s plus its 0.03 s gap, so the harmony, cymbal and coin all start
    // with that note, at 0.34 s.
    b.mix(brass(noteFrequency(note), 0.6), at - 0.63, 0.35f);
  }
  b.mix(crash(31), at - 0.63, 0.3f);
  b.mix(coin(), at - 0.63, 0.3f);
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.85f);
  return b;
}

Buffer timeAttackFail() {
  // A buzzer falling an octave.
  Buffer b = Buffer::ofSeconds(0.9);
  Oscillator sq(Oscillator::Shape::Square, 0.5);
  Oscillator sq2(Oscillator::Shape::Square, 0.5);
  Filter lp(Filter::Mode::LowPass, 0.8);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    double f = 220.0 * std::pow(0.5, t / 0.9);
    // The second square runs 1 percent sharp, so the two drift in and out of step and sound rough.
    // Halving the sum keeps it at the level of one oscillator.
    float v = 0.5f * (sq.next(f) + sq2.next(f * 1.01));
    b.samples[i] = lp.next(v, 2000.0) * adsr(t, 0.9, 0.01, 0.1, 0.8f, 0.2);
  }
  b.normalize(0.75f);
  return b;
}

Buffer tutorialShow() {
  Buffer b = Buffer::ofSeconds(0.6);
  Oscillator pop(Oscillator::Shape::Sine);
  // The pop occupies only the first 2000 samples. The second condition keeps the writes inside the
  // buffer if it is shorter than that.
  for (std::size_t i = 0; i < 2000 && i < b.samples.size(); ++i) {
    double t = t_of(i);
    b.samples[i] += 0.5f * pop.next(300.0 + 900.0 * t / 0.045) * decayEnvelope(t, 0.001, 0.012);
  }
  b.mix(ding(noteFrequency(81), 0.3, 0.3f), 0.03, 0.5f);
  b.mix(ding(noteFrequency(86), 0.45, 0.3f), 0.13, 0.5f);
  b.normalize(0.7f);
  return b;
}

Buffer takePicture() {
  // A camera shutter: the blade snapping open and shut, and the mirror's clack.
  Buffer b = Buffer::ofSeconds(0.3);
  for (double at : {0.0, 0.085}) {
    Buffer click = Buffer::ofSeconds(0.05);
    // A different seed for each click, so opening and closing do not sound identical.
    Noise noise(at > 0.0 ? 12u : 11u);
    Filter bp(Filter::Mode::BandPass, 1.5);
    for (std::size_t i = 0; i < click.samples.size(); ++i) {
      click.samples[i] = bp.next(noise.next(), 3200.0) * decayEnvelope(t_of(i), 0.0005, 0.007);
    }
    b.mix(click, at);
  }
  b.mix(thunk(7), 0.09, 0.25f);
  b.normalize(0.8f);
  return b;
}

Buffer worldOpen() {
  // A rising glissando into a bell chord: a door to a new world.
  Buffer b = Buffer::ofSeconds(1.8);
  Oscillator sweep(Oscillator::Shape::Triangle);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = t_of(i);
    // The glide covers two octaves, 400 to 1600 Hz, in 0.6 s. Past that point the formula would
    // keep rising, so the sweep stops here, just after the bells have entered at 0.55 s.
    if (t < 0.6) {
      b.samples[i] += 0.35f * sweep.next(400.0 * std::pow(4.0, t / 0.6)) * adsr(t, 0.6, 0.05, 0.1, 1.0f, 0.1);
    }
  }
  for (int note : {72, 76, 79, 84}) {
    b.mix(ding(noteFrequency(note), 1.1, 0.7f), 0.55, 0.3f);
  }
  b.mix(crash(41), 0.55, 0.12f);
  b.fadeEdges(0.0, 0.1);
  b.normalize(0.85f);
  return b;
}

}  // namespace

std::vector<NamedSound> makeEffects() {
  std::vector<NamedSound> sounds;
  // The number in the name is the variant passed to the builder, so changing a formula above
  // alters all the numbered sounds of that group.
  for (int i = 0; i < 8; ++i) {
    sounds.push_back({"ATTACK_" + std::to_string(i), whoosh(i)});
    sounds.push_back({"BLOCK_IMPACT_" + std::to_string(i), thunk(i)});
  }
  for (int i = 0; i < 5; ++i) {
    sounds.push_back({"BOMB_" + std::to_string(i), boom(i)});
  }
  sounds.push_back({"BUTTON", button()});
  sounds.push_back({"GOLD_0", coin()});
  sounds.push_back({"GOLD_BUFF", goldBuff()});
  sounds.push_back({"FEVER", fever()});
  sounds.push_back({"REMAINBLOCK_CLEAR", remainBlockClear()});
  sounds.push_back({"STAGECLEAR_JINGLE", stageClearJingle()});
  sounds.push_back({"LEVELUP_READY", levelUpReady()});
  sounds.push_back({"LEVELUP_SUCCESS", levelUpSuccess()});
  sounds.push_back({"LEVELUP_FAIL", levelUpFail()});
  sounds.push_back({"NEWOBJECT", newObject()});
  sounds.push_back({"NEWOBJECT_LANDING", newObjectLanding()});
  sounds.push_back({"TIMEATTACK_START", timeAttackStart()});
  sounds.push_back({"TIMEATTACK_SUCCESS", timeAttackSuccess()});
  sounds.push_back({"TIMEATTACK_FAIL", timeAttackFail()});
  sounds.push_back({"TUTORIAL_SHOW", tutorialShow()});
  sounds.push_back({"TAKEPICTURE", takePicture()});
  sounds.push_back({"WORLD_OPEN", worldOpen()});
  return sounds;
}
