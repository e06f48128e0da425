#pragma once

#include <type_traits>

#include "remoteconfig/sdk/base/EventData.h"
#include "remoteconfig/sdk/base/Service.h"

namespace remoteconfig {

/// A store of records that the host provides. Called from several threads; a write answers whether all of it was done.
template <class D>
class Model : public Service {
 public:
  using Record = D;
  using Key = std::remove_cvref_t<decltype(std::declval<D>().Key())>;

  /// A record takes the place of the one with its key. An event is always added, under a new, higher count id.
  virtual bool Replace(const std::vector<D>& records) = 0;
  /// As Replace, but an event that carries a count id takes the place of that one.
  virtual bool Update(const std::vector<D>& records) = 0;
  virtual bool Delete(const std::vector<Key>& keys) = 0;
  virtual bool DeleteAll() = 0;

  // Events come in the order in which they were added.
  virtual std::vector<D> All() = 0;
  /// The records of those keys that have one.
  virtual std::vector<D> Get(const std::vector<Key>& keys) = 0;
  virtual std::vector<Key> Keys() = 0;
  virtual int Count() = 0;
};

class AppEventMetaModel : public Model<AppEventMeta> {};
class CurrentCaseModel : public Model<CurrentCase> {};
class TopicEventMetaModel : public Model<TopicEventMeta> {};
class TopicMetaModel : public Model<TopicMeta> {};
class TopicUpdateInfoModel : public Model<TopicUpdateInfo> {};

class DefaultTopicCaseModel : public Model<TopicCase> {};
/// What the local tests assigned.
class LocalLifeTimeTopicCaseModel : public Model<TopicCase> {};
class RemoteAvailableTopicCaseModel : public Model<TopicCase> {};
/// Served cases that wait for their resources.
class RemoteUnavailableTopicCaseModel : public Model<TopicCase> {};

/// Events that wait for upload.
class EventModel : public Model<EventData> {};
class ObjectsEventModel : public Model<EventData> {};
/// Events that are held until the user's first download.
class NewUserEventModel : public Model<EventData> {};
class NewUserObjectsEventModel : public Model<EventData> {};

}  // namespace remoteconfig
