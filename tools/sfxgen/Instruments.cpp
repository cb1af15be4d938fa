/*
 * Renders single notes and drum hits, each into a fresh buffer that the caller mixes at its own
 * time and gain. Nothing here is normalized, so relative loudness is left to those gains. The
 * ding, bass and stab fit within the requested seconds, while brass, flute, pulse lead and pad add
 * time for their release and return a longer buffer. Noise-based drums take a seed, which lets a
 * caller vary repeated hits.
 */
#include "Instruments.h"

#include <cmath>

namespace synth {

Buffer ding(double frequency, double seconds, float brightness) {
  Buffer b = Buffer::ofSeconds(seconds);
  // The upper two ratios are slightly off whole multiples, which gives the metallic colour of a
  // bell.
  const double partials[] = {1.0, 2.0, 3.01, 4.2};
  // Brightness scales only the upper partials; the fundamental keeps its full gain. At brightness
  // 1 the gains add up to 1.82, and the halving below keeps the peak under 1.
  const double gains[] = {1.0, 0.45 * brightness, 0.25 * brightness, 0.12 * brightness};
  const double decays[] = {0.35, 0.18, 0.1, 0.06};
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0.0;
    for (int p = 0; p < 4; ++p) {
      // The decay times are meant for a note of 0.5 s and stretch with the length: at 1 s the
      // fundamental's 0.35 becomes 0.7.
      v += gains[p] * std::sin(2.0 * kPi * frequency * partials[p] * t) *
           decayEnvelope(t, 0.002, decays[p] * seconds / 0.5);
    }
    b.samples[i] = static_cast<float>(v * 0.5);
  }
  b.fadeEdges(0.0, 0.01);
  return b;
}

Buffer brass(double frequency, double seconds) {
  // The extra 0.08 s equals the release time passed to adsr, so the fade-out comes on top of the
  // requested length.
  Buffer b = Buffer::ofSeconds(seconds + 0.08);
  Oscillator a(Oscillator::Shape::Saw);
  Oscillator c(Oscillator::Shape::Saw);
  Filter lp(Filter::Mode::LowPass, 1.2);
  double length = b.seconds();
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float env = adsr(t, length, 0.03, 0.12, 0.75f, 0.08);
    // The filter follows the loudness: 1.5 times the note's frequency at silence, 6.5 times at
    // full level and 5.25 times at the 0.75 sustain.
    double cutoff = frequency * (1.5 + 5.0 * env);
    float v = 0.5f * (a.next(frequency) + c.next(frequency * 1.004));
    b.samples[i] = lp.next(v, cutoff) * env;
  }
  return b;
}

Buffer flute(double frequency, double seconds) {
  Buffer b = Buffer::ofSeconds(seconds + 0.1);
  Oscillator tri(Oscillator::Shape::Triangle);
  Oscillator sine(Oscillator::Shape::Sine);
  double length = b.seconds();
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The vibrato grows in over the first third of a second, so short notes stay almost straight.
    // At full depth it moves the pitch by 0.4 percent.
    double vibrato = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.0 * t) * std::min(1.0, t * 3.0);
    float env = adsr(t, length, 0.04, 0.1, 0.8f, 0.12);
    // The sine sits an octave up and shares the vibrato, so both parts move together.
    b.samples[i] = (0.7f * tri.next(frequency * vibrato) + 0.3f * sine.next(frequency * 2.0 * vibrato)) * env;
  }
  return b;
}

Buffer pulseLead(double frequency, double seconds, double width) {
  Buffer b = Buffer::ofSeconds(seconds + 0.05);
  Oscillator pulse(Oscillator::Shape::Square, width);
  Filter lp(Filter::Mode::LowPass, 0.8);
  double length = b.seconds();
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float env = adsr(t, length, 0.005, 0.15, 0.55f, 0.05);
    b.samples[i] = lp.next(pulse.next(frequency), 5000.0) * env;
  }
  return b;
}

