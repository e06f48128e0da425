#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

namespace engine {
class Button;
}
namespace kit {
class TextButton;
}

/// One hole in a `GuideVeil`: it has the shape of its target and follows it. It is free while it has none.
class GuideUnit : public Node {
 public:
  /// Whether `node` draws a shape to cut out. A button's is that of its face.
  static bool CanCutOut(Node& node);

  Node* FitTarget() const { return fitTarget_.Get(); }
  bool PassesTouches() const { return passesTouches_; }
  void Take(Node& target, bool passesTouches);
  void Release();
  void Fit();

 private:
  Weak<Node> fitTarget_;
  bool passesTouches_ = false;
};

/// The dark backdrop of a guide. It covers the screen wherever it is put, and takes every touch but those on a hole
/// that passes them.
class GuideVeil : public CutoutLayer {
 public:
  /// Does nothing for a target that has no shape.
  void CutOut(Node& target, bool passesTouches = false);
  bool HasCutOuts() const;
  /// The units are kept for the next guide.
  void Clear();
  /// A tap on the veil, beside the cut-outs that let taps through.
  Signal<> OnTap;

 protected:
  void Build() override;
  void UpdateLayout() override;
  bool ContainsPoint(Vec2 local) const override;
  bool OnPointerDown(const PointerEvent&) override { return true; }
  void OnPointerUp(const PointerEvent& event) override {
    if (event.isClick) OnTap();
  }

 private:
  std::vector<GuideUnit*> units_;
};

/// A hand whose fingertip is at the node's origin.
class GuideHand : public Node {
 public:
  /// Taps again and again, in the clip "guide_hand0".
  void Play();
  void Stop();
  /// Stays on `target` from now on.
  void Follow(Node* target);

 protected:
  void Build() override;
  void OnDisable() override { Stop(); }
  void UpdateLayout() override;

 private:
  Node *picture_ = nullptr, *ripple_ = nullptr;
  Weak<Node> target_;
};

/// An arrow that nods toward the right, until its node is turned.
Node& AddGuideArrow(Node& parent);

/// The tour guide and her speech bubble, which grows around its text.
class GuideGirl : public Node {
 public:
  static constexpr const char* kDefaultButtonKey = "guide_got_it";

  /// Moves to `trans`, if there is one, and says a translated text.
  void OnInit(const Node* trans, const std::string& textID, std::vector<std::string> args, bool showBtn);
  void Say(const std::string& textID, std::vector<std::string> args = {});
  void ShowButton(bool show);
  void SetButtonKey(const std::string& key);
  /// Makes the bubble grow upwards from its place.
  void SetLower();
  /// Replaces what the confirm button does.
  void BtnGotItAddListener(OwnerRef owner, Action callback);

 protected:
  void Build() override;

 private:
  Node* bg_ = nullptr;
  Label* text_ = nullptr;
  kit::TextButton* gotItButton_ = nullptr;
};
