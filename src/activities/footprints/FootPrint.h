#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// A counter of the miles travelled, with a flap for each digit.
class FootPrint : public Node {
 public:
  FootPrint(int digits, bool isHome) : digits_(digits), isHome_(isHome) {}

  /// The miles travelled once a level is won; 0 where the table does not say.
  static int GetExpByLevel(int level);

  void ShowCurMileage();
  void SetFootPrintNum(int exp, bool showAnimation);
  /// Counts up in four steps. Away from the home page it can do so again after it has been hidden.
  void AimUpdateFootPrintNum(int endCount, int startCount, Action end);
  /// On the home page: brings the counter up to date and shows it.
  void OnUpdateGoMileage();

 private:
  void Build() override;
  void OnDisable() override;

  int digits_;
  bool isHome_;
  /// The units first.
  std::vector<Label*> footPrintTexts_;
  bool hasPlay_ = false;
  Owner counting_;
};
