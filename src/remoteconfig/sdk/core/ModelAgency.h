#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "remoteconfig/sdk/base/Model.h"
#include "remoteconfig/sdk/base/ThreadSwitcher.h"

namespace remoteconfig {

/// Keeps all records of a store in memory, so that any thread reads them without a query, and writes changes behind on
/// the DB thread. The stores hold about a record a topic; loading them whole leaves no lookup to race with an update.
template <class D>
class ModelAgency {
 public:
  /// A record is never changed in place, so a reader keeps what it got.
  using Pointer = std::shared_ptr<const D>;

  explicit ModelAgency(Model<D>& model) : model_(model) { PutCache(model.All()); }

  Pointer Get(std::string_view key) const {
    std::scoped_lock lock(mutex_);
    const auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : found->second;
  }

  /// The records of those keys that have one.
  std::vector<D> Get(const Names& keys) const {
    std::vector<D> records;
    for (const std::string& key : keys) {
      if (const Pointer record = Get(key)) records.push_back(*record);
    }
    return records;
  }

  std::vector<Pointer> All() const {
    std::scoped_lock lock(mutex_);
    std::vector<Pointer> records;
    for (const auto& [key, record] : cache_) records.push_back(record);
    return records;
  }

  void Replace(std::vector<D> records) {
    if (records.empty()) return;
    PutCache(records);
    ThreadSwitcher::RunOnDBThread([&model = model_, records = std::move(records)] { model.Replace(records); });
  }

  void Delete(Names keys) {
    {
      std::scoped_lock lock(mutex_);
      std::erase_if(keys, [this](const std::string& key) { return cache_.erase(key) == 0; });
    }
    if (keys.empty()) return;
    ThreadSwitcher::RunOnDBThread([&model = model_, keys = std::move(keys)] { model.Delete(keys); });
  }

 private:
  void PutCache(const std::vector<D>& records) {
    std::scoped_lock lock(mutex_);
    for (const D& record : records) {
      if (!record.Key().empty()) cache_[record.Key()] = std::make_shared<const D>(record);
    }
  }

  Model<D>& model_;
  mutable std::mutex mutex_;
  std::map<std::string, Pointer, std::less<>> cache_;
};

}  // namespace remoteconfig
