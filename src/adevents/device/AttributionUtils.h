#pragma once

#include "core/Prelude.h"

namespace quillet::helper {

/// The ids by which events name the user. Any thread: the loads happen in the next frame, and a getter that finds its
/// id still missing asks for it again.
class AttributionUtils {
 public:
  /// The customer user id, and the name of its kind.
  struct Cuid {
    std::string id;
    std::string type;
  };

  static void LoadCuid();
  static Cuid GetCuid();

  static void LoadAppsflyerID();
  static std::string GetAppsflyerId();

  /// The app's id with the Ferrow network, learnt from a waterfall and kept between runs.
  static void LoadFerrowGameID();
  static void SaveFerrowGameId(const std::string& gameId);
  static std::string GetFerrowGameId();
};

}  // namespace quillet::helper
