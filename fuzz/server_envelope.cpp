// Any text as a sealed server body and as Base64: opening must never crash, and what
// opens must come back the same through another round.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/KesText.h"
#include "core/ServerEnvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto decoded = KesText::Base64Decode(text)) {
    auto again = KesText::Base64Decode(KesText::Base64Encode(*decoded));
    if (!again || *again != *decoded) {
      std::abort();
    }
  }
  if (auto body = ServerEnvelope::open(text)) {
    auto again = ServerEnvelope::open(ServerEnvelope::seal(*body));
    if (!again || *again != *body) {
      std::abort();
    }
  }
  return 0;
}
