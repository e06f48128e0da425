#pragma once

#include "engine/widgets/Image.h"
#include "level/screen/ModePlayGround.h"

class StoryPuzzleCollectSlider;

/// The screen of a story level, played to fix a decoration item over the place it belongs to. Its collectibles fly to
/// the slider in the bar; a won level leads to the item's next level, or back to the decoration screen once the item
/// is fixed.
class MainPlayGroundStory : public ModePlayGround {
 public:
  /// A collectible has landed.
  void PlayCollectArrive();

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnEnable() override;
  void OnAnimUIViewShowStart() override {}
  /// The place reaches past the safe area and the banner's room, to the screen's edges.
  void LayoutPanel() override;

  LetterContainerBase& AddWheel(Node& parent) override;
  UIGridContainerBase& AddGrid(Node& parent, Node& topNode, Node& bottomNode) override;
  void StartGame() override;
  void OnUIInitComplete() override;
  void ShowGameWin() override;
  bool RestoresMusicOnHide() const override { return false; }
  GamePlayType ModeType() const override { return GamePlayType::Story; }
  void OnClickBack() override;
  bool CountsPause() const override;

  /// After the win: the item's next level, or the item fixed.
  void HandOver();
  /// Before the first story level is played: what it is, at the slider that counts its pieces.
  void ShowIntro();
  void EndIntro();
  /// Takes the intro down, unfinished when the level closes under it.
  void DropIntro();
  void TryBeginTutorial();

  Image* backdrop_ = nullptr;
  StoryPuzzleCollectSlider* slider_ = nullptr;
  bool isGameStart_ = false;
  bool showingIntro_ = false;
};
