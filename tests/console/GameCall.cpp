// stovanel-game-call PORT PAGE JSON: one sealed post to a running stovanel-server's game
// pages, as the game makes it, and the opened answer printed as JSON. The console's
// browser tests redeem coupons and save and load players with it.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameClient.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: stovanel-game-call PORT PAGE JSON\n";
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const auto body = KesJson::parse(argv[3]);
  if (port <= 0 || !body) {
    std::cerr << "stovanel-game-call: PORT must be a number and JSON a JSON document\n";
    return 2;
  }
  GameClient client(port);
  std::string fault;
  const auto answer = GameClient::openAnswer(client.send(argv[2], *body), fault);
  if (!answer) {
    std::cerr << "stovanel-game-call: " << fault << "\n";
    return 1;
  }
  std::cout << answer->dump() << "\n";
  return 0;
}
