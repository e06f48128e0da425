#pragma once

#include "remoteconfig/sdk/base/HostServices.h"

namespace remoteconfig {

/// Draws a device's case from a topic's local test sets. The case returned lives in the test sets; null is none.
class LocalTestCaseFactory {
 public:
  LocalTestCaseFactory(const Aliases& alias, const UserProperty& user);

  /// Draws among the cases of the test sets whose ratio and audiences admit the device.
  const Topic* GetTestCaseInRelease(const LocalTestSets::TopicTestSets& testSets) const;
  /// Draws among the cases of all test sets that the topic's order names.
  const Topic* GetTestCaseInDebug(const LocalTestSets::TopicTestSets& testSets) const;

 private:
  enum class Comparison { Integer, Text, Version };

  /// A fact about the device that an audience can test.
  struct Property {
    std::string name;
    Comparison comparison;
    std::string value;
  };

  static bool IsPropertyMatchCondition(const Property& property, const LocalTestSets::Value& condition);
  bool IsPropertyMatch(const LocalTestSets::Audience& audience) const;

  KeyedList<Property, &Property::name> properties_;
  int segment_;
};

}  // namespace remoteconfig
