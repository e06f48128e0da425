#pragma once

#include "config/topics/features/ActivityTopics.h"
#include "config/topics/features/AdTopics.h"
#include "config/topics/features/AirShipTopics.h"
#include "config/topics/features/ButterflyTopics.h"
#include "config/topics/features/CollectionTopics.h"
#include "config/topics/features/DailyTopics.h"
#include "config/topics/features/DifficultyTopics.h"
#include "config/topics/features/EconomyTopics.h"
#include "config/topics/features/PresentationTopics.h"
#include "config/topics/features/PuzzleTopics.h"
#include "config/topics/features/RaceTopics.h"
#include "config/topics/features/ReportTopics.h"
#include "config/topics/features/StoryTopics.h"

/// Every topic that the game knows, with its values and their getters. The build generates the shipped configuration
/// from this, so QvTopics.cpp must link without the rest of the game.
class QvTopics : public ActivityTopics,
                 public AdTopics,
                 public AirShipTopics,
                 public ButterflyTopics,
                 public CollectionTopics,
                 public DailyTopics,
                 public DifficultyTopics,
                 public EconomyTopics,
                 public PresentationTopics,
                 public PuzzleTopics,
                 public RaceTopics,
                 public ReportTopics,
                 public StoryTopics {
 public:
  struct Assignment {
    QvTopicData* topic;
    TopicX* target;
    TopicX::Value value;
  };

  QvTopics();
  ~QvTopics();

  /// In the order in which they are bound and reported.
  const std::vector<QvTopicData*>& AllTopics() const { return allTopicDatas_; }
  QvTopicData* FindTopic(std::string_view idOrName) const;

  /// Reads `{"TOPIC": {"key": value}}`, where TOPIC is a topic's id or its name. Throws std::invalid_argument at an
  /// unknown topic or key, or a value of the wrong type.
  std::vector<Assignment> ReadValues(const platform::Json& values) const;

 private:
  std::vector<QvTopicData*> allTopicDatas_;
};
