#include <gmock/gmock.h>
#include <functional>

#include "NetworkSceneFixture.h"
#include "StandInServer.h"
#include "core/ServerEnvelope.h"
#include "platform/Device.h"
#include "stovanel/BuildSettings.h"

namespace {

// Both addresses lead to the same server, so received() holds game and coupon requests alike, the
// latest at the back.
class NetworkAnswers : public NetworkSceneTest {
 protected:
  void SetUp() override {
    NetworkSceneTest::SetUp();
    ServerSettings::current().gameServer = stand.base();
    ServerSettings::current().couponServer = stand.base();
  }
  StandInServer stand;
};

TEST_F(NetworkAnswers, TheBodyTravelsAsTheDataFieldOfTheEnvelope) {
  // The expected fields are written out, not made with seal(), so a change of the sealed form
  // fails here even when seal() and open() still agree. The form is 32 hex digits, a bar and
  // Base64 text; an empty body leaves nothing after the bar.
  const struct {
    const char* json;
    const char* field;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e|"},
      {"abc", "f4c0128178a6a21b7a3dd76729725d91|P2MpWg=="},
  };
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":""})"));
  for (const auto& c : cases) {
    network->sendMessage(&NetworkManager::recv_UserSave, receiver->gameObject(), "success", "fail", stand.base(),
                         "usersave.php", c.json);
    finish();
    ASSERT_FALSE(stand.received().empty());
    EXPECT_EQ(stand.received().back(), c.field) << c.json;
  }
  EXPECT_EQ(receiver->answers, (std::vector<std::string>{"success", "success"}));
}

TEST_F(NetworkAnswers, ADamagedAnswerShowsTheDataErrorPopupAndOKSendsTheSameRequestAgain) {
  const std::string good = ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":""})");
  // From the bar on, so that a row can put another digest before the sealed text: none, one of 40
  // letters, one of a single letter, or 32 zeros, the right length with the wrong value. The
  // Base64 row does the reverse and keeps the digest.
  const std::string after = good.substr(good.find('|'));
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"no bar", "0123456789abcdef"},
      {"empty", ""},
      {"bar first", after},
      {"bar at 40", std::string(40, 'a') + after},
      {"one letter before the bar", "a" + after},
      {"wrong digest", "00000000000000000000000000000000" + after},
      {"not Base64 after the bar", good.substr(0, good.find('|') + 1) + "%%not base64%%"},
  };
  for (const auto& c : cases) {
    stand.answerWith(c.body);
    network->send_UserSave("g-1", "DATA", receiver->gameObject(), "success", "fail");
    finish();
    EXPECT_EQ(popupContent(), damagedText()) << c.what;
    EXPECT_EQ(popupText("lblTitle"), KesLocal::get("네트워크")) << c.what;
    EXPECT_TRUE(receiver->answers.empty()) << c.what;

    // The damaged exchange's request is at sent - 1 and its resend at sent, so comparing the two
    // shows that OK repeats the body unchanged. The good answer is set before OK is pressed, or
    // the resend would be met with the damaged one again.
    const std::size_t sent = stand.received().size();
    stand.answerWith(good);
    pressOK();
    EXPECT_TRUE(loadingShown()) << c.what;
    finish();
    EXPECT_FALSE(popupShown()) << c.what;
    ASSERT_EQ(stand.received().size(), sent + 1) << c.what;
    EXPECT_EQ(stand.received()[sent], stand.received()[sent - 1]) << c.what;
    EXPECT_EQ(receiver->answers, std::vector<std::string>{"success"}) << c.what;
    receiver->answers.clear();
  }
}

