/*
 * Turns a moment of play into a call to the haptics SDK. A module must pass the device, remote and
 * player checks first; then whatever is still playing is stopped, and a switch picks a preset, a
 * clip or silence. The SDK calls that stop or play run inside Try, so a standard exception costs
 * one vibration and not the caller's flow.
 */
#include "services/device/VibrateHelper.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "save/DUser.h"

namespace {

using Preset = IHapticsSdk::Preset;

constexpr const char* kFireworkClip = "Assets/Art/haptic/firework";

// The faint tick that stands in for the Selection preset.
constexpr float kTickAmplitude = 0.08f;
constexpr float kTickFrequency = 0.01f;
constexpr Seconds kTickDuration(0.01f);

IHapticsSdk& Haptics() { return Sdk<IHapticsSdk>(); }

void Trace(std::string_view message, const auto&... args) {
  Logging::Debug("Vibration: {}", Logging::CreateMessage(message, args...));
}

void Try(const auto& play) {
  try {
    play();
  } catch (const std::exception& failure) {
    Logging::Error("Vibration: Error => {}", failure.what());
  }
}

// Asks the SDK once per run and keeps the answer, so a later change in support goes unnoticed
// until the next start.
bool IsEnabled() {
  static const bool enabled = [] {
    const bool supported = Haptics().IsSupported();
    Trace("vibrate helper init {0}", supported);
    return supported;
  }();
  return enabled;
}

}  // namespace

bool VibrateHelper::VibrateSwitch() {
  return IsEnabled() && QvConfigManager::Instance().VibrationSwitch() && DUser::Instance().SettingVibration() == 1;
}

void VibrateHelper::PlayVibrationModule(VibrationModule module) {
  if (!VibrateSwitch() || !QvConfigManager::Instance().VibrationModuleOpen(module)) return;
  // The stop has its own Try, so a failure here still lets the new pattern play. It also runs for
  // SpeltWrong, which cuts off the running pattern and starts nothing.
  Try([] {
    if (Haptics().IsPlaying()) Haptics().Stop();
  });
  switch (module) {
    case VibrationModule::GetCoin:
      return PlayPreset(Preset::Selection, /*redirect=*/false);
    case VibrationModule::TouchLetter:
      return PlayPreset(Preset::Selection, /*redirect=*/true);
    case VibrationModule::SpeltCombo:
      return PlayPreset(Preset::SoftImpact, /*redirect=*/true);
    case VibrationModule::SpeltWrong:
      return;
    case VibrationModule::FireworkUse:
      return PlayClip(kFireworkClip);
    case VibrationModule::ClickButton:
      return PlayPreset(Preset::LightImpact, /*redirect=*/true);
  }
}

void VibrateHelper::PlayPreset(Preset preset, bool redirect) {
  Trace("PlayPreset {0}", NameOf(preset));
  // The redirect touches Selection alone: TouchLetter becomes a 0.01-second tick at amplitude
  // 0.08, while SoftImpact and LightImpact play as they are even with redirect true.
  if (!redirect || preset != Preset::Selection) return Try([=] { Haptics().PlayPreset(preset); });
  Trace("PlayRedirectHaptic");
  PlayConstant(kTickAmplitude, kTickFrequency, kTickDuration);
}

void VibrateHelper::PlayEmphasis(float amplitude, float frequency) {
  Trace("PlayEmphasis amplitude={0} frequency={1}", amplitude, frequency);
  Try([=] { Haptics().PlayEmphasis(amplitude, frequency); });
}

void VibrateHelper::PlayConstant(float amplitude, float frequency, Seconds duration) {
  Trace("PlayConstant amplitude={0} frequency={1} duration={2}", amplitude, frequency, duration.count());
  Try([=] { Haptics().PlayConstant(amplitude, frequency, duration); });
}

void VibrateHelper::PlayClip(const std::string& assetPath) {
  Trace("PlayClip");
  Try([&] { Haptics().PlayClip(assetPath); });
}
