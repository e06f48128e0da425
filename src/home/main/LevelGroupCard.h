#pragma once

#include "ui/kit/Parts.h"

struct DataLevelgroup;

/// The postcard of a level group: its place, name and flag.
class LevelGroupCard : public kit::Postcard {
 public:
  using Postcard::Postcard;

  void Show(const DataLevelgroup& group);
};
