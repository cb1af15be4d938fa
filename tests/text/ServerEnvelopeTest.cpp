/*
 * Checks the sealed text form that ServerEnvelope writes and reads: a 32-letter digest, a bar,
 * then the encrypted payload. The tests pin known outputs, round trips, the predicted length, the
 * rewriting of JSON nulls and the refusal of damaged input.
 */
#include <gtest/gtest.h>

#include "core/KesText.h"
#include "core/ServerEnvelope.h"

namespace {

// Seals an arbitrary payload text (not necessarily Base64) under its own digest.
std::string sealPayload(const std::string& payload) {
  // The digest also serves as the encryption key, so the result passes the digest check and only
  // the payload's own decoding can fail.
  const std::string digest = KesText::getMD5(payload);
  return digest + "|" + KesText::myEncrypt(payload, digest);
}

TEST(ServerEnvelope, SealsTheKnownExamples) {
  EXPECT_EQ(ServerEnvelope::seal("abc"), "f4c0128178a6a21b7a3dd76729725d91|P2MpWg==");
  EXPECT_EQ(ServerEnvelope::seal(""), "d41d8cd98f00b204e9800998ecf8427e|");
}

TEST(ServerEnvelope, OpensWhatItSeals) {
  const char* bodies[] = {
      "", "abc", R"({"USERID":"g123","SAVEDATA":"eyJHT0xEIjoxMDB9"})",
      R"({"MESSAGE":"이미 사용한 쿠폰입니다."})",
  };
  for (const char* body : bodies) {
    EXPECT_EQ(ServerEnvelope::open(ServerEnvelope::seal(body)), body) << body;
  }
}

TEST(ServerEnvelope, KnowsTheLengthOfWhatItSeals) {
  // Sizes around multiples of three change the Base64 padding. Three bytes give 41: 32 for the
  // digest, 1 for the bar and 8 for the payload, as in the "abc" example.
  for (const std::size_t bytes : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 1000u, 65537u}) {
    EXPECT_EQ(ServerEnvelope::sealedLength(bytes), ServerEnvelope::seal(std::string(bytes, 'a')).size()) << bytes;
  }
}

TEST(ServerEnvelope, ReadsJsonNullsAsEmptyStrings) {
  EXPECT_EQ(ServerEnvelope::open(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":null,"X":null})")),
            R"({"RESULT":0,"MESSAGE":"","X":""})");
}

TEST(ServerEnvelope, ReportsDamage) {
  const std::string good = ServerEnvelope::seal(R"({"RESULT":0})");
  std::string wrongDigest = good;
  wrongDigest[0] = wrongDigest[0] == 'a' ? 'b' : 'a';
  std::string flippedPayload = good;
  // The bar sits at index 32 and the payload starts at 33, so index 40 is its eighth character.
  // Picking 'B' when it is already 'A' guarantees a real change.
  flippedPayload[40] = flippedPayload[40] == 'A' ? 'B' : 'A';
  const std::pair<std::string, std::string> cases[] = {
      {"no bar", "f4c0128178a6a21b7a3dd76729725d91P2MpWg=="},
      {"bar first", "|P2MpWg=="},
      {"bar at 40", std::string(40, 'a') + "|P2MpWg=="},
      {"one letter digest", "a|P2MpWg=="},
      {"not Base64 after the bar", "f4c0128178a6a21b7a3dd76729725d91|P2Mp*g=="},
      {"wrong digest", wrongDigest},
      {"changed payload", flippedPayload},
      {"payload not Base64", sealPayload("abc!")},
      {"empty", ""},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_EQ(ServerEnvelope::open(text), std::nullopt) << name;
  }
}

}  // namespace
