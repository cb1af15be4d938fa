/*
 * Drives the operators' console of a running server and checks who may see or change what:
 * sessions, form tokens, held-back sign-ins, escaping, and the split between the console's port
 * and the game's. The fixture adds one operator through the admin command before each test, and
 * the tests then browse as ConsoleClient. Outcomes are read back by another road, the admin
 * command's lists or the game's own requests, so a refused change is judged by what was stored and
 * not by its status alone. Tests that end a session first keep its cookies and token, then replay
 * them.
 */
#include <chrono>
#include <thread>

#include "ConsoleClient.h"
#include "OperatorInputCases.h"
#include "ServerFixture.h"
#include "core/ServerEnvelope.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kOperator = "ada";
constexpr const char* kPassword = "correct horse battery";
// The header row alone, which is what the list prints while there are no coupons. Tests compare
// the whole output with it, so one stray coupon fails them.
constexpr const char* kNoCoupons = "CODE\tREWARD\tUSED\tLIMIT\tEXPIRES\n";

// Every page an operator needs a session for, and every change.
const char* const kPages[] = {"/coupons", "/coupons/uses?code=A", "/games", "/players", "/players?user=g-1",
                              "/players/version?user=g-1&version=1", "/health", "/audit"};
// Signing out counts as a change too: without a session it gets the same 403 as the others.
const char* const kChanges[] = {"/coupons", "/coupons/end", "/games", "/games/feature", "/games/remove",
                                "/players/restore", "/signout"};

// A request that failed has no response, so that is tested before the status is read. Only the end
// of Location is compared, which accepts a relative or an absolute address.
bool sendsToSignIn(const httplib::Result& answer) {
  return answer && answer->status == 303 && answer->get_header_value("Location").ends_with("/signin");
}

// The optional fields are sent empty, as a browser sends inputs left blank. The reward shows up in
// the coupon list as GOLD|500.
httplib::Params couponForm(const std::string& code) {
  return {{"code", code}, {"kind", "GOLD"}, {"amount", "500"}, {"seconds", ""}, {"uses", ""}, {"expires", ""}};
}

// Works on its own copy, so the caller's form stays without a token. Params is a multimap: a
// "csrf" field already in the form would stay beside the new one.
httplib::Params withToken(httplib::Params form, const std::string& token) {
  form.emplace("csrf", token);
  return form;
}

class Console : public ServerFixture {
 protected:
  // Port 0 leaves the choice to the system; tests ask the server for consolePort().
  std::vector<std::string> suiteArguments() const override { return {"--admin-listen", "127.0.0.1:0"}; }

