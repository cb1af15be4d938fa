/*
 * Builds a card's contents from a world's state. Every card gets its name and object count; beyond
 * that a closed world fills the bonus and price, a complete one its gold per minute, and an open
 * unfinished one its percentage and gauge. Fields of the other cases keep their defaults.
 */
#include "scenes/WorldCard.h"

#include "catalog/WorldItem.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"

namespace WorldCard {
namespace {
constexpr float kGaugeSpan = 0.923f;
constexpr float kGaugeStart = 0.079f;

WorldCardView::PriceLabel priceLabelOf(PRICE kind) {
  switch (kind) {
    case PRICE::GOLD:
      return WorldCardView::PriceLabel::Gold;
    case PRICE::AD:
      return WorldCardView::PriceLabel::Adverts;
    case PRICE::TOC:
      return WorldCardView::PriceLabel::Installs;
    // A kind without a label also makes shortPrice fall back to the full price text.
    default:
      return WorldCardView::PriceLabel::None;
  }
}
std::string shortPrice(const WorldItem& world, WorldCardView::PriceLabel kind, const std::string& full) {
  const std::string price = AmountText::amount(world.msv_Price.get());
  switch (kind) {
    case WorldCardView::PriceLabel::Adverts:
      // The price is argument 0 but is printed second: 3 adverts seen of 10 read "3/10".
      return KesFormat::format(KesLocal::get("골드 증가 {1}/{0}회"), price,
                               AmountText::amount(GameData::getInstance()->getADCount()));
    case WorldCardView::PriceLabel::Installs:
      // The counter is a hook that GameListManager sets when it awakes; until then the count reads
      // 0.
      return KesFormat::format(KesLocal::get("추천 게임 {1}/{0}개"), price,
                               AmountText::amount(WorldItem::mp_InstalledGameCount ? WorldItem::mp_InstalledGameCount() : 0));
    default:
      return full;
  }
}
}  // namespace

// A share of 0 gives 0.079, 0.5 gives 0.5405 and 1 gives 1.002.
float gaugeFill(float completeShare) { return completeShare * kGaugeSpan + kGaugeStart; }

WorldCardView view(const WorldItem& world) {
  WorldCardView card;
  const float share = world.getCompletePercent();
  card.open = world.mbln_Open;
  // A closed world never counts as complete, whatever its share.
  card.complete = card.open && share >= 1.0f;
  card.name = world.getName();
  card.completeText = world.getCompleteString();
  if (!card.open) {
    if (world.mf_ClearRewardSuccess > 0.0f) {
      card.bonusText = "+" + KesFormat::shortest(world.mf_ClearRewardSuccess) + "%";
    }
    card.priceLabel = priceLabelOf(world.getPriceType());
    card.priceText = world.getPriceString();
    card.shortPriceText = shortPrice(world, card.priceLabel, card.priceText);
    return card;
  }
  if (card.complete) {
    card.generateText = AmountText::perMinute(world.mn_ClearReward);
    return card;
  }
  card.progressText = KesFormat::format("{0:F1}%", share * 100.0f);
  card.gaugeFill = gaugeFill(share);
  return card;
}
}  // namespace WorldCard
