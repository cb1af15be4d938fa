/*
 * Sends damaged, incomplete and oversized requests to the save and load pages and checks that each
 * is refused with a sealed JSON answer whose RESULT is not 0, and that good requests still work
 * afterwards. The envelope is a 32 character digest, a bar and the encrypted payload; the damaged
 * ones are mostly cut from a good one. The last test opens an answer step by step without
 * ServerEnvelope::open, so an error that sealing and opening share would show there.
 */
#include "ServerFixture.h"
#include "core/KesText.h"
#include "core/ServerEnvelope.h"

namespace {

class SealedPages : public ServerFixture {};

const Json kLoad = {{"USERID", "g-1"}};

TEST_P(SealedPages, DamagedRequestsGetASealedErrorAnswer) {
  const std::string good = ServerEnvelope::seal(kLoad.dump());
  std::string wrongDigest = good;
  // Picks a digit that surely differs from the one in place: a '0' becomes '1' and anything else
  // becomes '0'.
  wrongDigest[5] = wrongDigest[5] == '0' ? '1' : '0';
  // The cuts follow the layout: digest at 0 to 31, bar at 32, payload from 33. Leaving out
  // position 32 drops the bar, and starting at 32 leaves no digest before it.
  const std::pair<const char*, std::string> cases[] = {
      {"not an envelope", "hello"},
      {"missing bar", good.substr(0, 32) + good.substr(33)},
      {"bar at 40", std::string(40, 'f') + good.substr(32)},
      {"bar first", good.substr(32)},
      {"wrong digest", wrongDigest},
      {"not Base64 after the bar", good.substr(0, 33) + "!!!!"},
      {"the example body abc is no JSON object", "f4c0128178a6a21b7a3dd76729725d91|P2MpWg=="},
      {"JSON but no object", ServerEnvelope::seal("[1,2]")},
      {"empty body", ServerEnvelope::seal("")},
  };
  GameClient game = client();
  for (const auto& [name, data] : cases) {
    const auto answer = game.postData("/stovanel/userload.php", data);
    ASSERT_TRUE(answer) << name;
    // A missing RESULT is read as 0, so an answer without one fails here just as a success would.
    EXPECT_NE(KesJson::getInt(*answer, "RESULT").value_or(0), 0) << name;
    EXPECT_FALSE(KesJson::getText(*answer, "MESSAGE").value_or("").empty()) << name;
  }
  // The server is still there and answers a good request.
  const auto answer = game.post("/stovanel/userload.php", kLoad);
  ASSERT_TRUE(answer);
  EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 4);  // nothing saved yet
}

TEST_P(SealedPages, RequestsWithoutTheFieldsTheyNeedAreRefused) {
  // The null Json marks the request without a "data" field. The NUL case gives its length of 3,
  // because a plain literal would end at the NUL.
  const std::pair<const char*, Json> cases[] = {
      {"no data field", Json()},
      {"save without SAVEDATA", Json{{"USERID", "g-1"}}},
      {"save with an object as SAVEDATA", Json{{"USERID", "g-1"}, {"SAVEDATA", Json::object()}}},
      {"save with a NUL in SAVEDATA", Json{{"USERID", "g-1"}, {"SAVEDATA", std::string("a\0b", 3)}}},
  };
  GameClient game = client();
  for (const auto& [name, body] : cases) {
    const auto answer = body.is_null()
                            ? GameClient::openAnswer(game.http().Post("/stovanel/usersave.php",
                                                                      httplib::Params{{"x", "1"}}))
                            : game.post("/stovanel/usersave.php", body);
    ASSERT_TRUE(answer) << name;
    EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 1) << name;
  }
}

TEST_P(SealedPages, BodiesOverTheLimitAreRefusedWithASealedAnswer) {
  startServer({"--max-body", "4096"});
  GameClient game = client();
  // The 8000 letters alone exceed the limit of 4096 bytes, before sealing makes them longer.
  const Json big = {{"USERID", "g-1"}, {"SAVEDATA", std::string(8000, 'A')}};
  const auto refused = game.post("/stovanel/usersave.php", big);
  ASSERT_TRUE(refused);
  EXPECT_EQ(KesJson::getInt(*refused, "RESULT"), 3);
  EXPECT_FALSE(KesJson::getText(*refused, "MESSAGE").value_or("").empty());
  // Nothing of it was stored, and the same client's next save works.
  EXPECT_EQ(KesJson::getInt(*game.post("/stovanel/userload.php", kLoad), "RESULT"), 4);
  const Json small = {{"USERID", "g-1"}, {"SAVEDATA", std::string(1000, 'B')}};
  EXPECT_EQ(KesJson::getInt(*game.post("/stovanel/usersave.php", small), "RESULT"), 0);
}

TEST_P(SealedPages, AnswersAreSealedTheWayTheGameOpensThem) {
  const auto result = client().http().Post("/stovanel/userload.php",
                                           httplib::Params{{"data", ServerEnvelope::seal(kLoad.dump())}});
  ASSERT_TRUE(result);
  const std::string& body = result->body;
  const auto bar = body.find('|');
  ASSERT_EQ(bar, 32u) << body;
  const std::string digest = body.substr(0, bar);
  const auto payload = KesText::myDescrypt(body.substr(bar + 1), digest);
  ASSERT_TRUE(payload);
  // The digest does double duty: it is the key the payload is decrypted with and the MD5 of the
  // decrypted text, which is still Base64 and not yet the JSON.
  EXPECT_EQ(KesText::getMD5(*payload), digest);
  const auto json = KesText::Base64Decode(*payload);
  ASSERT_TRUE(json);
  // rfind from position 0 matches only at the very start, so this also fixes the order of the
  // fields: RESULT, then MESSAGE.
  EXPECT_EQ(json->rfind("{\"RESULT\":4,\"MESSAGE\":", 0), 0u) << *json;
}

STOVANEL_ON_BOTH_DATABASES(SealedPages);

}  // namespace