  void SetUp() override {
    ServerFixture::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be checked here
    // before a server is needed.
    if (IsSkipped()) return;
    addOperator(kOperator, kPassword);
  }
  void addOperator(const std::string& name, const std::string& password) {
    const auto run = admin({"operator", "add", name}, password + "\n");
    // ASSERT leaves only this helper; the calling test runs on after a failure.
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  ConsoleClient console() const { return ConsoleClient(server_->consolePort()); }
  // Each call signs in with a new client and so opens a session of its own. A failure is recorded
  // with EXPECT, as ASSERT cannot be used in a function that returns a value, and the client is
  // returned either way.
  ConsoleClient signedIn(const std::string& name = kOperator, const std::string& password = kPassword) {
    ConsoleClient client = console();
    const auto answer = client.signIn(name, password);
    EXPECT_TRUE(answer && answer->status == 303 && answer->get_header_value("Location").ends_with("/coupons"))
        << (answer ? answer->body : httplib::to_string(answer.error()));
    return client;
  }
  // A signed-in browser's cookies and a form token, kept to be sent again later as a
  // stolen or kept cookie would be, whatever the console told the browser to forget.
  struct KeptSession {
    httplib::Headers cookies;
    std::string token;
  };
  // The client goes away here without signing out, so nothing it does ends the session on the
  // server.
  KeptSession keepSession() {
    ConsoleClient ada = signedIn();
    const auto page = ada.get("/coupons");
    EXPECT_TRUE(page && page->status == 200);
    return {ada.cookies(), page ? ConsoleClient::csrfOf(page->body) : std::string()};
  }
  // The kept session opens no page and changes nothing.
  void expectShutOut(const KeptSession& kept) {
    // A plain client sends exactly the kept cookies; ConsoleClient would manage its own.
    httplib::Client http("127.0.0.1", server_->consolePort());
    EXPECT_TRUE(sendsToSignIn(http.Get("/coupons", kept.cookies)));
    // The token belongs to the kept session and the form is one the console accepts, so the ended
    // session is the only ground for the 403.
    const auto change = http.Post("/coupons", kept.cookies, withToken(couponForm("LATE"), kept.token));
    ASSERT_TRUE(change);
    EXPECT_EQ(change->status, 403);
    // Holds only if the calling test has made no coupon before.
    EXPECT_EQ(coupons(), kNoCoupons);
  }
  std::string coupons() { return admin({"coupon", "list"}).output; }
  // Asks the game's port, not the console. Nothing is returned when there is no answer, when
  // RESULT is missing or not 0, or when there is no SAVEDATA; an empty optional compares unequal
  // to 0, so a missing RESULT counts as a failure.
  std::optional<std::string> load(const std::string& user) {
    GameClient game = client();
    const auto answer = game.post("/stovanel/userload.php", {{"USERID", user}});
    if (!answer || KesJson::getInt(*answer, "RESULT") != 0) return std::nullopt;
    return KesJson::getText(*answer, "SAVEDATA");
  }
  void save(const std::string& user, const std::string& data) {
    GameClient game = client();
    const auto answer = game.post("/stovanel/usersave.php", {{"USERID", user}, {"SAVEDATA", data}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 0);
  }
};

TEST_P(Console, WithoutASessionPagesSendToSignInAndChangesAreRefused) {
  // Two saves leave an older state for the restore form to aim at. If the refused restore took
  // effect, the load further down would no longer give "second".
  save("g-1", "first");
  save("g-1", "second");
  ConsoleClient stranger = console();
  for (const char* page : kPages) EXPECT_TRUE(sendsToSignIn(stranger.get(page))) << page;
  // Forms filled for every change, down to the restore's confirmation.
  httplib::Params everything = couponForm("FREE");
  // One form holds the fields of all the changes, so no refusal can be put down to a missing
  // field.
  for (const auto& field : httplib::Params{{"package", "com.fernwick.knives"}, {"name", "Knife Hit"},
                                           {"icon_url", "http://127.0.0.1/k.png"}, {"featured", "1"},
                                           {"user", "g-1"}, {"version", "1"}, {"confirm", "yes"}}) {
    everything.insert(field);
  }
  for (const char* change : kChanges) {
    const auto answer = stranger.post(change, everything);
    ASSERT_TRUE(answer) << change;
    EXPECT_EQ(answer->status, 403) << change;
    // Not even with a token the sign-in page handed out.
    const auto withSignInToken = stranger.submit("/signin", change, everything);
    ASSERT_TRUE(withSignInToken) << change;
    EXPECT_EQ(withSignInToken->status, 403) << change;
  }
  EXPECT_EQ(coupons(), kNoCoupons);
  EXPECT_EQ(admin({"game", "list"}).output.find("com.fernwick.knives"), std::string::npos);
  EXPECT_EQ(load("g-1"), "second");
  // These stay open without a session: the sign-in page, its style and script, and the metrics.
  for (const char* open : {"/signin", "/console.css", "/console.js", "/metrics"}) {
    const auto answer = stranger.get(open);
    ASSERT_TRUE(answer) << open;
    EXPECT_EQ(answer->status, 200) << open;
  }
}

TEST_P(Console, AWrongPasswordAndAnUnknownOperatorAreRefusedAlike) {
  ConsoleClient wrong = console();
  ConsoleClient unknown = console();
  // The right password with more after it, so a comparison that stopped at the shorter length
  // would let it in.
  const auto wrongAnswer = wrong.signIn(kOperator, "correct horse battery staple");
  // The right password under a name nobody has, so only the name is wrong.
  const auto unknownAnswer = unknown.signIn("nobody", kPassword);
  ASSERT_TRUE(wrongAnswer && unknownAnswer);
  EXPECT_FALSE(wrong.signedIn());
  EXPECT_FALSE(unknown.signedIn());
  // Nothing tells a guesser which operator names exist.
  EXPECT_EQ(wrongAnswer->status, unknownAnswer->status);
  // textOf gives an empty string when the element is absent, so without the check for text two
  // pages lacking any message would count as alike.
  const std::string said = ConsoleClient::textOf(wrongAnswer->body, "signin-error");
  EXPECT_FALSE(said.empty()) << wrongAnswer->body;
  EXPECT_EQ(said, ConsoleClient::textOf(unknownAnswer->body, "signin-error"));
  // An empty password is no way in either.
  ConsoleClient empty = console();
  empty.signIn(kOperator, "");
  EXPECT_FALSE(empty.signedIn());
  // The true pair still works, so the refusals above are not those of a sign-in that refuses
  // everyone.
  EXPECT_TRUE(signedIn().signedIn());
}

TEST_P(Console, AChangeNeedsItsOwnSessionsToken) {
  addOperator("bea", "another good password");
  ConsoleClient ada = signedIn();
  // A second session of the same operator, to show that a token belongs to a session and not to a
  // person.
  ConsoleClient adaElsewhere = signedIn();
  ConsoleClient bea = signedIn("bea", "another good password");
  const struct {
    const char* what;
    std::string token;
  } cases[] = {
      {"no token", ""},
      {"a made-up token", "0123456789abcdef0123456789abcdef"},
      {"another operator's token", ConsoleClient::csrfOf(bea.get("/coupons")->body)},
      {"the same operator's other session's token", ConsoleClient::csrfOf(adaElsewhere.get("/coupons")->body)},
  };
  for (const auto& c : cases) {
    // Every try carries ada's valid cookies, so only the token differs. The empty case leaves the
    // field out altogether instead of sending it blank.
    const auto answer = c.token.empty() ? ada.post("/coupons", couponForm("REFUSED"))
                                        : ada.post("/coupons", withToken(couponForm("REFUSED"), c.token));
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, 403) << c.what;
  }
  EXPECT_EQ(coupons(), kNoCoupons);
  // The refusals ended nothing: the page's own token still works.
  const auto own = ada.submit("/coupons", "/coupons", couponForm("OWN"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->status, 303) << own->body;
  EXPECT_NE(coupons().find("OWN\tGOLD|500"), std::string::npos) << coupons();
}

TEST_P(Console, AnExpiredSessionIsSentBackToSignIn) {
  // Sessions are kept to the whole second: one of two seconds lasts at least one.
  startServer({"--admin-session-seconds", "2"});
  const KeptSession kept = keepSession();
  // Two seconds plus up to one lost to rounding makes three, so 3.2 seconds is past the end
  // wherever in a second the sign-in fell.
  std::this_thread::sleep_for(3200ms);
  expectShutOut(kept);
  // Signing in again is let in.
  signedIn();
}

TEST_P(Console, WhatTheGameCouldNotUseIsRefusedWithItsReason) {
  ConsoleClient ada = signedIn();
  for (const auto& c : refusedCoupons()) {
    const auto made = ada.submit("/coupons", "/coupons",
                                 {{"code", c.code}, {"kind", c.kind}, {"amount", c.amount}, {"seconds", c.seconds},
                                  {"uses", c.uses}, {"expires", ""}});
    ASSERT_TRUE(made) << c.what;
    EXPECT_EQ(made->status, 400) << c.what;
    // The status alone would not tell the operator what to mend; the page must name the reason for
    // this very input.
    EXPECT_NE(made->body.find(c.refusalSays), std::string::npos) << c.what;
  }
  for (const auto& c : acceptedCoupons()) {
    const auto made = ada.submit("/coupons", "/coupons",
                                 {{"code", c.code}, {"kind", c.kind}, {"amount", c.amount}, {"seconds", c.seconds},
                                  {"uses", c.uses}, {"expires", ""}});
    ASSERT_TRUE(made) << c.what;
    EXPECT_EQ(made->status, 303) << c.what << ": " << made->body;
  }
  for (const auto& c : refusedGames()) {
    const auto saved = ada.submit("/games", "/games", {{"package", c.package}, {"name", c.name}, {"icon_url", c.iconUrl}});
    ASSERT_TRUE(saved) << c.what;
    EXPECT_EQ(saved->status, 400) << c.what;
    EXPECT_NE(saved->body.find(c.refusalSays), std::string::npos) << c.what;
  }
  // No game in this test was acceptable, so the list must be its header row and nothing else.
  EXPECT_EQ(admin({"game", "list"}).output, "PACKAGE\tNAME\tICON\tFEATURED\n");
  const auto list = coupons();
  // The accepted coupons are in the list by now, so the refused ones are looked up one by one. The
  // tab ends the CODE column and keeps a longer code from matching.
  for (const auto& c : refusedCoupons()) EXPECT_EQ(list.find(c.code + "\t"), std::string::npos) << c.what;
}

TEST_P(Console, SqlAndScriptLookingInputIsKeptAndShownAsText) {
  const std::string sqlCode = "');DROP TABLE coupons--";
  const std::string scriptCode = "<script>alert()</script>";
  const std::string imageName = "<img src=x onerror=alert(1)>";
  ConsoleClient ada = signedIn();
  for (const auto& code : {sqlCode, scriptCode}) {
    const auto made = ada.submit("/coupons", "/coupons", couponForm(code));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, 303) << code << ": " << made->body;
  }
  const auto game = ada.submit("/games", "/games",
                               {{"package", "com.fernwick.odd"}, {"name", imageName},
                                {"icon_url", "http://127.0.0.1/o.png"}});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->status, 303) << game->body;

