#pragma once

#include "ui/kit/Buttons.h"

/// A country's header in the album: its flag, name and levels, and how many of its cards are collected. Once all are,
/// it holds the country's gift, and after that a star.
class FootPrintGridTitle : public Node {
 public:
  static constexpr Vec2 kSize{702, 108};

  /// A country without a row changes nothing.
  void SetCountryId(int countryId);
  int CountryId() const { return countryId_; }
  void Refresh() { SetCountryId(countryId_); }

  /// The gift has been taken, so other titles of this country are out of date.
  Signal<> OnRewardTaken;

 private:
  void Build() override;
  void OnBoxClicked();

  int countryId_ = 0;
  Shape* band_ = nullptr;
  Image* icon_ = nullptr;
  Label *name_ = nullptr, *level_ = nullptr, *count_ = nullptr;
  Node *box_ = nullptr, *completed_ = nullptr;
};

/// A country's sheet of the album, under its cards. The slots that its last row leaves free get a visa stamp, which
/// takes on colour when the country is complete.
class FootPrintAlbumPage : public Node {
 public:
  /// `freeSlots` are the centres of those slots, from the middle of the sheet's top edge.
  FootPrintAlbumPage(int countryId, std::vector<Vec2> freeSlots)
      : countryId_(countryId), freeSlots_(std::move(freeSlots)) {}

  FootPrintGridTitle& Title() const { return *title_; }
  int CountryId() const { return countryId_; }
  void Refresh();
  /// Keeps the country's stamp blank until `PlayStamp`, so that the card that completes it can be seen to do so.
  void HoldStamp() { stampHeld_ = true; }
  /// Stamps the visa of a completed country, with its sound.
  void PlayStamp();

 private:
  void Build() override;

  int countryId_;
  bool stampHeld_ = false;
  std::vector<Vec2> freeSlots_;
  FootPrintGridTitle* title_ = nullptr;
  Node *route_ = nullptr, *visa_ = nullptr;
  Image* flag_ = nullptr;
};
