/*
 * Opens FaceBookConnectUI from the home page, and on each of three Facebook events asks
 * FaceBookManager again whether the player is signed in, to show or hide itself.
 */
#include "profile/account/FaceBookEntry.h"

#include "core/EventCenter.h"
#include "profile/account/FaceBookConnectUI.h"
#include "profile/account/FaceBookManager.h"
#include "ui/kit/Kit.h"

FaceBookEntry::FaceBookEntry() : Entry("UIImage/facebook/upload", [] { UI().ShowPanel<FaceBookConnectUI>(); }) {
  SetCaption(kit::Key("fb_entry"));
}

void FaceBookEntry::OnEnable() {
  for (const auto key : {FaceBookEvent::LoginSuccess, FaceBookEvent::LoginOut, FaceBookEvent::InitSuccess}) {
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshView(); });
  }
}

void FaceBookEntry::RefreshView() { SetActive(!FaceBookManager::Instance().IsFBConnected()); }