  const std::string couponPage = ada.get("/coupons")->body;
  EXPECT_EQ(couponPage.find(scriptCode), std::string::npos);
  // The escaped form must be there as well: the absence of the raw one would also hold if the code
  // had been dropped from the page.
  EXPECT_NE(couponPage.find("&lt;script&gt;alert()&lt;/script&gt;"), std::string::npos);
  // Only the part without a quote is looked for, since the quote may be written as an entity in
  // the page.
  EXPECT_NE(couponPage.find("DROP TABLE coupons--"), std::string::npos);
  const std::string gamePage = ada.get("/games")->body;
  EXPECT_EQ(gamePage.find(imageName), std::string::npos);
  EXPECT_NE(gamePage.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  // What a link or a lookup carries back onto the page is text as well.
  for (const char* reflected : {"/coupons/uses?code=%3Cscript%3Ealert()%3C%2Fscript%3E",
                                "/players?user=%3Cscript%3Ealert()%3C%2Fscript%3E"}) {
    const auto answer = ada.get(reflected);
    ASSERT_TRUE(answer) << reflected;
    EXPECT_EQ(answer->body.find(scriptCode), std::string::npos) << reflected;
  }

  // Stored as typed, and the tables are whole: the game redeems both codes and lists the game.
  GameClient player = client();
  for (const auto& code : {sqlCode, scriptCode}) {
    // Redeeming goes through the game's port and needs the stored code to equal the typed one,
    // character for character.
    const auto answer = player.post("/coupon/v2/coupon_block.php",
                                    {{"GAMENAME", "m.fernwick.stovanel"}, {"USERNAME", "g-1"}, {"CODE", code}});
    ASSERT_TRUE(answer) << code;
    EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 0) << code;
  }
  const auto list = coupons();
  // The 1 after the reward is the USED column: the redemption above was counted on this very
  // coupon.
  EXPECT_NE(list.find(sqlCode + "\tGOLD|500\t1"), std::string::npos) << list;
  EXPECT_NE(list.find(scriptCode + "\tGOLD|500\t1"), std::string::npos) << list;
  const auto games = player.get("Type=GetList_V2&ID=fernwick&MyPackage=m.fernwick.stovanel&User=g-1");
  ASSERT_TRUE(games);
  // The game gets JSON, so the name arrives as typed, without the HTML escapes of the console's
  // page.
  EXPECT_EQ((*games)["list"][0]["AppName"], imageName);
}