// Each request's handler, given a sealed answer: what the caller hears and the popup shown.
TEST_F(NetworkAnswers, EachHandlerReadsItsAnswer) {
  SceneObject* to = receiver->gameObject();
  const std::function<void()> save = [&] { network->send_UserSave("g-1", "DATA", to, "success", "fail"); };
  const std::function<void()> load = [&] { network->send_UserLoad("g-1", to, "cmd_Got", "fail"); };
  const std::function<void()> coupon = [&] { network->send_Coupon("g-1", "CODE", to, "cmd_Got", "fail"); };
  const std::function<void()> regist = [&] { network->send_PushRegist("p-1", "Korean", to, "success", "fail"); };
  const std::function<void()> unregist = [&] { network->send_PushUnRegist("p-1", to, "success", "fail"); };
  const std::string broken = KesLocal::get("데이터에 오류가 있습니다.");
  // A RESULT of 0 counts as a number or as text, and MESSAGE must be there but may be null. The
  // RESULT beyond 32 bits is 4294967296, which is 2 to the 32nd: cut to 32 bits it would be 0 and
  // pass for success.
  const struct {
    const char* what;
    const std::function<void()>& send;
    const char* answer;
    const char* heard;
    // No value means no popup at all; an empty text means a popup with nothing in it, as for the
    // refusal with a null MESSAGE. Only coupon rows have one.
    std::optional<std::string> popup;
  } cases[] = {
      {"save, RESULT as text", save, R"({"RESULT":"0","MESSAGE":""})", "success", std::nullopt},
      {"save, RESULT as number", save, R"({"RESULT":0,"MESSAGE":""})", "success", std::nullopt},
      {"save refused", save, R"({"RESULT":5,"MESSAGE":"x"})", "fail", std::nullopt},
      {"save without MESSAGE", save, R"({"RESULT":0})", "fail", std::nullopt},
      {"save with a RESULT that is no number", save, R"({"RESULT":"zero","MESSAGE":""})", "fail", std::nullopt},
      {"save with a RESULT beyond 32 bits", save, R"({"RESULT":4294967296,"MESSAGE":""})", "fail", std::nullopt},
      {"save answered with no JSON", save, "not json", "fail", std::nullopt},
      {"load", load, R"({"RESULT":0,"MESSAGE":null,"SAVEDATA":"abc"})", "got:abc", std::nullopt},
      {"load, null SAVEDATA", load, R"({"RESULT":0,"MESSAGE":"","SAVEDATA":null})", "got:", std::nullopt},
      {"load without SAVEDATA", load, R"({"RESULT":0,"MESSAGE":""})", "fail", std::nullopt},
      {"load refused", load, R"({"RESULT":4,"MESSAGE":"x","SAVEDATA":""})", "fail", std::nullopt},
      {"coupon", coupon, R"({"RESULT":0,"MESSAGE":"","REWARD":"GOLD|10"})", "got:GOLD|10", std::nullopt},
      {"coupon refused, untranslated", coupon, R"({"RESULT":1,"MESSAGE":"NO SUCH TEXT","REWARD":""})", "fail",
       "NO SUCH TEXT"},
      {"coupon refused, translated", coupon, R"({"RESULT":11,"MESSAGE":"이미 사용한 쿠폰 입니다.","REWARD":""})",
       "fail", KesLocal::get("이미 사용한 쿠폰 입니다.")},
      {"coupon refused, null MESSAGE", coupon, R"({"RESULT":1,"MESSAGE":null,"REWARD":""})", "fail", ""},
      {"coupon without REWARD", coupon, R"({"RESULT":0,"MESSAGE":""})", "fail", broken},
      {"coupon without RESULT", coupon, R"({"MESSAGE":"x","REWARD":""})", "fail", broken},
      {"push registration", regist, R"({"RESULT":0,"MESSAGE":""})", "success", std::nullopt},
      {"push registration refused", regist, R"({"RESULT":1,"MESSAGE":"x"})", "fail", std::nullopt},
      {"push removal", unregist, R"({"RESULT":"0","MESSAGE":null})", "success", std::nullopt},
      {"push removal refused", unregist, R"({"RESULT":1,"MESSAGE":"x"})", "fail", std::nullopt},
  };
  for (const auto& c : cases) {
    // Sealed even where the text is not JSON, so the envelope opens and the handler itself must
    // refuse it, which the caller hears as a failure instead of the player getting the data error
    // popup.
    stand.answerWith(ServerEnvelope::seal(c.answer));
    c.send();
    finish();
    EXPECT_EQ(receiver->answers, std::vector<std::string>{c.heard}) << c.what;
    EXPECT_EQ(popupContent(), c.popup) << c.what;
    if (c.popup) {
      EXPECT_EQ(popupText("lblTitle"), KesLocal::get("쿠폰")) << c.what;
    }
    receiver->answers.clear();
    Scene::find("UI Root/UI_PopupOK")->setActive(false);
  }
}

TEST_F(NetworkAnswers, TheRequestsCarryTheirKeysInOrder) {
  Device::setPlatform(RuntimePlatform::Android);
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":"","SAVEDATA":"","REWARD":""})"));
  SceneObject* to = receiver->gameObject();
  const struct {
    std::function<void()> send;
    const char* json;
  } cases[] = {
      {[&] { network->send_UserSave("g-1", "DATA", to, "", ""); }, R"({"USERID":"g-1","SAVEDATA":"DATA"})"},
      {[&] { network->send_UserLoad("g-1", to, "", ""); }, R"({"USERID":"g-1"})"},
      {[&] { network->send_Coupon("g-1", "CODE", to, "", ""); },
       R"({"GAMENAME":"m.fernwick.stovanel","USERNAME":"g-1","CODE":"CODE"})"},
      {[&] { network->send_PushRegist("p-1", "Korean", to, "", ""); },
       R"({"PUSHID":"p-1","REGION":"Korean","PLATFORM":"AOS"})"},
      {[&] { network->send_PushUnRegist("p-1", to, "", ""); }, R"({"PUSHID":"p-1"})"},
  };
  for (const auto& c : cases) {
    c.send();
    finish();
    // A coupon's id is 128 random bits: the rest of its text is as given.
    const auto sent = ServerEnvelope::open(stand.received().back());
    ASSERT_TRUE(sent) << c.json;
    auto body = KesJson::parse(*sent);
    ASSERT_TRUE(body) << *sent;
    // Only the coupon carries an id. Its place is checked in the text as sent, and then it is
    // removed, since its value differs from run to run and could not be in the table.
    if (body->contains("REQUESTID")) {
      const std::string id = (*body)["REQUESTID"].get<std::string>();
      EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
      EXPECT_TRUE(sent->ends_with(",\"REQUESTID\":\"" + id + "\"}")) << "the id comes last: " << *sent;
      body->erase("REQUESTID");
    }
    // Compared as text, so the order of the keys counts: a JSON type that sorts its keys would put
    // SAVEDATA before USERID and fail the first row.
    EXPECT_EQ(body->dump(), c.json);
  }
}

