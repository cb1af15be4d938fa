/*
 * Renders and shapes mono float audio at kRate samples per second. Oscillator, Noise and Filter
 * produce one sample per call and keep their state between calls, so each object belongs to one
 * continuous voice. The envelopes hold no state and depend only on the time passed in. Buffer
 * operations change samples in place, and mixing does not limit the sum.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

Buffer Buffer::ofSeconds(double seconds) {
  Buffer b;
  // A negative length gives an empty buffer, and a fraction of a sample is dropped.
  b.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * kRate), 0.0f);
  return b;
}

void Buffer::mix(const Buffer& other, double atSeconds, float gain, bool wrap) {
  // With no samples the wrapped index below would be taken modulo zero.
  if (samples.empty()) {
    return;
  }
  auto start = static_cast<long long>(std::llround(atSeconds * kRate));
  auto size = static_cast<long long>(samples.size());
  for (std::size_t i = 0; i < other.samples.size(); ++i) {
    long long at = start + static_cast<long long>(i);
    if (wrap) {
      // The remainder of a negative number is negative in C++, hence the second step: -3 in a size
      // of 10 becomes 7.
      at = ((at % size) + size) % size;
    } else if (at < 0 || at >= size) {
      continue;
    }
    samples[static_cast<std::size_t>(at)] += other.samples[i] * gain;
  }
}

void Buffer::scale(float gain) {
  for (float& s : samples) {
    s *= gain;
  }
}

void Buffer::normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples) {
    loudest = std::max(loudest, std::fabs(s));
  }
  // Silence stays as it is, since there is no peak to divide by.
  if (loudest > 0.0f) {
    scale(peak / loudest);
  }
}

void Buffer::fadeEdges(double inSeconds, double outSeconds) {
  auto fadeIn = static_cast<std::size_t>(inSeconds * kRate);
  auto fadeOut = static_cast<std::size_t>(outSeconds * kRate);
  for (std::size_t i = 0; i < fadeIn && i < samples.size(); ++i) {
    // The first sample becomes exactly zero. In a clip shorter than both fades together they
    // overlap and multiply.
    samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  }
  for (std::size_t i = 0; i < fadeOut && i < samples.size(); ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

namespace {
// Smooths the jump of a band-limited wave at phase 0 (PolyBLEP).
double polyBlep(double t, double dt) {
  // The correction runs from -1 at the jump up to 0 one step later; the branch below rises from 0
  // to 1 just before it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Oscillator::next(double frequency) {
  // At most half a cycle per sample, so subtracting 1 once keeps the phase below 1.
  double dt = std::clamp(frequency / kRate, 0.0, 0.5);
  double t = mf_Phase;
  double value = 0.0;
  switch (m_Shape) {
    case Shape::Sine:
      value = std::sin(2.0 * kPi * t);
      break;
    case Shape::Saw:
      value = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Shape::Square:
    case Shape::Triangle: {
      value = t < mf_Width ? 1.0 : -1.0;
      value += polyBlep(t, dt);
      // Shifts the phase so the falling edge at mf_Width lands on 0, where polyBlep smooths.
      value -= polyBlep(std::fmod(t + 1.0 - mf_Width, 1.0), dt);
      if (m_Shape == Shape::Triangle) {
        // A leaky integral of the square is a band-limited triangle.
        mf_Triangle = dt * value * 4.0 + (1.0 - dt) * mf_Triangle;
        value = mf_Triangle;
      }
      break;
    }
  }
  mf_Phase += dt;
  if (mf_Phase >= 1.0) {
    mf_Phase -= 1.0;
  }
  return static_cast<float>(value);
}

float Noise::next() {
  // xorshift32
  mn_State ^= mn_State << 13;
  mn_State ^= mn_State >> 17;
  mn_State ^= mn_State << 5;
  return static_cast<float>(mn_State) / 2147483648.0f - 1.0f;
}

float adsr(double t, double length, double attack, double decay, float sustain, double release) {
  if (t < 0.0 || t >= length) {
    return 0.0f;
  }
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  double untilEnd = length - t;
  // Release scales whatever level was reached, even mid-attack.
  if (untilEnd < release) {
    level *= untilEnd / release;
  }
  return static_cast<float>(level);
}

float decayEnvelope(double t, double attack, double time) {
  if (t < 0.0) {
    return 0.0f;
  }
  if (t < attack) {
    return static_cast<float>(t / attack);
  }
  return static_cast<float>(std::exp(-(t - attack) / time));
}

float Filter::next(float input, double cutoff) {
  // Chamberlin form, stable while the cutoff stays below a sixth of the rate.
  double f = 2.0 * std::sin(kPi * std::clamp(cutoff, 20.0, kRate / 6.5) / kRate);
  // Uses the previous call's low and band; the updates below must keep their order.
  double high = input - mf_Low - mf_Damping * mf_Band;
  mf_Band += f * high;
  mf_Low += f * mf_Band;
  switch (m_Mode) {
    case Mode::LowPass:
      return static_cast<float>(mf_Low);
    case Mode::HighPass:
      return static_cast<float>(high);
    case Mode::BandPass:
      return static_cast<float>(mf_Band);
  }
  return 0.0f;
}

}  // namespace synth
