#pragma once

#include "activities/core/AActivityEnter.h"

class ActivityData;

/// The souvenir album's entry on the home page: the theme's stamp, the time left, and a glow once the grand prize
/// waits. It opens the album of its activity.
class CollectionEnter : public AActivityEnter {
 public:
  CollectionEnter();

  int GetActivityId() const override { return activityId; }
  void SetActivityId(int id);
  void Init() override;
  /// What the home page's guide points at.
  Node& Target() { return *this; }

  int activityId = 0;
  /// Between two refreshes of the countdown.
  int64_t stepTime = 1;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnEnterSuccess() override;

 private:
  void RefreshTimeContainer();
  void RefreshEffects();

  Node* mFinishEffect = nullptr;
  engine::Image* mIcon = nullptr;
  int64_t lastUpdateTime = 0;
};

/// The home page's place for the album's entry, which follows the album that the manager shows.
class CollectionEnterCon : public Node {
 public:
  CollectionEnterCon();

  void ShowActivityData(ActivityData* activity);
  CollectionEnter* Enter() const { return collectionEnter; }

 private:
  void LoadEnter();

  ActivityData* showingActivityData = nullptr;
  CollectionEnter* collectionEnter = nullptr;
};