TEST_F(NetworkAnswers, APushRegistrationNamesThePlatform) {
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":""})"));
  const std::pair<RuntimePlatform, const char*> cases[] = {
      {RuntimePlatform::Android, "AOS"},
      {RuntimePlatform::IPhonePlayer, "IOS"},
      {RuntimePlatform::LinuxEditor, "PC"},
      {RuntimePlatform::WindowsEditor, "PC"},
  };
  for (const auto& [platform, name] : cases) {
    Device::setPlatform(platform);
    network->send_PushRegist("p-1", "English", receiver->gameObject(), "", "");
    finish();
    // The sealed text is compared whole, which works because sealing the same JSON gives the same
    // text each time.
    EXPECT_EQ(stand.received().back(),
              ServerEnvelope::seal(std::string(R"({"PUSHID":"p-1","REGION":"English","PLATFORM":")") + name + "\"}"))
        << name;
  }
}

TEST_F(NetworkAnswers, ARequestWithNoReceiverTellsNoOneButACouponRefusalIsStillShown) {
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":1,"MESSAGE":"NO SUCH TEXT","REWARD":""})"));
  network->send_Coupon("g-1", "CODE", nullptr, "cmd_Got", "fail");
  finish();
  EXPECT_EQ(popupContent(), "NO SUCH TEXT");
  EXPECT_TRUE(receiver->answers.empty());
}

// A load's answer may be as long as the sealed text of the largest request body the
// server takes (the save it carries came in one); any other answer, up to the common
// limit. A longer one is a failed exchange.
TEST_F(NetworkAnswers, AnAnswerOverItsRequestsLimitIsAFailedExchange) {
  const std::size_t largestBody = static_cast<std::size_t>(BuildSettings::ServerMaxBodyBytes);
  // A load's answer whose JSON text is `bytes` long, and the save it carries.
  const auto save = [](std::size_t bytes) { return std::string(bytes - 39, 'a'); };
  const auto loaded = [&](std::size_t bytes) { return R"({"RESULT":0,"MESSAGE":"","SAVEDATA":")" + save(bytes) + "\"}"; };
  // 39 is the length of the text around the save, 37 characters before it and 2 after, so
  // loaded(100) carries 61 letters. A change to that text must change the 39 too, or this check
  // fails.
  ASSERT_EQ(loaded(100).size(), 100u);
  // The shortest JSON text whose sealed text is longer than the largest body's.
  std::size_t longer = largestBody;
  // Base64 grows in steps of four characters, so one byte more in the JSON may give a sealed text
  // of the same length, still within the limit. The loop goes on until the length really changes.
  while (ServerEnvelope::sealedLength(longer) == ServerEnvelope::sealedLength(largestBody)) {
    ++longer;
  }
  SceneObject* to = receiver->gameObject();
  const std::function<void()> load = [&] { network->send_UserLoad("g-1", to, "cmd_Got", "fail"); };
  const std::function<void()> coupon = [&] { network->send_Coupon("g-1", "CODE", to, "cmd_Got", "fail"); };
  // Which popup comes up tells which check stopped the answer. The coupon answer of exactly
  // kAnswerBytes is taken in full and then found to be unsealed, so it shows the data error; one
  // byte more fails the exchange and shows the retry popup. In both the caller hears nothing.
  const struct {
    const char* what;
    const std::function<void()>& send;
    std::string answer;
    std::vector<std::string> heard;
    std::optional<std::string> popup;
  } cases[] = {
      {"a load as long as it may be", load, ServerEnvelope::seal(loaded(largestBody)),
       {"got:" + save(largestBody)}, std::nullopt},
      {"a load longer", load, ServerEnvelope::seal(loaded(longer)), {}, retryText()},
      {"a coupon's answer as long as it may be", coupon, std::string(HttpTransfer::kAnswerBytes, 'x'), {},
       damagedText()},
      {"a coupon's answer longer", coupon, std::string(HttpTransfer::kAnswerBytes + 1, 'x'), {}, retryText()},
  };
  for (const auto& c : cases) {
    stand.answerWith(c.answer);
    c.send();
    finish();
    EXPECT_EQ(receiver->answers, c.heard) << c.what;
    EXPECT_EQ(popupContent(), c.popup) << c.what;
    receiver->answers.clear();
    Scene::find("UI Root/UI_PopupOK")->setActive(false);
  }
}

}  // namespace