Buffer bass(double frequency, double seconds) {
  Buffer b = Buffer::ofSeconds(seconds);
  Oscillator sine(Oscillator::Shape::Sine);
  Oscillator saw(Oscillator::Shape::Saw);
  Filter lp(Filter::Mode::LowPass, 0.9);
  double length = b.seconds();
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float env = adsr(t, length, 0.008, 0.2, 0.7f, 0.04);
    // Only the saw is filtered. Its cutoff is tied to the frequency, so low and high notes keep a
    // similar tone.
    b.samples[i] = (0.8f * sine.next(frequency) + 0.35f * lp.next(saw.next(frequency), frequency * 4.0)) * env;
  }
  return b;
}

Buffer pad(double frequency, double seconds) {
  Buffer b = Buffer::ofSeconds(seconds + 0.3);
  Oscillator a(Oscillator::Shape::Saw);
  Oscillator c(Oscillator::Shape::Saw);
  Filter lp(Filter::Mode::LowPass, 0.7);
  double length = b.seconds();
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float env = adsr(t, length, 0.25, 0.3, 0.8f, 0.3);
    // Detuned equally down and up, which gives slow movement while the pitch stays centred on the
    // note.
    float v = 0.5f * (a.next(frequency * 0.997) + c.next(frequency * 1.003));
    b.samples[i] = lp.next(v, 1400.0) * env;
  }
  return b;
}

Buffer stab(double frequency, double seconds) {
  Buffer b = Buffer::ofSeconds(seconds);
  Oscillator sq(Oscillator::Shape::Square, 0.5);
  Filter lp(Filter::Mode::LowPass, 0.8);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The decay is a share of the length, so a longer stab also rings longer: 0.16 s gives 0.056
    // s.
    float env = decayEnvelope(t, 0.003, seconds * 0.35);
    b.samples[i] = lp.next(sq.next(frequency), 2500.0) * env;
  }
  b.fadeEdges(0.0, 0.01);
  return b;
}

Buffer kick() {
  Buffer b = Buffer::ofSeconds(0.35);
  Oscillator sine(Oscillator::Shape::Sine);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The fast drop from 155 Hz towards 45 Hz makes the punch.
    double f = 45.0 + 110.0 * std::exp(-t / 0.03);
    b.samples[i] = sine.next(f) * decayEnvelope(t, 0.001, 0.12);
  }
  b.fadeEdges(0.0, 0.02);
  return b;
}

Buffer snare(std::uint32_t seed) {
  Buffer b = Buffer::ofSeconds(0.22);
  Noise noise(seed);
  Oscillator body(Oscillator::Shape::Sine);
  Filter hp(Filter::Mode::HighPass, 0.7);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    float n = hp.next(noise.next(), 1500.0) * decayEnvelope(t, 0.001, 0.06);
    float tone = body.next(190.0) * decayEnvelope(t, 0.001, 0.04);
    // The noise outlasts the 190 Hz tone, so the hit begins with some body and ends as a rattle.
    b.samples[i] = 0.7f * n + 0.5f * tone;
  }
  b.fadeEdges(0.0, 0.02);
  return b;
}

Buffer hat(std::uint32_t seed, bool open) {
  Buffer b = Buffer::ofSeconds(open ? 0.3 : 0.06);
  Noise noise(seed);
  Filter hp(Filter::Mode::HighPass, 0.9);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The open flag sets both the buffer length and the decay. They belong together, as a long
    // decay in the short buffer would be cut off.
    b.samples[i] = hp.next(noise.next(), 6000.0) * decayEnvelope(t, 0.001, open ? 0.09 : 0.015);
  }
  b.fadeEdges(0.0, 0.01);
  return b;
}

Buffer crash(std::uint32_t seed) {
  Buffer b = Buffer::ofSeconds(1.2);
  Noise noise(seed);
  Filter hp(Filter::Mode::HighPass, 0.6);
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The cutoff is lower than the hat's 6000 Hz and the decay much longer, for a fuller wash.
    b.samples[i] = hp.next(noise.next(), 4000.0) * decayEnvelope(t, 0.002, 0.35);
  }
  b.fadeEdges(0.0, 0.05);
  return b;
}

}  // namespace synth
