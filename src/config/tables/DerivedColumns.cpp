// The members of records that are worked out from their columns.

#include "config/tables/ActivityTables.h"
#include "config/tables/JourneyTables.h"
#include "config/tables/RetiredTables.h"
#include "config/tables/TextTables.h"
#include "platform/Text.h"

namespace {

// Parses at the first call only, so later changes to the texts don't show. An empty list is cached
// too, since the optional is then set. The cache is assigned after the loop, so a text that fails
// to parse leaves it unset and the next call tries again.
const std::vector<Hint>& CachedHints(std::optional<std::vector<Hint>>& cache, const std::vector<std::string>& texts) {
  if (!cache) {
    std::vector<Hint> hints;
    for (const std::string& text : texts) hints.push_back(Hint::Parse(text));
    cache = std::move(hints);
  }
  return *cache;
}

// The separator matters only until the cache is filled.
Hint CachedHint(std::optional<Hint>& cache, const std::string& text, char separator) {
  if (!cache) cache = Hint::Parse(text, separator);
  return *cache;
}

// An empty vector stands for "not split yet", so a split that gives no pieces is repeated at the
// next call.
const std::vector<std::string>& CachedPieces(std::vector<std::string>& cache, const std::string& text) {
  if (cache.empty()) cache = platform::Text::Split(text, '|');
  return cache;
}

}  // namespace

const std::vector<Hint>& DataFootp_Postcard::Rewards() const { return CachedHints(mRewards, award); }
const std::vector<Hint>& DataFootp_Country::Rewards() const { return CachedHints(mRewards, award); }

// The two tables write the same pair differently: "3,5" here and "3|5" in the other.
Hint DataReward_Dailychallenge::Rewards() const { return CachedHint(rewards, contents, ','); }
Hint DataReward_Dailychallenge_1::Rewards() const { return CachedHint(rewards, contents, '|'); }
Hint DataReward_Dailychallenge_1::AdRewards() const { return CachedHint(adRewards, ad_contents, '|'); }

const std::vector<std::string>& DataCoin_Bank::LevelCoinArr() const {
  return CachedPieces(levelCoinArr, level_coin_arr);
}
const std::vector<std::string>& DataCoin_Bank::CostCoinArr() const { return CachedPieces(costCoinArr, level_cost_arr); }
const std::vector<std::string>& DataCoin_Bank::InitCoinArr() const {
  return CachedPieces(initCoinArr, level_init_coin_arr);
}
const std::vector<std::string>& DataCoin_Bank::BuyRateArr() const {
  return CachedPieces(buyRateArr, buy_coin_rate_arr);
}
const std::vector<std::string>& DataCoin_Bank::MaxFreeRateArr() const {
  return CachedPieces(maxFreeRateArr, max_freetake_rate_arr);
}

// The language is used as a column name. If no column is visited, the result stays empty.
std::string_view DataTranslate::Text(std::string_view language) const {
  std::string_view text;
  platform::VisitField(*this, language, [&](const std::string& column) { text = column; });
  return text;
}
