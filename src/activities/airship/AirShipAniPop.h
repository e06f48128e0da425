#pragma once

#include <vector>

#include "activities/airship/AcAirShipUI.h"
#include "puzzle/model/LetterDataBase.h"
#include "ui/panel/UIPanel.h"

class AirShipGirdItemData;

/// When each cell's item leaves the airship.
struct SelectGridData {
  int LetterId = 0;
  float DelayTime = 0;
  bool IsCompleteLetter = false;
};

/// How the items fly, as the panel's design sets it.
struct AirShipAniParam {
  Seconds StartDelayTime{0.15};
  Seconds FirstAniFlyTime{0.35};
  float StartScale = 0.3f, MiddleScale = 0.8f;
  Seconds SceondAniFlyTime{0.55};
  int Angle = 25;
  float HorTimeInterval = 0.12f, VerTimeInterval = 0.04f, MinDiffValue = 0.09f, EffectFlyDelayOffset = 0.1f;
};

/// The airship's flight over the grid, which drops an item on every cell of the placement: a revealed letter lands
/// with a burst, a coin stays on its cell. It blocks taps until both the flight and the last landing are over.
class AirShipAniPop : public UIPanel {
 public:
  static constexpr int GridIdCardinality = 100;

  float GetBottomHeight() const override { return 0; }

  /// Plans when each cell's item leaves, from the cells' rows and columns: the revealed cells and then the coins.
  static std::vector<SelectGridData> PlanFlights(const LetterList& cells, int columns, const AirShipAniParam& param);

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;

  void OnItemFlyAniStart();
  void OnItemFlyAniComplete();
  void OnAirShipAniComplete();
  void PlayItemFlyAni();
  void OnItemLanded(const AirShipItemData& item, bool last);
  void SetItemState(bool isCompleteLetter, AirShipItem& item, bool isInit) const;
  static Vec2 GetLetterGridPos(int letterId);

  Node *airShip_ = nullptr, *goAirShipCommon = nullptr, *goAirShipInfinity = nullptr, *goAirShipInfinitAd = nullptr;
  Node *GenerateTrans = nullptr, *MiddleTrans = nullptr, *flyLayer_ = nullptr;
  AirShipAniParam aniParam_;
  std::shared_ptr<AirShipGirdItemData> placement_;
  std::vector<SelectGridData> flights_;
  std::vector<AirShipItemData> items_;
  bool itemsDone_ = false, airShipDone_ = false, closing_ = false;
};
