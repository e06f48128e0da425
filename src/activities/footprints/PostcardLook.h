#pragma once

#include "ui/kit/Parts.h"

struct DataFootp_Postcard;

/// What the views of the postcard journey share.
namespace postcard {

constexpr std::string_view kAlbumIcon = "UIImage/foot/album";

/// A card's picture or a country's flag, or the default one where it is missing.
Sprite LoadPicture(std::string_view address);
Sprite LoadFlag(std::string_view address);
/// The name of the place that a card shows.
kit::Caption PlaceOf(const DataFootp_Postcard& card);
kit::Caption LevelRange(int firstLevel, int lastLevel);

/// Fills an album screen with the place that the player has reached, out of focus. It follows at each showing.
Node& Backdrop(Node& panel);
/// Deepens the veil of a pop-up over the album, whose bright sheets would show through.
void Dimmer(Node& content);

/// Fills the bar and writes "done/span" on it.
void ShowProgress(kit::Bar& bar, float done, int span);
/// Shows `done - 1` at once, and counts from there to `done`.
Tween CountUp(kit::Bar& bar, int done, int span, Seconds duration);

}  // namespace postcard

/// A card as it lies in the album: a small upright print with the name of its place.
class PostcardPrint : public Node {
 public:
  static constexpr Vec2 kSize{206, 244};

  void Set(Sprite picture, const kit::Caption& title);
  Shape& Frame() const { return *frame_; }
  Shape& Photo() const { return *photo_; }
  Label& Title() const { return *title_; }

 protected:
  void Build() override;

 private:
  Shape *frame_ = nullptr, *photo_ = nullptr;
  Label* title_ = nullptr;
};

/// A card held up close, with the picture on its front and the journey's details on its back.
class PostcardSheet : public Node {
 public:
  static constexpr Vec2 kSize{660, 560};

  struct Details {
    Sprite picture, flag;
    kit::Caption place, country, levels;
    std::string date;

    static Details Of(const DataFootp_Postcard& card);
  };

  /// Lays it face up.
  void Set(const Details& details);
  bool IsFront() const { return isFront_; }
  /// Plays the clip "TurnBack" or "TurnFront".
  void Turn(Action onEnd);
  /// Writes the date out from left to right, once the back has come round.
  void RevealDate();

 protected:
  void Build() override;

 private:
  void BuildBack();
  void AddTurnClip(std::string name, bool toFront);
  void ShowFace(bool front);

  /// What turns, so that the node itself is free for its owner's motions.
  Node* leaf_ = nullptr;
  kit::Postcard* front_ = nullptr;
  Node *back_ = nullptr, *dateCover_ = nullptr;
  Shape* stampPicture_ = nullptr;
  Image* flag_ = nullptr;
  Label *country_ = nullptr, *place_ = nullptr, *levels_ = nullptr, *date_ = nullptr;
  bool isFront_ = true;
};