TEST_P(Console, AnOperatorRemovedWhileSignedInLosesAccessOnTheNextRequest) {
  // The session is taken while the operator still exists, and nobody signs it out; the removal
  // alone has to end it.
  const KeptSession kept = keepSession();
  const auto removed = admin({"operator", "remove", kOperator});
  ASSERT_EQ(removed.exitCode, 0) << removed.output;
  expectShutOut(kept);
  ConsoleClient again = console();
  // The password is still the right one, so the refusal comes from the operator being gone.
  again.signIn(kOperator, kPassword);
  EXPECT_FALSE(again.signedIn());
}

TEST_P(Console, RepeatedFailedSignInsAreHeldBackUntilTheWindowPasses) {
  // Windows are kept to the whole second: one of four seconds lasts at least three.
  constexpr auto kWindow = 4s;
  // The window of 4 here has to match kWindow, which sets how long the test sleeps.
  startServer({"--admin-sign-in-failures", "3", "--admin-sign-in-window-seconds", "4"});
  // Guesses at one operator's password, then guesses at names from the same address:
  // either way the right password waits for the window to pass.
  const std::vector<std::pair<std::string, std::string>> guesses[] = {
      {{kOperator, "guess 1"}, {kOperator, "guess 2"}, {kOperator, "guess 3"}},
      {{"root", kPassword}, {"admin", kPassword}, {"operator", kPassword}},
  };
  for (const auto& round : guesses) {
    // In the first round three failures fall on one name. In the second each name fails only once,
    // so no single name reaches the limit of three and only the shared address can hold the next
    // sign-in back.
    for (const auto& [name, password] : round) {
      ConsoleClient guesser = console();
      guesser.signIn(name, password);
      EXPECT_FALSE(guesser.signedIn()) << name;
    }
    // A new client without cookies and with the right password: what holds it back is kept by the
    // server, not by the browser.
    ConsoleClient held = console();
    const auto answer = held.signIn(kOperator, kPassword);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(held.signedIn()) << round.front().first;
    EXPECT_FALSE(ConsoleClient::textOf(answer->body, "signin-error").empty()) << answer->body;
    // The extra 300 ms carries the sleep past the window's end. It also lets the second round
    // begin without the first round's failures.
    std::this_thread::sleep_for(kWindow + 300ms);
    EXPECT_TRUE(signedIn().signedIn()) << round.front().first;
  }
}

