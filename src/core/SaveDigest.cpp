/*
 * Makes and checks an MD5 digest over a value prefixed with the private key and one of twelve
 * secondary keys; make and matches must be given the same index.
 */
#include "core/SaveDigest.h"

#include <array>

#include "core/KesText.h"
#include "stovanel/BuildSettings.h"

namespace {
constexpr std::array<const char*, SaveDigest::kKeyCount> kSecondaryKeys = {
    BuildSettings::SaveSecondaryKey0,  BuildSettings::SaveSecondaryKey1,
    BuildSettings::SaveSecondaryKey2,  BuildSettings::SaveSecondaryKey3,
    BuildSettings::SaveSecondaryKey4,  BuildSettings::SaveSecondaryKey5,
    BuildSettings::SaveSecondaryKey6,  BuildSettings::SaveSecondaryKey7,
    BuildSettings::SaveSecondaryKey8,  BuildSettings::SaveSecondaryKey9,
    BuildSettings::SaveSecondaryKey10, BuildSettings::SaveSecondaryKey11,
};
}  // namespace

namespace SaveDigest {

// An index outside 0 to 11 makes at() throw std::out_of_range; a negative one becomes a huge
// size_t first.
std::string make(const std::string& value, int keyIndex) {
  return KesText::getMD5(std::string("string_") + BuildSettings::SavePrivateKey + "_" +
                         kSecondaryKeys.at(static_cast<std::size_t>(keyIndex)) + "_" + value);
}

bool matches(const std::string& value, int keyIndex, const std::string& digest) {
  // The range test comes first, so a bad index answers false and never reaches make.
  return keyIndex >= 0 && keyIndex < kKeyCount && make(value, keyIndex) == digest;
}

}  // namespace SaveDigest
