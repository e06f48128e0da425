/*
 * Carries risk records from the builders to their outlets. Each ad step becomes text, which goes
 * to a log file and to the upload thread's queue; clicks and returns then also go to the
 * invalid-traffic rules. The device record takes another way: it is posted directly, without the
 * queue.
 */
#include "ads/risk/RiskUploadCtrl.h"

#include "ads/ivt/IVTPreventionManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "services/analytics/FileWriteManager.h"
#include "services/analytics/Logger.h"
#include "services/device/PlayerInfo.h"

using namespace RiskControlADData;

namespace {

// Holds Unix seconds; 0 counts as no upload so far.
constexpr std::string_view kLastDeviceUploadKey = "RiskControlDeviceDataLastUploadTime";

// Bytes that are not valid UTF-8 are replaced; with the default handler, dump would throw on them.
std::string RecordText(const Json& record) { return record.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace

RiskUploadCtrl::RiskUploadCtrl() {
  // Lets the upload thread store what is still queued without starting further posts.
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, [this] { uploadThread_.OnApplicationQuit(); });
  EventCenter::AddListener(EventKeys::EventTryUploadDeviceInfo, this, &RiskUploadCtrl::TryUploadDevicesData);
}

void RiskUploadCtrl::UploadADSummary(const RiskUploadData& step) { UploadEvent(AdSummaryData(step)); }
void RiskUploadCtrl::UploadAdChange(const RiskUploadData& step) { UploadEvent(ADChanceData(step)); }
void RiskUploadCtrl::UploadAdImpression(const RiskUploadData& step) { UploadEvent(ADImpressionData(step)); }
void RiskUploadCtrl::UploadAdReward(const RiskUploadData& step) { UploadEvent(ADRewardData(step)); }

void RiskUploadCtrl::UploadAdClick(const RiskUploadData& step) {
  // Built before the rules see the click, so a prevention state that this click changes shows only
  // in later records.
  UploadEvent(ADClickData(step));
  IVTPreventionManager::Instance().ADClick(*step.AdInfo, AdConstant::AdFormat(step.Type), step.Duration);
}

void RiskUploadCtrl::UploadAdReturn(const RiskUploadData& step) {
  UploadEvent(ADReturnData(step));
  IVTPreventionManager::Instance().ADReturn(*step.AdInfo, step.Duration);
}

void RiskUploadCtrl::UploadEvent(const Json& record) {
  std::string text = RecordText(record);
  FileWriteManager::WriteLog(Analysis::FileWriteType::AdRiskData, text);
  // Moved last, because the log file needs the text first.
  uploadThread_.AddRisk(std::move(text));
}

void RiskUploadCtrl::TryUploadDevicesData() {
  const int lastUpload = Prefs::GetInt(kLastDeviceUploadKey);
  if (lastUpload != 0 && Dates::IsToday(lastUpload)) return;
  Http::Send(this, RiskControlDataUpload::Post("/vesk/device", RecordText(DeviceInfoData())),
             [](const HttpResponse& response) {
               if (RiskControlDataUpload::Succeeded(response)) return;
               Analysis::Logger::Log("risk_devides_upload_fail",
                                     {{"risk_devides_upload_fail_gaid", PlayerInfo::Instance().GetGAID()}});
             });
  // Set as soon as the request is sent, without waiting for the reply, so another event on the
  // same day posts nothing, even after a failure.
  Prefs::SetInt(kLastDeviceUploadKey, static_cast<int>(Clock::UnixSeconds()));
}
