// A disk that fills up under a running server: saves that do not fit are answered as
// failures, every save acknowledged before stays, and once there is room again the same
// process stores saves as before.
#include <sys/resource.h>

#include <filesystem>

#include "ServerFixture.h"

namespace {

class FullDisk : public ServerFixture {
 protected:
  std::optional<std::int64_t> save(const std::string& user, const std::string& data) {
    const auto answer = client().post("/stovanel/usersave.php", {{"USERID", user}, {"SAVEDATA", data}});
    return answer ? KesJson::getInt(*answer, "RESULT") : std::nullopt;
  }
  std::optional<std::string> load(const std::string& user) {
    const auto answer = client().post("/stovanel/userload.php", {{"USERID", user}});
    if (!answer || KesJson::getInt(*answer, "RESULT") != 0) return std::nullopt;
    return KesJson::getText(*answer, "SAVEDATA");
  }
  // Every file the server writes may grow only to `bytes`, as on a disk with that much room
  // (the soft limit only, which the test may raise again).
  void limitFiles(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(server_->pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
  }
};

TEST_P(FullDisk, SavesThatDoNotFitFailAndTheServerRecoversOnceThereIsRoom) {
  ASSERT_EQ(save("kept", "saved before the disk filled"), 0);
  const std::string path = database_->url().substr(std::string("sqlite:").size());
  std::uintmax_t largest = 0;
  for (const char* end : {"", "-wal"}) {
    std::error_code none;
    const auto size = std::filesystem::file_size(path + end, none);
    if (!none) largest = std::max(largest, size);
  }
  limitFiles(largest + 64 * 1024);
  const std::string big(200 * 1024, 'F');
  int refused = 0;
  for (int i = 0; i < 10 && refused == 0; ++i) {
    const auto result = save("filler-" + std::to_string(i), big);
    ASSERT_TRUE(result.has_value()) << "no answer to save " << i;
    if (*result != 0) ++refused;
  }
  EXPECT_GT(refused, 0) << "no save was refused on a full disk";
  EXPECT_EQ(load("kept"), "saved before the disk filled");

  limitFiles(RLIM_INFINITY);
  // The first write after the error may still meet what the failure left; the server
  // then takes saves again without a restart.
  std::optional<std::int64_t> result;
  for (int i = 0; i < 20 && result != 0; ++i) {
    result = save("after", big);
    if (result != 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(load("after"), big);
  EXPECT_EQ(load("kept"), "saved before the disk filled");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, FullDisk, ::testing::Values(Backend::Sqlite), backendName);
