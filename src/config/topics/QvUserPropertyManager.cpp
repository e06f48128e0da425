/*
 * Turns facts about the player into user properties for the SDK. TryChangeUserProperty takes the
 * key from the event's first parameter and the value from its second, then picks a setter by key.
 * Languages and payments first pass through helpers that combine them with stored data and may
 * answer that there is nothing to report. The helpers are built anew for each event, so their
 * memory lies in the saved data alone.
 */
#include "config/topics/QvUserPropertyManager.h"

#include "config/GameSettingManager.h"
#include "core/Logging.h"
#include "platform/OrderedMap.h"
#include "platform/Text.h"
#include "save/ADataPersistance.h"

namespace {

/// Follows the languages of the first completed levels until one of them, or "multilang", is decided for good.
class QvUserPropertyLanguage : ADataPersistance {
 public:
  QvUserPropertyLanguage() : ADataPersistance("QvUserPropertyLanguage") {}

  /// The language to report after a level in `language`; empty when there is nothing more to say.
  std::string Record(const std::string& language) {
    auto played = GetData<std::vector<std::string>>(kPlayedKey);
    // The size is tested before the new level is added: with a limit of 3, a fourth level is still
    // recorded and a fifth is not.
    if (GetData(kDecidedKey, false) || std::ssize(played) > GameSettingManager::Instance().AudiencesLanguageLevel())
      return {};
    played.push_back(language);
    SaveData(kPlayedKey, played);

    // One level alone decides nothing, however low the thresholds are. Until a decision falls, the
    // language of the first recorded level is reported each time.
    const auto decided = played.size() > 1 ? Decide(played) : std::nullopt;
    if (decided) SaveData(kDecidedKey, true);
    return decided.value_or(played.front());
  }

 private:
  static constexpr std::string_view kPlayedKey = "UserCompleteLanguageSelect";
  static constexpr std::string_view kDecidedKey = "UserPropertyLanHasSet";

  static std::optional<std::string> Decide(const std::vector<std::string>& played) {
    OrderedMap<std::string, int> counts;
    for (const std::string& language : played) ++counts[language];

    const auto& settings = GameSettingManager::Instance();
    const auto reaches = [&](float share) {
      // With 5 levels, a share of 0.4 asks for 2 levels in a language and 0.6 for 3. The returned
      // test holds the threshold by value because it outlives this call.
      const int threshold = Text::RoundToInt(share * static_cast<float>(settings.AudiencesLanguageLevel()));
      return [threshold](const auto& entry) { return entry.second >= threshold; };
    };
    // Tested before the dominant language, so two languages that both reach this share win even if
    // one of them also reaches the other.
    if (std::ranges::count_if(counts, reaches(settings.AudiencesLanguageMultilang())) >= 2) return "multilang";
    const auto dominant = std::ranges::find_if(counts, reaches(settings.AudiencesLanguageChange()));
    return dominant == counts.end() ? std::nullopt : std::optional(dominant->first);
  }
};

std::optional<double> AccumulatePay(float price) {
  if (!(price > 0)) return std::nullopt;
  ADataPersistance stored("QvUserPropertyAccumulatedPay");
  // The running total is what gets reported: purchases of 4.99 and then 0.99 send about 5.98.
  const float total = stored.GetData("accumulated_pay", 0.0f) + price;
  stored.SaveData("accumulated_pay", total);
  return total;
}

std::optional<double> RaiseMaxPay(float price) {
  ADataPersistance stored("QvUserPropertyMaPay");  // As existing saves spell it.
  // Only a new maximum passes, so a second purchase at 4.99 reports nothing. The negated
  // comparison also turns away NaN, and the zero keeps out negative prices.
  if (!(price > std::max(0.0f, stored.GetData("max_pay", 0.0f)))) return std::nullopt;
  stored.SaveData("max_pay", price);
  return price;
}

std::optional<double> NumberToReport(QvUserPropertyKey key, const EventParam& value) {
  if (key == QvUserPropertyKey::Level16Hard) {
    const int* difficulty = value.If<int>();
    return difficulty ? std::optional<double>(*difficulty) : std::nullopt;
  }
  const float* number = value.If<float>();
  if (!number) return std::nullopt;
  if (key == QvUserPropertyKey::AccumulatedPay) return AccumulatePay(*number);
  if (key == QvUserPropertyKey::MaxPay) return RaiseMaxPay(*number);
  // Ties go to the even digit: a score of 0.125 is reported as 0.12.
  return Text::RoundHalfEven(*number, 2);
}

}  // namespace

QvUserPropertyManager::QvUserPropertyManager(Setters setters) : setters_(std::move(setters)) {
  // The setters are called without a test, so all three must hold a function by the time events
  // arrive.
  EventCenter::AddListener(EventKeys::EventTryChangeQvUserProperty, this,
                           &QvUserPropertyManager::TryChangeUserProperty);
}

void QvUserPropertyManager::TryChangeUserProperty(const EventObj& event) {
  const EventParam& value = event.Param2;
  if (event.Param1.IsEmpty() || value.IsEmpty()) return;
  const auto key = event.Param1.As<QvUserPropertyKey>();
  const auto index = static_cast<std::size_t>(key);
  // The key's number is the row in kQvUserProperties, so a new key needs its row at the same
  // position; a key beyond the table stops here.
  if (index >= std::size(kQvUserProperties)) {
    Logging::Error("please check property:{0} is registered!", static_cast<int>(key));
    return;
  }

  const std::string name(kQvUserProperties[index].name);
  const auto wrongType = [&] { Logging::Error("The user property {} got a value of the wrong type", name); };
  if (key == QvUserPropertyKey::Level) {
    const int* level = value.If<int>();
    level ? setters_.level(name, *level) : wrongType();
  } else if (key == QvUserPropertyKey::LevelLanguage) {
    const std::string* played = value.If<std::string>();
    if (!played) return wrongType();
    const std::string language = QvUserPropertyLanguage().Record(*played);
    if (!language.empty()) setters_.text(name, language);
  } else if (const auto number = NumberToReport(key, value)) {
    setters_.number(name, *number);
  }
}
