#pragma once

#include <map>

#include "core/Singleton.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "level/dictionary/WordnikRequest.h"
#include "ui/panel/UIPanel.h"

class PageView;

/// Which words the dictionary is to show, and the definitions fetched since the last win.
class ExtraWordManager : public Singleton<ExtraWordManager> {
 public:
  /// At the start of every level.
  void InitUI() { showWords_.clear(); }
  void SetDicWords(std::vector<std::string> words) { showWords_ = std::move(words); }
  /// Those that were set, or else all that were found in the level.
  std::vector<std::string> ShowWords() const { return showWords_.empty() ? GetRecentWordList() : showWords_; }
  static std::vector<std::string> GetRecentWordList();
  /// Forgets the words and their definitions when a level is entered straight after a win.
  void ClearDicData();

  /// By the word in lower case.
  std::map<std::string, std::vector<Definitions>> WordsDefinitions;

 private:
  std::vector<std::string> showWords_;
};

/// The dictionary's page for one word.
class WordDetails : public Node {
 public:
  void ShowLoading();
  void ShowDetail(const std::vector<Definitions>& definitions);
  void ShowDetail(std::string text);

 private:
  void Build() override;
  void UpdateLayout() override;

  ScrollView* scroll_ = nullptr;
  Label* text_ = nullptr;
  /// The line says that there is more below.
  Node *loading_ = nullptr, *bottomLine_ = nullptr;
};

/// The dictionary: a page for each of `ExtraWordManager::ShowWords`, fetched when it is turned to.
class ExtraWordUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
  void OnPageChange(int index);
  void LookUp(const std::string& word, WordDetails& page);
  /// Empty outside the list.
  std::string WordAt(int index) const;

  Label *leftText_ = nullptr, *middleText_ = nullptr, *rightText_ = nullptr, *pageNumber_ = nullptr;
  Node *bonusMark_ = nullptr, *leftButton_ = nullptr, *rightButton_ = nullptr;
  PageView* pageView_ = nullptr;
  std::vector<std::string> words_;
  std::vector<WordDetails*> pages_;
  int currentIndex_ = -1;
};
