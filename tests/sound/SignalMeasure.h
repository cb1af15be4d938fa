#pragma once
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

// Measurements of rendered or decoded sound, for checking what was really played.
namespace signal_measure {

inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (from >= to) {
    return 0.0;
  }
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    sum += static_cast<double>(s[i]) * s[i];
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline double peak(const std::vector<float>& s) {
  double p = 0.0;
  for (float v : s) {
    p = std::max(p, static_cast<double>(std::fabs(v)));
  }
  return p;
}

// Frequency of a steady tone from its rising zero crossings, interpolated between
// samples so a 10 % change reads to well under one percent.
inline double toneFrequency(const std::vector<float>& s, int sampleRate) {
  double first = -1.0;
  double last = -1.0;
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0.0) {
        first = at;
      } else {
        ++crossings;
      }
      last = at;
    }
  }
  return crossings == 0 ? 0.0 : crossings * sampleRate / (last - first);
}

// Magnitude spectrum of one window (a plain DFT over a Hann window: slow but exact).
inline std::vector<double> spectrum(const std::vector<float>& s, std::size_t from, std::size_t size) {
  std::vector<double> window(size, 0.0);
  for (std::size_t i = 0; i < size && from + i < s.size(); ++i) {
    window[i] = s[from + i] * 0.5 * (1.0 - std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(size)));
  }
  std::vector<double> mags(size / 2, 0.0);
  for (std::size_t k = 0; k < size / 2; ++k) {
    std::complex<double> sum = 0.0;
    const std::complex<double> step = std::polar(1.0, -2.0 * M_PI * static_cast<double>(k) / static_cast<double>(size));
    std::complex<double> w = 1.0;
    for (std::size_t n = 0; n < size; ++n) {
      sum += window[n] * w;
      w *= step;
    }
    mags[k] = std::abs(sum);
  }
  return mags;
}

inline double dominantFrequency(const std::vector<double>& mags, int sampleRate) {
  std::size_t best = 1;
  for (std::size_t k = 1; k < mags.size(); ++k) {
    if (mags[k] > mags[best]) {
      best = k;
    }
  }
  return static_cast<double>(best) * sampleRate / (2.0 * static_cast<double>(mags.size()));
}

// Where the sound's energy sits: low for a boom, high for a hiss.
inline double centroid(const std::vector<double>& mags, int sampleRate) {
  double weighted = 0.0;
  double total = 0.0;
  for (std::size_t k = 1; k < mags.size(); ++k) {
    double f = static_cast<double>(k) * sampleRate / (2.0 * static_cast<double>(mags.size()));
    weighted += f * mags[k] * mags[k];
    total += mags[k] * mags[k];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace signal_measure
