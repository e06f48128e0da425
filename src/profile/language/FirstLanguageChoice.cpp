/*
 * Builds the screen where the player picks a language from two options or a full list, and
 * confirms it with a button. A pick goes through SelectLanguage, which notes the code and rewrites
 * the screen's words but leaves the game's language alone. Confirming loads the data of the noted
 * language, and only then does OnLoadLanguageCrossData switch the game over and call OnChosen.
 * While a download runs, the options and the list button ignore clicks.
 */
#include "profile/language/FirstLanguageChoice.h"

#include "config/ConfigTranslate.h"
#include "config/GameSettingManager.h"
#include "core/Logging.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/download/DownLoadCrossDataAsset.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/loading/LoadingEvent.h"

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;
constexpr const char* kIntroClip = "Effect_chushi_Animation";
constexpr Vec2 kOptionSize{480, 100};
/// The play button's place; the choices stand above it.
constexpr Vec2 kButtonAnchor{0.5f, 0.11f};
constexpr float kChoicesRise = 100;

const std::string& CurrentLanguage() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

/// The current language if the game has its levels, else English, as for a device whose language it does not know.
std::string PlayableLanguage() {
  const auto offered = GameSettingManager::Instance().GetAllLanguageCodeList();
  if (std::ranges::count(offered, CurrentLanguage()) > 0) return CurrentLanguage();
  return std::string(LanguageKeys::English);
}

}  // namespace

void FirstLanguageChoice::Build() {
  Stretch();
  // Created first, because the full list takes a reference to it and the options ask it whether a
  // download runs.
  downloadAsset_ = &AddComponent<DownLoadCrossDataAsset>();

  // The height of 0 is only a start: the Stack fits it to the rows, and the bottom pivot makes the
  // panel grow upwards.
  selectLanguagePanel_ = &kit::Plate(*this, "choice", kit::SmokedGlass(48), {580, 0});
  selectLanguagePanel_->SetPivot(Align::Bottom).At(kButtonAnchor, 0, kChoicesRise);
  selectLanguagePanel_->AddComponent<Stack>(StackLayout{.spacing = 20, .padding = {0, 0, 30, 32}, .fitHeight = true});
  textTitle_ = &kit::Text(*selectLanguagePanel_, "title", "", kit::Light(38), 510);
  defaultLanguage_ = PlayableLanguage();
  AddOption("default", defaultLanguage_);
  // Never the same as the first option: a default of English is joined by Spanish, any other
  // default by English.
  AddOption("recommended",
            std::string(defaultLanguage_ == LanguageKeys::English ? LanguageKeys::Spanish : LanguageKeys::English));
  allLanguagesButton_ = &kit::Button(*selectLanguagePanel_, "all_languages", kit::Purple, "",
                                     [this] { OnAllLanguageOpenBtnClick(); }, {340, 78});
  allLanguagesButton_->SetIcon("Launch/globe");

  // Shares the panel's place and starts hidden, as the two are shown in turn.
  choiceList_ = &Add<LanguageChoiceListAdapter>("all", *downloadAsset_,
                                                [this](const std::string& code) { SelectLanguage(code); });
  choiceList_->SetPivot(Align::Bottom).At(kButtonAnchor, 0, kChoicesRise).SetActive(false);

  saveLanguageButton_ = &kit::Button(
      *this, "confirm", kit::Green, "", [this] { SaveLanguageChange(); }, kit::kLargeButtonSize);
  saveLanguageButton_->SetAnchor(kButtonAnchor);

  // Writes to the title, the options and both buttons, so it has to follow their creation.
  SelectLanguage(defaultLanguage_);
  EventCenter::AddListener(LoadingEvent::LanguageOSAListClose, this, &FirstLanguageChoice::OSACloseEvnet);
  AddClip(*this, kIntroClip, [this](Tween clip) {
    clip.Append(kit::SlideIn(*selectLanguagePanel_, {0, -120})).Insert(0.15s, kit::PopIn(*saveLanguageButton_));
  });
  PlayClip(*this, kIntroClip, [this] { kit::Pulse(saveLanguageButton_->SetMoving(true), 0.04f, kBreathSteps); });
}

LanguageOption& FirstLanguageChoice::AddOption(std::string name, const std::string& code) {
  // The code is captured by value, since the argument may be a temporary, as it is for the second
  // option.
  auto& option = selectLanguagePanel_->Add<LanguageOption>(std::move(name), kOptionSize, [this, code] {
    if (!downloadAsset_->IsDownloading()) SelectLanguage(code);
  });
  option.SetLanguage(code);
  return *options_.emplace_back(&option);
}

// Asks for the download's state at each call, so nothing has to report its start or end to the
// buttons.
void FirstLanguageChoice::Update() {
  for (LanguageOption* option : options_) option->ShowDownload(*downloadAsset_);
  saveLanguageButton_->SetAvailable(!downloadAsset_->IsDownloading());
}

void FirstLanguageChoice::SelectLanguage(const std::string& code) {
  currentSelectLanguage_ = code;
  // The chosen option cannot be pressed again. A code from the full list that matches neither
  // option leaves both unmarked and open to a press.
  for (LanguageOption* option : options_) {
    option->SetSelected(option->LanguageCode() == code);
    option->SetInteractable(option->LanguageCode() != code);
  }
  textTitle_->SetText(MultiLanguageManager::GetLoadingTitleText(code));
  saveLanguageButton_->SetCaption(MultiLanguageManager::GetLoadingBtnText(code));
  // Every word of the screen is in the language chosen, as its title is.
  allLanguagesButton_->SetCaption(ConfigTranslate::GetConfigTranslateById("text_all_languages", {}, code));
}

void FirstLanguageChoice::OnAllLanguageOpenBtnClick() {
  if (downloadAsset_->IsDownloading()) return;
  choiceList_->SetDefaultlanguageCode(currentSelectLanguage_);
  choiceList_->SetActive(true);
  selectLanguagePanel_->SetActive(false);
  OnListToggled(true);
}

void FirstLanguageChoice::OSACloseEvnet() {
  // Back to the default, whatever was selected before, so the returning panel has one of its
  // options marked.
  SelectLanguage(defaultLanguage_);
  kit::SlideIn(selectLanguagePanel_->SetActive(true), {0, 80});
  OnListToggled(false);
}

void FirstLanguageChoice::SaveLanguageChange() {
  // The callback keeps its own copy of the code, so a selection made during the load does not
  // alter which language is switched to.
  downloadAsset_->LoadOrDownLoad(currentSelectLanguage_,
                                 [this, code = currentSelectLanguage_] { OnLoadLanguageCrossData(code); });
}

void FirstLanguageChoice::OnLoadLanguageCrossData(const std::string& code) {
  Logging::Debug("SaveLanguageChangeSuccess");
  SetBlocksInput(false);
  // Put together before ChangeLanguage, after which the old code could no longer be read; the old
  // one stands first, then the new.
  const std::string change = CurrentLanguage() + "_" + code;
  MultiLanguageManager::Instance().ChangeLanguage(code);
  Analysis::Logger::Log("choose_language", {{"selectLang", change}});
  OnChosen();
}
