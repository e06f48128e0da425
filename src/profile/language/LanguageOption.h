#pragma once

#include "ui/kit/Buttons.h"

class DownLoadCrossDataAsset;

/// A language to tap: its flag and name, whether it is the chosen one, and how far its download has come.
class LanguageOption : public kit::Tappable {
 public:
  LanguageOption(Vec2 size, Action onClick);

  /// A picture's address; a globe for a language without a flag.
  static std::string FlagOf(const std::string& code);

  const std::string& LanguageCode() const { return languageCode_; }
  void SetLanguage(std::string code);
  void SetSelected(bool selected);
  /// Shows the bar while it is this language that is being downloaded.
  void ShowDownload(const DownLoadCrossDataAsset& download);

 private:
  std::string languageCode_, languageDescription_;
  Shape* plate_;
  Shape* downloadMark_;
  Image* flag_;
  Label* label_;
  bool selected_ = false;
};
