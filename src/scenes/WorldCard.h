#pragma once
#include <string>

class WorldItem;

// What a world's card on the map shows: name and progress for an open world, its gold
// per minute once complete, a lock with the price for a closed one.
struct WorldCardView {
  enum class PriceLabel { None, Gold, Adverts, Installs };

  bool open = false;
  bool complete = false;
  std::string name;
  std::string completeText;  // "3/12", shown while open and not complete
  // The level-up bonus a closed world will give, "+1.5%"; empty for none.
  std::string bonusText;
  std::string generateText;  // gold per minute of a complete world
  std::string progressText;  // "41.7%"
  float gaugeFill = 0.0f;
  PriceLabel priceLabel = PriceLabel::None;
  std::string priceText;
  // The price in a few words, for the zoomed-out map's smaller cards: the gold as it is,
  // an advert or install count as how many of how many.
  std::string shortPriceText;
};

namespace WorldCard {
WorldCardView view(const WorldItem& world);
// The progress gauge's fill: its frame hides the ends, so an untouched world shows a sliver.
float gaugeFill(float completeShare);
}  // namespace WorldCard
