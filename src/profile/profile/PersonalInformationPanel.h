#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "ui/panel/UIPanel.h"

/// The profile page: the player's head, name and title, and the statistics. It takes the home page's place while open.
class PersonalInformationPanel : public UIPanel {
 public:
  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

  void UpdateFaceBookCell();

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;

 private:
  void OnCloseClicked();
  void CloseHomePage();

  Node* mFaceBookCell = nullptr;
};

/// The head, the name, the title and the way to edit them.
class BasicInformationCell : public Node {
 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void RefreshTitle();
};

/// The invitation to sign in, which the page keeps hidden.
class FaceBookCell : public Node {
 protected:
  void Build() override;
};
