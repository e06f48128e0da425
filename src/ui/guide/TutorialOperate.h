#pragma once

#include "ui/panel/UIPanel.h"

class GuideGirl;
class LetterContainerBase;
class SpeltDisplay;
class SpeltGuidePanel;
class WordDataBase;

/// The wheel's letters for a word, in order and each at most once. Those that the wheel lacks are skipped.
std::vector<Node*> GuidePath(const LetterContainerBase& wheel, std::string_view word);

/// The tutorial's panel. Its veil lies inside the level screen's own sorting layer, and the wheel, the spelt word and
/// the guided word's cells are lifted above it; the hand and the tip are on top of all.
class TutorialOperate : public UIPanel {
 public:
  void Init(LetterContainerBase& container, SpeltDisplay& spelt);
  /// Lifts the word's cells, and sends the hand over `letters`.
  void BeginGuide(const std::vector<Node*>& letters, const WordDataBase& wordItem);
  void EndGuide();
  void OnSpeltEnter() { EndGuide(); }
  /// The tip makes way for the word being traced.
  void OnSpeltLetterChange();
  void OnSpeltQuit(const std::vector<Node*>& letterSpelts);

  void ShowGuideTip(const std::string& wordStr);
  void ShowGuideTipByLanguageKey(Vec2 pos, const std::string& key, std::vector<std::string> args);
  void HideGuideTip();

  /// The first level's tutorial keeps the key: it is the way into the game. A guide over a later level, as the first
  /// butterfly's, gives way: the key ends it, and the level's screen answers it.
  void OnInvokeNativeBackTrigger() override;
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnDisable() override;
  void DoShowTween(PanelTween) override;

  Node *veil_ = nullptr, *textNode_ = nullptr;
  GuideGirl* tip_ = nullptr;
  SpeltGuidePanel* speltGuidePanel_ = nullptr;
  Weak<LetterContainerBase> container_;
  Weak<Node> speltDisplay_, menuNode_;
  std::vector<Weak<Node>> lifted_, grids_;
};

/// Only the tutorial's hand, with nothing darkened or blocked: suggests a word to a player who is stuck.
class WeakTutorial : public UIPanel {
 public:
  static void Guid(const WordDataBase& wordData, std::optional<PanelSetting> panelSetting = {});
  static bool IsGuiding();
  static void StopGuid();

  void Guid(const std::vector<Node*>& guidList);

 private:
  void Build() override;
  void OnClose(const PanelData&) override;

  SpeltGuidePanel* speltGuidePanel_ = nullptr;
};