TEST_P(Console, TheSessionCookieIsHttpOnlyStrictAndExpiresAndSigningOutEndsIt) {
  ConsoleClient ada = console();
  const auto answer = ada.signIn(kOperator, kPassword);
  ASSERT_TRUE(answer);
  std::string cookie;
  // A response may set several cookies, each in a header of its own, so all of them are searched
  // for the session's.
  const auto [first, last] = answer->headers.equal_range("Set-Cookie");
  for (auto header = first; header != last; ++header) {
    if (header->second.starts_with("stovanel_console=")) cookie = header->second;
  }
  ASSERT_FALSE(cookie.empty()) << "no session cookie";
  EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("; Path=/"), std::string::npos) << cookie;
  // The browser forgets it when the sign-in ends: eight hours unless told otherwise.
  EXPECT_NE(cookie.find("; Max-Age=28800"), std::string::npos) << cookie;

  // Taken before signing out, as the client would follow the console's order to forget the cookie.
  // The replay then shows that the session ended on the server and not just in the browser.
  const KeptSession kept = {ada.cookies(), ConsoleClient::csrfOf(ada.get("/coupons")->body)};
  EXPECT_TRUE(sendsToSignIn(ada.submit("/coupons", "/signout", {})));
  expectShutOut(kept);
}

TEST_P(Console, EachPortServesOnlyItsOwnPages) {
  GameClient game = client();
  for (const char* page : {"/signin", "/coupons", "/health", "/audit", "/metrics", "/console.css"}) {
    const auto answer = game.http().Get(page);
    ASSERT_TRUE(answer) << page;
    EXPECT_EQ(answer->status, 404) << page;
  }
  // The credentials are valid, so the 404 means that the game's port has no sign-in at all.
  const auto signIn = game.http().Post("/signin", httplib::Params{{"name", kOperator}, {"password", kPassword}});
  ASSERT_TRUE(signIn);
  EXPECT_EQ(signIn->status, 404);
  EXPECT_FALSE(signIn->has_header("Set-Cookie"));

  // Signed in or not, the console answers none of the game's pages.
  ConsoleClient ada = signedIn();
  ConsoleClient stranger = console();
  // A properly sealed save, such as the game's port would accept, so the console cannot be
  // refusing it for its form.
  const httplib::Params sealedSave = {
      {"data", ServerEnvelope::seal(R"({"USERID":"g-1","SAVEDATA":"through the console"})")}};
  for (ConsoleClient* asking : {&ada, &stranger}) {
    for (const char* page : {"/stovanel/usersave.php", "/coupon/v2/coupon_block.php", "/stovanel/userload.php"}) {
      const auto answer = asking->post(page, sealedSave);
      ASSERT_TRUE(answer) << page;
      EXPECT_NE(answer->status, 200) << page;
      // Checked beside the status: a sealed game answer sent under another status would still be
      // caught.
      EXPECT_FALSE(ServerEnvelope::open(answer->body)) << page;
    }
    const auto list = asking->get("/GetList.php?Type=GetList_V2&ID=fernwick&MyPackage=m.fernwick.stovanel&User=g-1");
    ASSERT_TRUE(list);
    EXPECT_NE(list->status, 200);
  }
  // This user never saved through the game's port, so a save found here could only have come
  // through the console.
  EXPECT_EQ(load("g-1"), std::nullopt);
}

STOVANEL_ON_BOTH_DATABASES(Console);

}  // namespace
