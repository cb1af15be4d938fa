// The game port's pages answered in process over a real database, each answer counted:
// what the health page and /metrics then read, on SQLite and on PostgreSQL.
#include <array>
#include <memory>

#include <httplib.h>
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "core/ServerEnvelope.h"
#include "server/ServerCommandLine.h"
#include "server/http/GameHttpServer.h"
#include "server/metrics/HealthFigures.h"
#include "server/metrics/PrometheusText.h"
#include "server/services/ServerServices.h"

namespace {

// Builds the server's objects inside the test process and hands requests straight to
// GameHttpServer::answer, so no socket is involved. The server counts into metrics_, and the test
// reads the same object back. Each test gets a new fixture, so its counts start from zero.
class MetricsPages : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // The skip leaves SetUp with the pointers still null. A test skipped in SetUp never runs its
    // body, so nothing dereferences them.
    if (!TestDatabase::available(GetParam())) GTEST_SKIP() << "no PostgreSQL server: set STOVANEL_TEST_PG_URL";
    testDatabase_ = std::make_unique<TestDatabase>(GetParam());
    const std::string url = testDatabase_->url();
    // The settings go through the real command line parser, program name first as in argv. url
    // must stay alive while args points into it.
    std::array<const char*, 5> args = {"stovanel-server", "--db", url.c_str(), "--threads", "1"};
    settings_ = *ServerCommandLine::parse(static_cast<int>(args.size()), const_cast<char**>(args.data())).settings;
    database_ = Database::open(settings_.databaseUrl, settings_.saveWriters + 2);
    backups_ = std::make_unique<BackupStore>(*database_, settings_.keepBackups);
    services_ = std::make_unique<ServerServices>(*database_, *backups_, settings_);
    http_ = std::make_unique<GameHttpServer>(settings_, services_->game(), services_->coupons(), services_->promo(),
                                             metrics_);
  }

  // Puts data in the form field as it stands, so a test can post text that is not sealed; the Json
  // overload seals first and then comes through here.
  HttpFront::Response post(const std::string& path, const std::string& data) {
    HttpFront::Request request;
    request.method = "POST";
    request.target = path;
    request.address = "127.0.0.1";
    request.body = httplib::detail::params_to_query_str({{"data", data}});
    return http_->answer(request);
  }
  HttpFront::Response post(const std::string& path, const Json& body) {
    return post(path, ServerEnvelope::seal(body.dump()));
  }
  // An envelope that does not open, text that is not JSON and a missing RESULT all give none,
  // which equals no expected number and so fails the check.
  std::optional<std::int32_t> resultOf(const HttpFront::Response& response) {
    const auto opened = ServerEnvelope::open(response.body);
    if (!opened) return std::nullopt;
    const auto answer = KesJson::parse(*opened);
    return answer ? KesJson::getInt(*answer, "RESULT") : std::nullopt;
  }

  // Members are destroyed in reverse order: the server goes before the metrics and services it was
  // given, and the test database goes last, after the Database opened on it.
  std::unique_ptr<TestDatabase> testDatabase_;
  ServerSettings settings_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<BackupStore> backups_;
  std::unique_ptr<ServerServices> services_;
  ServerMetrics metrics_;
  std::unique_ptr<GameHttpServer> http_;
};

TEST_P(MetricsPages, EveryAnswerIsCountedUnderItsPage) {
  const Json save = {{"USERID", "m-1"}, {"SAVEDATA", "Z29sZA=="}};
  EXPECT_EQ(resultOf(post("/stovanel/usersave.php", save)), 0);
  EXPECT_EQ(resultOf(post("/stovanel/usersave.php", save)), 0);
  EXPECT_EQ(resultOf(post("/stovanel/userload.php", Json{{"USERID", "m-1"}})), 0);
  // Sealed and answered 200, yet a failure.
  EXPECT_EQ(resultOf(post("/stovanel/userload.php", std::string("0123|not sealed"))), 2);
  EXPECT_EQ(post("/stovanel/nowhere.php", Json{{"USERID", "m-1"}}).status, 404);
  HttpFront::Request promo;
  promo.method = "GET";
  promo.target = settings_.promoRoot + "GetList.php?Type=GetList_V2&User=m-1&MyPackage=" + settings_.gamePackage;
  promo.address = "127.0.0.1";
  http_->answer(promo);
  const Json wrongCode = {{"GAMENAME", settings_.gamePackage}, {"USERNAME", "m-1"}, {"CODE", "NOSUCHCODE"}};
  // Wrong codes get 10 until couponFailures of them have been answered; the player's next try gets
  // 15.
  for (std::size_t i = 0; i < settings_.couponFailures; ++i) {
    EXPECT_EQ(resultOf(post("/coupon/v2/coupon_block.php", wrongCode)), 10);
  }
  EXPECT_EQ(resultOf(post("/coupon/v2/coupon_block.php", wrongCode)), 15);

  const auto totals = metrics_.totals();
  // Requests and failures by page. Load had one good answer and one unsealed body, so {2, 1}.
  // Coupon had couponFailures wrong codes plus the refused try, and neither kind counts as a
  // failure.
  const std::pair<GamePage, std::pair<std::uint64_t, std::uint64_t>> expected[] = {
      {GamePage::Save, {2, 0}},   {GamePage::Load, {2, 1}},         {GamePage::Other, {1, 1}},
      {GamePage::Promo, {1, 0}},  {GamePage::Coupon, {settings_.couponFailures + 1, 0}},
      {GamePage::PushRegist, {0, 0}},
  };
  for (const auto& [page, counts] : expected) {
    EXPECT_EQ(totals.page(page).requests(), counts.first) << gamePageName(page);
    EXPECT_EQ(totals.page(page).failed, counts.second) << gamePageName(page);
  }
  EXPECT_EQ(totals.couponTriesRefused, 1u);

  const HealthFigures health = gatherHealth(metrics_, *database_);
  // The unsealed load and the unknown page.
  EXPECT_EQ(health.failedRequests, 2u);
  EXPECT_EQ(health.couponTriesRefused, 1u);
  // The figures of the other backend are left empty rather than zero.
  if (GetParam() == Backend::Sqlite) {
    EXPECT_TRUE(health.storage.sqliteLogBytes.has_value());
    EXPECT_TRUE(health.storage.sqliteLastCheckpoint.has_value());
    EXPECT_FALSE(health.storage.postgresConnections.has_value());
  } else {
    ASSERT_TRUE(health.storage.postgresConnections.has_value());
    EXPECT_GE(*health.storage.postgresConnections, 1);
    EXPECT_FALSE(health.storage.sqliteLogBytes.has_value());
  }
  const std::string text = prometheusText(metrics_, *database_);
  // The closing newline makes the whole value match, so 2 is not found in 20.
  EXPECT_NE(text.find("stovanel_requests_total{page=\"save\"} 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stovanel_failed_requests_total{page=\"load\"} 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam() == Backend::Sqlite ? "stovanel_sqlite_wal_bytes " : "stovanel_postgres_connections "),
            std::string::npos)
      << text;
}

STOVANEL_ON_BOTH_DATABASES(MetricsPages);

}  // namespace
