/*
 * Draws the player's head, frame and name wherever a screen needs them, and keeps them current. On
 * being enabled, UserHead and UserName first read the stored profile and then listen for its
 * change events, so a change made while they were disabled is caught up on. UserName raises a
 * callback after setting its text, and UserNameBg uses that to fit its width to the name.
 */
#include "profile/profile/ProfileWidgets.h"

#include "config/tables/ProfileTables.h"
#include "core/EventCenter.h"
#include "engine/Timer.h"
#include "profile/profile/PersonalInformationManager.h"
#include "ui/kit/Kit.h"

namespace {

PersonalInformationManager& Profile() { return PersonalInformationManager::Instance(); }

}  // namespace

// UserHead

void UserHead::Build() {
  // The node takes the size of the frame; at an mSize of 200 the head measures 156.
  SetSizeDelta({mSize, mSize});
  // The head sits inside the ring of the frame.
  mHead = &kit::Icon(*this, "head", "", mSize * 0.78f);
  mHeadFrame = &kit::Icon(*this, "head_frame", "", mSize);
}

void UserHead::OnEnable() {
  UpdateView();
  EventCenter::AddListener(PersonalInformationEventKeys::EventOnUserHeadChange, WhileEnabled(),
                           [this](const EventObj& event) { SetHead(event.Param1.Or(0)); });
  EventCenter::AddListener(PersonalInformationEventKeys::EventOnUserHeadFrameChange, WhileEnabled(),
                           [this](const EventObj& event) { SetHeadFrame(event.Param1.Or(0)); });
}

void UserHead::UpdateView() {
  SetHead(Profile().GetUserHead());
  SetHeadFrame(Profile().GetUserHeadFrame());
}

void UserHead::SetHead(int headId) {
  const DataHead* row = DataHead::Get(headId);
  // An id without a row leaves the last picture in place, and an id already shown is not loaded
  // again. The id is remembered only past this test, so one that could not be shown is tried again
  // next time.
  if (!mHead || !row || headId == lastShowHeadId) return;
  lastShowHeadId = headId;
  mHead->SetPicture(row->icon);
}

void UserHead::SetHeadFrame(int frameId) {
  const DataHead_Frame* row = DataHead_Frame::Get(frameId);
  if (!mHeadFrame || !row || frameId == lastShowHeadFrameId) return;
  lastShowHeadFrameId = frameId;
  mHeadFrame->SetPicture(row->icon);
}

// UserName

void UserName::Build() {
  TextStyle style = mOnDark ? kit::Light(mFontSize) : kit::Ink(mFontSize);
  style.tags = false;  // whatever the player typed is text, never markup
  mNameText = &kit::Text(*this, "name", "", style, mMaxWidth);
  // A width of 0 leaves the label to its own size. Otherwise the node is given a fixed box, for
  // example 390 by 61.6 at a font size of 44, and the label fills it.
  if (mMaxWidth > 0) {
    SetSizeDelta({mMaxWidth, mFontSize * 1.4f});
    mNameText->Stretch();
  }
}

void UserName::OnEnable() {
  UpdateView();
  EventCenter::AddListener(PersonalInformationEventKeys::EventOnUserNameChange, WhileEnabled(),
                           [this](const EventObj& event) { SetUserName(event.Param1.Or(std::string())); });
  EventCenter::AddListener(PersonalInformationEventKeys::EventOnUserNameColorChange, WhileEnabled(), [] {});
}

void UserName::UpdateView() { SetUserName(Profile().GetUserName()); }

void UserName::SetUserName(const std::string& name) {
  if (mNameText) mNameText->SetText(name);
  // Comes after SetText, so that whoever listens finds the new text in the label.
  OnUserNameChangeCallBack();
}

// UserNameBg

void UserNameBg::OnEnable() {
  // Taken once, while the value is still negative. Measuring again at a later enable would take an
  // already widened background for the original.
  if (origionBgWidth < 0) origionBgWidth = Size().x;
  mUserName->OnUserNameChangeCallBack.Add(WhileEnabled(), [this] { ReSize(); });
  ReSize();
}

void UserNameBg::ReSize() {
  // The measuring waits for the end of the frame, after the text has been set. With mMinNameWidth
  // 200 and an original width of 240, a label of 300 gives 100 + 240 = 340, and one of 150 keeps
  // 240, because the difference is never taken below 0.
  Timer::EndOfFrame(WhileEnabled(), [this] {
    const float label = mUserName->NameText().TextRect().Size().x;
    SetSizeDelta({std::max(label - mMinNameWidth, 0.0f) + origionBgWidth, SizeDelta().y});
  });
}
