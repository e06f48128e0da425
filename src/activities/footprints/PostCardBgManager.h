#pragma once

#include "core/Singleton.h"
#include "engine/Download.h"

/// Fetches the first postcard of each of the next chapters ahead of time, where those are downloads.
class PostCardBgManager : public Singleton<PostCardBgManager> {
 public:
  /// Looks further ahead on a local network than on mobile data. Does nothing while the last download still runs.
  void LoadBgCache();

 private:
  Download postcardBgDownloadHandler_;
};
