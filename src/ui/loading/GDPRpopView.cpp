/*
 * Decides whether the player must be asked for privacy consent, and records the answer.
 * TryShowGDPRView looks at the network, the stored answer and the region, and opens the pop-up
 * only when all three call for it. The accept button leads to CloseUI, which announces the
 * consent, stores it, passes it to the mediation SDK and closes. LoadingUI goes on when it hears
 * the announcement.
 */
#include "ui/loading/GDPRpopView.h"

#include "config/GameSettingManager.h"
#include "core/Logging.h"
#include "platform/Prefs.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/sound/SoundNames.h"
#include "services/device/NativeCaller.h"
#include "services/device/NetworkChecker.h"
#include "services/sdk/MediationSdk.h"
#include "services/sdk/Sdk.h"
#include "ui/kit/Kit.h"
#include "ui/loading/LoadingEvent.h"

REGISTER_PANEL_AT(GDPRpopView, "UIPrefab/Panels/GDPR", PanelLayer::Top, PanelEffect::TiledBlack,
                  /*PauseCoverPanel=*/false);
PANEL_BACK_KEY(GDPRpopView, Refused, refusal::kAnswer);

namespace {

constexpr size_t kCountryCodeLength = 3;

/// By the SIM's country or, without a SIM, by the device's language.
bool IsInConsentRegion() {
  const auto& settings = GameSettingManager::Instance();
  const std::string sim = NativeCaller::GetSimCode();
  Logging::Debug("phonesimcode {}", sim);
  // The count turns into a bool, so one match in the list is enough.
  if (sim.empty())
    return std::ranges::count(settings.GetGDPRLanguageCodeList(), MultiLanguageManager::GetSysLanguage());
  // Only the start of the code is compared: "12345" is looked up as "123", and a shorter code is
  // used whole.
  return std::ranges::count(settings.GetGDPRCountryCodeList(), sim.substr(0, kCountryCodeLength));
}

std::string Link(std::string_view href, std::string_view textId) {
  return fmt::format("<color=#4C71F0><link={}>{}</link></color>", href, Tr(textId));
}

}  // namespace

bool GDPRpopView::TryShowGDPRView() {
  const bool offline = NetworkChecker::Current() == NetworkReachability::NotReachable;
  // Being offline stores nothing, so a later call can still ask. The region comes last and is not
  // looked up when an earlier test has settled the answer.
  if (offline || Prefs::GetInt(AgreeGdprLocalKey) == 1 || !IsInConsentRegion()) return false;
  UI().ShowPanel<GDPRpopView>();
  return true;
}

void GDPRpopView::Build() {
  auto& body = kit::Dialog(*this, kit::Key("gdpr_title"), {.closeButton = false});
  kit::Icon(body, "picture", "Launch/privacy", 170);
  // The ids "service" and "privacy" are what OnPrivacyTextClick compares with, so they must change
  // together.
  auto& linkText =
      kit::Paragraph(body, Tr("gdpr_text", Link("service", "gdpr_terms"), Link("privacy", "gdpr_privacy")), 31);
  linkText.SetHitTarget(true);
  linkText.OnLinkClick.Add(this, OnPrivacyTextClick);
  kit::Button(body, "accept", kit::Green, kit::Key("gdpr_accept"), [this] { CloseUI(); }, {380, 104})
      .SetSound(SOUND_NAME::ButtonClose);
}

void GDPRpopView::OnPrivacyTextClick(const std::string& href) {
  if (href == "privacy") NativeCaller::OpenURL(GameSettingManager::Instance().PrivacyPolicyUrl());
  if (href == "service") NativeCaller::OpenURL(GameSettingManager::Instance().ServiceUrl());
}

void GDPRpopView::CloseUI() {
  // Listeners should go by the event itself, as the stored setting is written only after it.
  EventCenter::Send(LoadingEvent::AgreeGDPR);
  Prefs::SetInt(AgreeGdprLocalKey, 1);
  Sdk<IMediationSdk>().SetHasUserConsent(true);
  Close();
}
