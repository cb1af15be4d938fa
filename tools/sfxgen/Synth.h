#pragma once
#include <cstdint>
#include <vector>

// The synthesizer's building blocks: a mono buffer of float samples, oscillators,
// envelopes and filters. Everything is deterministic, so every build makes the same
// sounds.
namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

struct Buffer {
  std::vector<float> samples;

  static Buffer ofSeconds(double seconds);
  double seconds() const { return static_cast<double>(samples.size()) / kRate; }
  // Mixes `other` in at `atSeconds`; with `wrap`, what runs past the end continues at
  // the beginning (a seamless loop).
  void mix(const Buffer& other, double atSeconds, float gain = 1.0f, bool wrap = false);
  void scale(float gain);
  // Scales so the loudest sample is `peak`.
  void normalize(float peak);
  // Short fades at both ends, so a clip starts and stops without a click.
  void fadeEdges(double inSeconds, double outSeconds);
};

double noteFrequency(int midiNote);

// Oscillators step a phase in cycles; the band-limited ones smooth their jumps
// (PolyBLEP) so high notes do not alias.
class Oscillator {
 public:
  enum class Shape { Sine, Triangle, Saw, Square };
  explicit Oscillator(Shape shape, double pulseWidth = 0.5) : m_Shape(shape), mf_Width(pulseWidth) {}
  float next(double frequency);

 private:
  Shape m_Shape;
  double mf_Width;
  double mf_Phase = 0.0;
  double mf_Triangle = 0.0;
};

// White noise from a small fixed-seed generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : mn_State(seed ? seed : 1u) {}
  float next();

 private:
  std::uint32_t mn_State;
};

// Attack, decay to a sustain level, then release at `release` seconds before the end.
float adsr(double t, double length, double attack, double decay, float sustain, double release);
// Exponential decay to 1/e after `time` seconds, with a short linear attack.
float decayEnvelope(double t, double attack, double time);

// State-variable filter; cutoff may change every sample.
class Filter {
 public:
  enum class Mode { LowPass, HighPass, BandPass };
  explicit Filter(Mode mode, double resonance = 0.7) : m_Mode(mode), mf_Damping(1.0 / resonance) {}
  float next(float input, double cutoff);

 private:
  Mode m_Mode;
  double mf_Damping;
  double mf_Low = 0.0;
  double mf_Band = 0.0;
};

}  // namespace synth
