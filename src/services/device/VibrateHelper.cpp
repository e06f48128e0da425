#include "services/device/VibrateHelper.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "save/DUser.h"
#include "services/sdk/DeviceSdks.h"

namespace {

using Preset = IHapticsSdk::Preset;

constexpr const char* kFireworkClip = "Assets/Art/haptic/firework";

void PlayPreset(Preset preset) {
  Logging::Debug("Vibration: PlayPreset {0}", NameOf(preset));
  Sdk<IHapticsSdk>().PlayPreset(preset);
}

/// Takes the place of the Selection preset where that would come too often and too strongly.
void PlayFaintTick() {
  constexpr float kAmplitude = 0.08f;
  constexpr float kFrequency = 0.01f;
  constexpr Seconds kDuration(0.01f);
  Logging::Debug("Vibration: PlayConstant amplitude={0} frequency={1} duration={2}", kAmplitude, kFrequency,
                 kDuration.count());
  Sdk<IHapticsSdk>().PlayConstant(kAmplitude, kFrequency, kDuration);
}

void Play(VibrationModule module) {
  auto& haptics = Sdk<IHapticsSdk>();
  if (haptics.IsPlaying()) haptics.Stop();
  switch (module) {
    case VibrationModule::GetCoin:
      return PlayPreset(Preset::Selection);
    case VibrationModule::TouchLetter:
      return PlayFaintTick();
    case VibrationModule::SpeltCombo:
      return PlayPreset(Preset::SoftImpact);
    case VibrationModule::SpeltWrong:
      return;
    case VibrationModule::FireworkUse:
      return haptics.PlayClip(kFireworkClip);
    case VibrationModule::ClickButton:
      return PlayPreset(Preset::LightImpact);
  }
}

}  // namespace

bool VibrateHelper::VibrateSwitch() {
  return Sdk<IHapticsSdk>().IsSupported() && QvConfigManager::Instance().VibrationSwitch() &&
         DUser::Instance().SettingVibration() == 1;
}

void VibrateHelper::PlayVibrationModule(VibrationModule module) {
  if (!VibrateSwitch() || !QvConfigManager::Instance().VibrationModuleOpen(module)) return;
  try {
    Play(module);
  } catch (const std::exception& failure) {
    Logging::Error("Vibration: Error => {}", failure.what());
  }
}
