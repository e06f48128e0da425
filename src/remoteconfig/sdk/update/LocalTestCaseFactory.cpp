/*
 * The constructor turns the user's facts into named properties, each with its own way of
 * comparing. A release draw pools the cases of the test sets that admit the segment and the
 * audiences, while a debug draw pools the sets named by the order without testing either. One case
 * is then picked from the whole pool, not set by set.
 */
#include "remoteconfig/sdk/update/LocalTestCaseFactory.h"

#include "platform/Random.h"
#include "platform/Text.h"

namespace remoteconfig {
namespace {

namespace Text = platform::Text;
using Op = LocalTestSets::Op;
/// Unordered when one side is not of the form that the comparison needs; no condition holds then.
using Order = std::partial_ordering;

/// Part by part, a missing part counting as 0: 1.2 equals 1.2.0, and 1.10 is greater than 1.9.
Order CompareVersion(const std::string& left, const std::string& right) {
  const Names a = Text::Split(left, '.');
  const Names b = Text::Split(right, '.');
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const auto partA = i < a.size() ? Text::ParseInt(a[i]) : 0;
    const auto partB = i < b.size() ? Text::ParseInt(b[i]) : 0;
    // Parts are read only until the first difference: 1.2 against 1.3.beta is already less at the
    // second part, but 1.3 against 1.3.beta reaches the unreadable part and is unordered.
    if (!partA || !partB) return Order::unordered;
    if (*partA != *partB) return *partA <=> *partB;
  }
  return Order::equivalent;
}

// Case is ignored, and two texts are never unordered.
Order CompareText(const std::string& left, const std::string& right) {
  return Text::ToLower(left) <=> Text::ToLower(right);
}

bool Holds(Op op, Order order) {
  switch (op) {
    case Op::EQ:
      return order == 0;
    case Op::NE:
      // Written as less or greater because an unordered result also compares as != 0, which would
      // let an unreadable version pass as different.
      return order < 0 || order > 0;
    case Op::GT:
      return order > 0;
    case Op::GE:
      return order >= 0;
    case Op::LT:
      return order < 0;
    case Op::LE:
      return order <= 0;
    // IN and NI need a list and are resolved in IsPropertyMatchCondition, so they hold for no
    // single value.
    default:
      return false;
  }
}

void AppendCases(std::vector<const Topic*>& candidates, const LocalTestSets::TestSet& testSet) {
  for (const Topic& candidate : testSet.cases) candidates.push_back(&candidate);
}

const Topic* RandomInTestCases(const std::vector<const Topic*>& candidates) {
  return candidates.empty() ? nullptr : platform::Random::Pick(candidates);
}

}  // namespace

LocalTestCaseFactory::LocalTestCaseFactory(const Aliases& alias, const UserProperty& user)
    : segment_(user.qvSegment.value_or(0)) {
  const std::string simCountry = user.simCountry.value_or("");
  const auto zoneSeconds = platform::TimeZone::UtcOffset().count();
  // A missing fact is kept as empty text instead of being left out. It can then fail a condition,
  // whereas a name that is not in the list passes every audience.
  properties_ = {
      {alias.userPropertyTimeZone, Comparison::Integer, std::to_string(zoneSeconds)},
      {alias.userPropertyRegion, Comparison::Text, simCountry.empty() ? user.localeCountry.value_or("") : simCountry},
      {alias.userPropertyPlatform, Comparison::Text, user.platform.value_or("")},
      {alias.userPropertyDeviceBrand, Comparison::Text, user.deviceBrand.value_or("")},
      {alias.userPropertyDeviceModel, Comparison::Text, user.deviceModel.value_or("")},
      {alias.userPropertyBundleId, Comparison::Text, user.bundleId.value_or("")},
      {alias.userPropertyAppVersion, Comparison::Version, user.appVersion.value_or("")},
      {alias.userPropertyOsVersion, Comparison::Version, user.osVersion.value_or("")},
  };
}

bool LocalTestCaseFactory::IsPropertyMatchCondition(const Property& property, const LocalTestSets::Value& condition) {
  const Op op = condition.op;
  if (property.comparison == Comparison::Integer) {
    const int* number = std::get_if<int>(&condition.value);
    // A property that is not a number is compared as 0. With the value 3600, GE 3600 holds and GT
    // 3600 does not; a condition that holds no int never matches.
    return number && Holds(op, Text::ParseInt(property.value).value_or(0) <=> *number);
  }

  const bool isVersion = property.comparison == Comparison::Version;
  const auto order = [&](const std::string& other) {
    return (isVersion ? CompareVersion : CompareText)(property.value, other);
  };
  if (const auto* list = std::get_if<Names>(&condition.value)) {
    // An empty list matches nothing under IN and everything under NI.
    if (op == Op::IN) return std::ranges::any_of(*list, [&](const auto& text) { return Holds(Op::EQ, order(text)); });
    // Each entry must be provably different. Version 1.2 fails NI on a list with 1.2.0, which is
    // equal to it, and also on a list with an entry that cannot be ordered against it.
    return op == Op::NI && std::ranges::all_of(*list, [&](const auto& text) { return Holds(Op::NE, order(text)); });
  }
  const auto* text = std::get_if<std::string>(&condition.value);
  // Single texts can only be tested for equality or difference; the ordering operators are kept
  // for versions.
  return text && (isVersion || op == Op::EQ || op == Op::NE) && Holds(op, order(*text));
}

bool LocalTestCaseFactory::IsPropertyMatch(const LocalTestSets::Audience& audience) const {
  const Property* property = properties_.Find(audience.name);
  // An audience on an unknown property does not restrict the test set.
  if (!property) return true;
  const auto holds = [&](const LocalTestSets::Value& condition) {
    return IsPropertyMatchCondition(*property, condition);
  };
  // Every operation other than OR requires all conditions. Without conditions, OR rejects the
  // device and the others admit it.
  return audience.operation == LocalTestSets::Operation::OR ? std::ranges::any_of(audience.values, holds)
                                                            : std::ranges::all_of(audience.values, holds);
}

const Topic* LocalTestCaseFactory::GetTestCaseInRelease(const LocalTestSets::TopicTestSets& testSets) const {
  std::vector<const Topic*> candidates;
  for (const auto& testSet : testSets.idToTestSetsMap) {
    const bool admits =
        segment_ < testSet.maxTestUserRatio &&
        std::ranges::all_of(testSet.audiences, [&](const auto& audience) { return IsPropertyMatch(audience); });
    if (admits) AppendCases(candidates, testSet);
  }
  return RandomInTestCases(candidates);
}

const Topic* LocalTestCaseFactory::GetTestCaseInDebug(const LocalTestSets::TopicTestSets& testSets) const {
  std::vector<const Topic*> candidates;
  for (const std::string& id : testSets.testSetOrder) {
    // Ids without a test set are skipped, and an id listed twice puts its cases into the pool
    // twice.
    if (const auto* testSet = testSets.idToTestSetsMap.Find(id)) AppendCases(candidates, *testSet);
  }
  return RandomInTestCases(candidates);
}

}  // namespace remoteconfig
