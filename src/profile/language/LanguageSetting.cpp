/*
 * Lets the player pick a language in a grid and applies it when the button is pressed. A tap in
 * the grid changes the selection and the words on this screen; the game's language changes after
 * LoadOrDownLoad calls back. The ways out abandon the load and lead back to the Setting panel.
 */
#include "profile/language/LanguageSetting.h"

#include "profile/language/LanguageChoices.h"
#include "profile/language/MultiLanguageManager.h"
#include "profile/settings/Setting.h"
#include "resources/download/DownLoadCrossDataAsset.h"
#include "services/analytics/Logger.h"
#include "ui/MultiLanguageText.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(LanguageSetting, PanelLayer::PopFunc, PanelEffect::TiledBlack);

void LanguageSetting::Build() {
  // Comes first because the grid keeps a reference to this component for as long as it lives.
  downloadAsset_ = &AddComponent<DownLoadCrossDataAsset>();
  // The title and the button's caption are left empty here; FreshTextContain writes them when the
  // panel opens.
  auto& body = kit::Dialog(*this, "", {.onClose = [this] { CloseUI(); }});
  gridAdapter_ = &body.Add<LanguageGridAdapter>("languages", *downloadAsset_,
                                                [this](const std::string& code) { SelectLanguage(code); });
  saveLanguageButton_ = &kit::Button(
      body, "confirm", kit::Green, "", [this] { SaveLanguageChange(); }, Vec2{360, 104});
}

void LanguageSetting::OnOpen(const PanelData&) {
  // This sets currentSelectLanguage_, which the next two calls read. The grid is then marked by
  // hand, as SetDefaultlanguageCode does not call back.
  SelectLanguage(MultiLanguageManager::Instance().GetCurLanguageType());
  gridAdapter_->SetDefaultlanguageCode(currentSelectLanguage_);
  gridAdapter_->BringIntoView(currentSelectLanguage_);
}

void LanguageSetting::OnClose(const PanelData&) { downloadAsset_->Abandon(); }

// Polled each frame, so the button comes back by itself however the download ends.
void LanguageSetting::Update() { saveLanguageButton_->SetAvailable(!downloadAsset_->IsDownloading()); }

void LanguageSetting::SelectLanguage(const std::string& code) {
  currentSelectLanguage_ = code;
  FreshTextContain();
}

void LanguageSetting::FreshTextContain() {
  // The dialog must hold a label named "title", as it is looked up by that name on each refresh.
  const std::pair<Label*, const char*> labels[] = {{Find<Label>("title"), "home_settings_language"},
                                                   {&saveLanguageButton_->GetLabel(), "home_btn_play"}};
  for (const auto& [label, id] : labels) {
    // The words are the selected language's, the font is still the current one's.
    auto& text = label->GetOrAdd<MultiLanguageText>();
    text.SetLanguageContent(ConfigTranslate::GetConfigTranslateById(id, {}, currentSelectLanguage_));
    text.RefreshFont();
  }
}

void LanguageSetting::SaveLanguageChange() {
  // Nothing to load, store or log when the language in force is confirmed again.
  if (currentSelectLanguage_ == MultiLanguageManager::Instance().GetCurLanguageType()) return CloseUI();
  // The callback carries its own copy of the code, so the language applied is the one that was
  // loaded, whatever is selected by then.
  downloadAsset_->LoadOrDownLoad(currentSelectLanguage_,
                                 [this, code = currentSelectLanguage_] { OnLoadLanguageCrossData(code); });
}

void LanguageSetting::OnLoadLanguageCrossData(const std::string& code) {
  auto& languages = MultiLanguageManager::Instance();
  // Built before ChangeLanguage, which overwrites the current key: the old key, an underscore, the
  // new key.
  const std::string change = languages.GetCurLanguageType() + "_" + code;
  languages.ChangeLanguage(code);
  Analysis::Logger::Log("language_status_change", {{"selectLang", change}});
  CloseUI();
}

void LanguageSetting::CloseUI() {
  downloadAsset_->Abandon();
  // Added before the panel is told to hide, so that it is in place when the animation finishes.
  // The effect panel is left up, since another panel follows.
  HideAnimFinishedCallBack.Add(WhileOpen(), [] { UI().ShowPanel<::Setting>(); });
  UI().HidePanel<LanguageSetting>({}, /*hideEffectPanel=*/false);
}

void LanguageSetting::OnInvokeNativeBackTrigger() {
  // Pressing back during the closing animation does nothing, so Setting is not opened a second
  // time. Otherwise it opens right away here, where CloseUI waits for the animation.
  if (IsClosing()) return;
  downloadAsset_->Abandon();
  Close();
  UI().ShowPanel<::Setting>();
}
