#pragma once
#include <cstdint>

#include "Synth.h"

// Single notes and drum hits the effects and the music are made of.
namespace synth {

// A bell-like ding: sine partials that fade at their own pace.
Buffer ding(double frequency, double seconds, float brightness = 1.0f);
// A brass-like note: saw through a low-pass that opens on the attack.
Buffer brass(double frequency, double seconds);
// A soft flute-like lead: triangle with a slow vibrato.
Buffer flute(double frequency, double seconds);
// A bright chiptune lead: narrow pulse with a quick decay to a sustain.
Buffer pulseLead(double frequency, double seconds, double width = 0.25);
// A round bass: sine plus a little filtered saw.
Buffer bass(double frequency, double seconds);
// A warm pad: two detuned saws through a low-pass.
Buffer pad(double frequency, double seconds);
// A short square chord stab note.
Buffer stab(double frequency, double seconds);

Buffer kick();
Buffer snare(std::uint32_t seed);
Buffer hat(std::uint32_t seed, bool open);
Buffer crash(std::uint32_t seed);

}  // namespace synth
