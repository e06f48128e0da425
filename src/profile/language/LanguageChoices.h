#pragma once

#include "profile/language/LanguageOption.h"

/// The languages on offer, of which one is selected. Taps are ignored while one of them is being downloaded.
class LanguageChoices : public Node {
 public:
  using SelectCallback = std::function<void(const std::string& languageCode)>;

  LanguageChoices(const DownLoadCrossDataAsset& download, SelectCallback onSelect)
      : download_(download), selectLanguageCallback_(std::move(onSelect)) {}

  /// Marks a language without calling back.
  void SetDefaultlanguageCode(const std::string& code);

 protected:
  /// Adds an option for each language, named after its key.
  void AddOptions(Node& parent, Vec2 size);
  virtual void OnSelected(const std::string& code) {}
  bool IsLocked() const;
  void Update() override;

 private:
  void ChoiceListItemClickCallBack(const std::string& code);

  const DownLoadCrossDataAsset& download_;
  SelectCallback selectLanguageCallback_;
  std::vector<LanguageOption*> options_;
};

/// The two columns of the settings' language screen, which scroll when there are too many languages to show at once.
class LanguageGridAdapter : public LanguageChoices {
 public:
  using LanguageChoices::LanguageChoices;

  /// Scrolls the language's row to the middle, as far as the list goes.
  void BringIntoView(const std::string& code);

 protected:
  void Build() override;

 private:
  static float RowPitch();

  ScrollView* list_ = nullptr;
};

/// The launch screen's scrolling list, under a head row that closes it.
class LanguageChoiceListAdapter : public LanguageChoices {
 public:
  using LanguageChoices::LanguageChoices;

 protected:
  void Build() override;
  void OnEnable() override;
  void OnSelected(const std::string& code) override;

 private:
  void CloseUI();

  ScrollView* list_ = nullptr;
  kit::TextButton* head_ = nullptr;
};
