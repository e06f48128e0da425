/*
 * Keeps one list of registrations for each event id and calls the living owners' listeners during
 * a send. Adding and removing build a new list and swap it in, while a send holds on to the list
 * that it found. Listeners may therefore add, remove or clear registrations in the middle of a
 * send, and the change counts from the next send on.
 */
#include "core/EventCenter.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/Logging.h"
#include "core/TypeName.h"

namespace {

struct Registration {
  OwnerRef owner;
  EventCenter::Listener listener;
};
using Registrations = std::vector<Registration>;

/// A list is replaced, never changed, so a running send keeps the one it started with.
std::map<EventId, std::shared_ptr<const Registrations>>& Events() {
  // Allocated once and never destroyed, so objects that remove their listeners during program exit
  // still find the map.
  static auto& events = *new std::map<EventId, std::shared_ptr<const Registrations>>;
  return events;
}

template <class Change>
void Edit(std::shared_ptr<const Registrations>& slot, Change change) {
  auto list = slot ? std::make_shared<Registrations>(*slot) : std::make_shared<Registrations>();
  // Registrations of dead owners are swept out here, whenever their list is edited; a send only
  // skips them.
  std::erase_if(*list, [](const Registration& entry) { return !entry.owner.IsAlive(); });
  change(*list);
  slot = std::move(list);
}

}  // namespace

void EventParam::ThrowWrongType(const std::type_info& wanted) const {
  throw std::invalid_argument(fmt::format("event parameter is {}, not {}", TypeName(value_.type()), TypeName(wanted)));
}

void EventCenter::Add(EventId key, OwnerRef owner, Listener listener) {
  Edit(Events()[key], [&](Registrations& list) { list.push_back({std::move(owner), std::move(listener)}); });
}

void EventCenter::RemoveListener(EventId key, const OwnerRef& owner) {
  const auto found = Events().find(key);
  if (found == Events().end()) return;
  Edit(found->second, [&](Registrations& list) {
    const auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& entry) { return entry.owner == owner; });
    // A reverse iterator's `base()` points one element further on, so it is advanced first to make
    // `erase` hit the entry that was found.
    if (last != list.rend()) list.erase(std::next(last).base());
  });
}

void EventCenter::RemoveListeners(const OwnerRef& owner) {
  const auto isOwned = [&](const Registration& entry) { return entry.owner == owner; };
  for (auto& [key, slot] : Events()) {
    // Checked first so that lists without this owner are not copied. `Edit` replaces the slot's
    // content but not the map's entries, which keeps the loop valid.
    if (std::ranges::any_of(*slot, isOwned)) Edit(slot, [&](Registrations& list) { std::erase_if(list, isOwned); });
  }
}

void EventCenter::RemoveAllListener(EventId key) { Events().erase(key); }

void EventCenter::Clear() { Events().clear(); }

void EventCenter::Send(EventId key, EventParam param1, EventParam param2, EventParam param3) {
  Send(EventObj{key, std::move(param1), std::move(param2), std::move(param3)});
}

void EventCenter::Send(const EventObj& event) {
  const auto found = Events().find(event.Key);
  if (found == Events().end()) return;
  // This copy of the pointer keeps the list alive even if a listener erases the event's entry from
  // the map.
  const auto snapshot = found->second;
  try {
    for (const auto& [owner, listener] : *snapshot) {
      // Asked just before each call, because an earlier listener may have destroyed this owner.
      if (owner.IsAlive()) listener(event);
    }
  } catch (const std::exception& failure) {
    Logging::Error(failure);
  }
}
