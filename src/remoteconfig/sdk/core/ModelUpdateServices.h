#pragma once

#include <functional>

#include "remoteconfig/sdk/base/SettingsService.h"
#include "remoteconfig/sdk/core/Config.h"
#include "remoteconfig/sdk/core/ModelAgency.h"
#include "remoteconfig/sdk/core/ServiceManager.h"

// The inner services through which the core reads and changes its stored records.
namespace remoteconfig {

/// The records of one model, kept by topic id: they go when their topic is archived, and a change of configuration
/// brings new ones in its member `Incoming`, if there is one.
template <class Kind, auto Incoming = nullptr>
class TopicModelUpdateService final : public InnerService, public ModelAgency<typename Kind::Record> {
 public:
  explicit TopicModelUpdateService(const ServiceManager& services)
      : InnerService(services), ModelAgency<typename Kind::Record>(Require<Kind>()) {}

  void OnConfigUpdate(const Config& config) override {
    this->Delete(config.toArchiveTopicIds);
    if constexpr (!std::is_null_pointer_v<decltype(Incoming)>) this->Replace(config.*Incoming);
  }
};

using TopicMetaModelUpdateService = TopicModelUpdateService<TopicMetaModel, &Config::topicMetas>;
using TopicEventMetaModelUpdateService = TopicModelUpdateService<TopicEventMetaModel, &Config::topicEventMetas>;
using CurrentCaseModelUpdateService = TopicModelUpdateService<CurrentCaseModel>;
using TopicUpdateInfoModelUpdateService = TopicModelUpdateService<TopicUpdateInfoModel>;

class AppEventMetaModelUpdateService final : public InnerService {
 public:
  using InnerService::InnerService;

  /// Null for an event that is unknown or never reported.
  std::shared_ptr<const AppEventMeta> GetAppEventMeta(std::string_view eventName) const;
  void OnConfigUpdate(const Config& config) override { metas_.Replace(config.appEventMetas); }

 private:
  ModelAgency<AppEventMeta> metas_{Require<AppEventMetaModel>()};
};

/// The application-wide settings, with their defaults.
class AppMetaModelUpdateService final : public InnerService {
 public:
  using InnerService::InnerService;

  TimeSpan CustomAudienceChangedGetInterval() const;
  TimeSpan ConnectivityChangedGetInterval() const;
  TimeSpan RtotPopupGetInterval() const;
  TimeSpan OneTimeGetInterval() const;
  TimeSpan ObjectsGetInterval() const;
  bool SupportMultiLanguages() const;

  void OnConfigUpdate(const Config& config) override;

 private:
  TimeSpan Interval(Setting<int> setting, int defaultSeconds) const;

  SettingsService& settings_ = Require<SettingsService>();
};

/// Decides which events are sampled: by the server's status, else by stored ratios, else all are.
class SampleStatusModelUpdateService final : public InnerService {
 public:
  using InnerService::InnerService;

  bool IsSampleEvent(std::string_view appEventName) const;
  bool IsSampleEvent(std::string_view topicId, std::string_view eventName) const;
  bool IsSampleEvent(const EventData& event) const;
  bool IsSampleEventDefault() const { return !status_ || status_->isSampleEventDefault; }

  void OnConfigUpdate(const Config& config) override;

 private:
  bool UsesRatios() const { return ratio_ && random_ && *random_ >= 0; }
  bool ByStatus(const EventSampleStatuses& statuses, std::string_view eventName) const;
  std::optional<bool> ByRatio(const std::vector<SampleRatio::EventSampleRatio>& ratios,
                              std::string_view eventName) const;
  bool IsMeetDefaultRatio() const { return !ratio_->defaultRatio || *random_ < *ratio_->defaultRatio; }

  SettingsService& settings_ = Require<SettingsService>();
  std::optional<SampleStatus> status_ = settings_.Get(settings::SampleStatus);
  std::optional<SampleRatio> ratio_ = settings_.Get(settings::EventSampleRatio);
  std::optional<double> random_ = settings_.Get(settings::SampleRandom);
};

/// A store of events with its two streams. Nothing is cached: each call goes to the store at once.
template <class NormalKind, class ObjectsKind>
class EventStoreService final : public InnerService {
 public:
  using InnerService::InnerService;
  using EventInsertListener = std::function<void(const EventData&)>;

  Model<EventData>& Of(Stream stream) const { return stream == Stream::Objects ? objects_ : normal_; }

  /// False when the event could not be written.
  bool InsertEvent(const EventData& event) {
    if (!Of(event.GetStream()).Replace({event})) return false;
    for (const auto& listener : insertListeners_) listener(event);
    return true;
  }

  void AddEventInsertListener(EventInsertListener listener) { insertListeners_.push_back(std::move(listener)); }

 private:
  Model<EventData>& normal_ = Require<NormalKind>();
  Model<EventData>& objects_ = Require<ObjectsKind>();
  std::vector<EventInsertListener> insertListeners_;
};

using EventModelUpdateService = EventStoreService<EventModel, ObjectsEventModel>;
using NewUserEventModelUpdateService = EventStoreService<NewUserEventModel, NewUserObjectsEventModel>;

}  // namespace remoteconfig
