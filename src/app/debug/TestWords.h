#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// A developer's probe of the online dictionary: draws random words from it and asks for the definitions of each, until
/// a request fails or 10,000 are done. The service is the settings "debug.words_url" and "debug.words_key".
class TestWords : public Component {
 public:
  void TestWordsDefNumber();
  /// The words asked for so far.
  const std::vector<std::string>& Results() const { return results_; }

 private:
  void Ask(const std::string& word);

  std::vector<std::string> results_;
};
