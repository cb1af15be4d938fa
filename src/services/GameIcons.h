#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class HttpTransfer;

// The recommended games' icons: each fetched from its address without holding up a
// frame, kept in the cache folder under a name made from the address so that it is
// fetched once, and shown from there. Until an icon is in, and when its address fails
// or gives no picture, the row keeps its placeholder.
class GameIcons {
 public:
  // The picture to show for `address` ("Cache/Icons/…"), or none (empty) until cached.
  static std::string pictureOf(const std::string& address);

  // Starts fetching `address` unless there is no cache folder, it is cached already or
  // it is on its way.
  void fetch(const std::string& address);
  // Moves the fetches on; the addresses whose icons have just been cached.
  std::vector<std::string> poll();
  bool busy() const { return !mlst_Fetches.empty(); }

 private:
  // Shared: a copied panel shares its fetches rather than starting them again.
  std::map<std::string, std::shared_ptr<HttpTransfer>> mlst_Fetches;
};
