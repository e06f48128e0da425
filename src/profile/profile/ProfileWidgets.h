#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "platform/Signal.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

/// The player's head in its frame. It shows the profile's choice whenever it is enabled, and follows its changes.
class UserHead : public Node {
 public:
  explicit UserHead(float size = 80) : mSize(size) {}

  void UpdateView();
  void SetHead(int headId);
  void SetHeadFrame(int frameId);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  float mSize;
  engine::Image *mHead = nullptr, *mHeadFrame = nullptr;
  int lastShowHeadId = 0, lastShowHeadFrameId = 0;
};

/// The player's name, drawn as the literal text that it is, following its changes while enabled.
class UserName : public Node {
 public:
  explicit UserName(float fontSize = 40, float maxWidth = 0, bool onDark = false)
      : mFontSize(fontSize), mMaxWidth(maxWidth), mOnDark(onDark) {}

  void UpdateView();
  void SetUserName(const std::string& name);
  engine::Label& NameText() const { return *mNameText; }

  /// After every name shown.
  Signal<> OnUserNameChangeCallBack;

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  float mFontSize, mMaxWidth;
  bool mOnDark;
  engine::Label* mNameText = nullptr;
};

/// A pill behind a UserName that widens with a long name, once the label has been laid out.
class UserNameBg : public Node {
 public:
  UserNameBg(UserName& name, float minNameWidth) : mUserName(&name), mMinNameWidth(minNameWidth) {}

  void ReSize();

 protected:
  void OnEnable() override;

 private:
  UserName* mUserName;
  float mMinNameWidth;
  float origionBgWidth = -1;
};
