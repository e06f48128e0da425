/*
 * Sorts a pop-up above the launch screen if that is showing as it opens.
 */
#include "ui/loading/LaunchPopup.h"

#include "ui/loading/LoadingComponet.h"

void LaunchPopup::OnOpen(const PanelData&) {
  constexpr int kAboveLaunchScreen = 1000;
  // Drops the sorting of an earlier opening.
  SetSorting(std::nullopt);
  if (LoadingComponet::Instance().IsLoading()) SetSorting(kOverlaySortingLayer, kAboveLaunchScreen);
}
