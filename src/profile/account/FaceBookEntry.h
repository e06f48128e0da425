#pragma once

#include "ui/kit/Entry.h"

/// The home page's invitation to back the progress up, shown while nobody is signed in.
class FaceBookEntry : public kit::Entry {
 public:
  FaceBookEntry();

  void RefreshView();

 protected:
  void OnEnable() override;
};
