/*
 * Turns ad callbacks into timed steps and passes each one at once to the upload control. Start
 * times are kept per ad type, for loads, impressions and rewards, while impression and click times
 * are kept per unique ad id, so a click can be matched to its own ad. A duration is the difference
 * between a step's fired time and a time stored by an earlier callback, so the callbacks have to
 * arrive in the order of the ad's life.
 */
#include "ads/risk/AdUploadHandler.h"

#include "platform/Text.h"
#include "services/analytics/Logger.h"

namespace {

constexpr int64_t kUnknownClickDuration = -1;

/// The mediation service gives no time for a failure, which has then just happened.
int64_t ReadFiredTime(const std::string& text) {
  if (text.empty()) return Clock::UnixMs();
  // Text that is no number is logged and read as 0.
  if (const auto time = Text::ParseLong(text)) return *time;
  Analysis::Logger::Log("protect_string_to_int_convert", {{"source", ""}, {"valueStr", text}});
  return 0;
}

/// How long before `time` the ad's step happened; nothing unless it was earlier.
std::optional<int64_t> TimeSince(const std::map<std::string, int64_t>& steps, const std::string& ad, int64_t time) {
  const auto step = steps.find(ad);
  // Equal times give nothing either. A step at 5000 and a time of 7500 give 2500.
  return step != steps.end() && step->second < time ? std::optional(time - step->second) : std::nullopt;
}

RiskUploadData StepOf(AdType type, const std::string& chanceName, const AdSuccessEventArgs& args) {
  // The record borrows the ad's information from args, so it must not outlive the callback.
  return {
      .AdInfo = args.AdInfo.get(), .Type = type, .ChanceName = chanceName, .FiredTime = ReadFiredTime(args.FiredTime)};
}

}  // namespace

// One start is kept per type: a new load overwrites it, and the next result is measured from the
// latest start.
void AdUploadHandler::OnAdWillLoad(AdType type) { times_[type].summaryStart = Clock::UnixMs(); }

void AdUploadHandler::OnAdLoaded(AdType type, const AdSuccessEventArgs& args) {
  UploadSummary(type, args.AdInfo.get(), args.FiredTime, "match");
}

void AdUploadHandler::OnAdFailedToLoaded(AdType type, const AdFailedToLoadEventArgs& args) {
  UploadSummary(type, nullptr, args.FiredTime, args.ErrorCode);
}

void AdUploadHandler::UploadSummary(AdType type, const IAdInfo* adInfo, const std::string& firedTime,
                                    const std::string& result) {
  const int64_t end = ReadFiredTime(firedTime);
  riskUploadControl_.UploadADSummary({.AdInfo = adInfo,
                                      .Type = type,
                                      .FiredTime = end,
                                      .Duration = end - times_[type].summaryStart,
                                      .Result = result});
}

void AdUploadHandler::OnAdChance(const std::string& chanceName, AdType type) {
  const int64_t now = Clock::UnixMs();
  // A rewarded ad's impression is timed from the chance, an interstitial's from the call to show
  // it in OnCallAdShow.
  if (type == AdType::Reward) times_[type].impressionStart = now;
  riskUploadControl_.UploadAdChange({.Type = type, .ChanceName = chanceName, .FiredTime = now, .StartTime = now});
}

void AdUploadHandler::OnCallAdShow(AdType type) {
  // For a banner the call to show also restarts the clock of the request summary.
  if (type == AdType::Banner) times_[type].summaryStart = Clock::UnixMs();
  if (type == AdType::Interstitial) times_[type].impressionStart = Clock::UnixMs();
}

void AdUploadHandler::OnAdOpened(AdType type, const std::string& chanceName, const AdSuccessEventArgs& args) {
  RiskUploadData step = StepOf(type, chanceName, args);
  // A banner's record keeps 0 as its start and end.
  if (type != AdType::Banner) {
    step.StartTime = times_[type].impressionStart;
    step.EndTime = step.FiredTime;
  }
  // Measured from the last click on the same ad: a click at 5000 and an opening at 8000 give 3000,
  // and no earlier click gives 0.
  step.Duration = TimeSince(clickTimes_, args.UniqueId, step.FiredTime).value_or(0);
  impressionTimes_[args.UniqueId] = step.FiredTime;
  if (type == AdType::Reward) times_[type].rewardStart = step.FiredTime;
  riskUploadControl_.UploadAdImpression(step);
}

void AdUploadHandler::OnAdClicked(AdType type, const std::string& chanceName, const AdSuccessEventArgs& args) {
  RiskUploadData step = StepOf(type, chanceName, args);
  // Here 0 would read as an instant click, so a click without an earlier impression carries -1
  // instead. The value also reaches the invalid-traffic rules.
  step.Duration = TimeSince(impressionTimes_, args.UniqueId, step.FiredTime).value_or(kUnknownClickDuration);
  clickTimes_[args.UniqueId] = step.FiredTime;
  riskUploadControl_.UploadAdClick(step);
}

void AdUploadHandler::OnAdReturn(const std::string& chanceName, const IAdInfo& adInfo, AdType type,
                                 const std::string& timeList) {
  const auto lists = Text::Split(timeList, '_');
  if (lists.size() != 2) return;
  // The text holds return times, an underscore, then leave times. "9000,20000_4000,12000" makes
  // two trips, of 5000 and 8000 ms. Surplus times in the longer list are ignored.
  const auto returns = Text::Split(lists[0], ','), leaves = Text::Split(lists[1], ',');
  for (size_t trip = 0; trip < std::min(returns.size(), leaves.size()); ++trip) {
    const auto returned = Text::ParseLong(returns[trip]), left = Text::ParseLong(leaves[trip]);
    // Ends the whole list at the first unreadable pair; trips before it have already been
    // uploaded.
    if (!returned || !left) return;
    riskUploadControl_.UploadAdReturn({.AdInfo = &adInfo,
                                       .Type = type,
                                       .ChanceName = chanceName,
                                       .FiredTime = *returned,
                                       .Duration = *returned - *left});
  }
}

void AdUploadHandler::OnAdClosed(AdType type, const AdSuccessEventArgs& args, const std::string& chanceName,
                                 bool finished) {
  if (type == AdType::Reward) {
    RiskUploadData step = StepOf(type, chanceName, args);
    // Counted from the opening: opened at 1000 and closed at 31000 gives 30000.
    step.Duration = step.FiredTime - times_[type].rewardStart;
    step.Finish = finished;
    riskUploadControl_.UploadAdReward(step);
  }
  // Otherwise a later opening with this id would be measured from a click before the close.
  clickTimes_.erase(args.UniqueId);
}
