#include "engine/draw/DecodedAhead.h"

#include <future>
#include <map>
#include <mutex>

#include "platform/MessageLoop.h"

namespace engine {
namespace {

/// Workers that decode at once; a picture takes one.
constexpr int kWorkers = 4;

struct Store {
  std::mutex mutex;
  std::map<std::filesystem::path, std::future<Pixels>> pending;
  int next = 0;

  platform::MessageLoop& Worker() {
    static auto& workers = *new std::array<platform::MessageLoop, kWorkers>{
        platform::MessageLoop("pictures 1"), platform::MessageLoop("pictures 2"), platform::MessageLoop("pictures 3"),
        platform::MessageLoop("pictures 4")};
    return workers[static_cast<size_t>(next++ % kWorkers)];
  }

  static Store& Instance() {
    static auto& store = *new Store;
    return store;
  }
};

}  // namespace

void DecodedAhead::Start(const std::vector<std::filesystem::path>& files, Decoder decode) {
  Store& store = Store::Instance();
  const std::scoped_lock lock(store.mutex);
  for (const auto& file : files) {
    if (store.pending.contains(file)) continue;
    auto done = std::make_shared<std::promise<Pixels>>();
    store.pending.emplace(file, done->get_future());
    store.Worker().Post([done, file, decode] { done->set_value(decode(file)); });
  }
}

std::optional<Pixels> DecodedAhead::Take(const std::filesystem::path& file) {
  Store& store = Store::Instance();
  std::future<Pixels> pixels;
  {
    const std::scoped_lock lock(store.mutex);
    const auto found = store.pending.find(file);
    if (found == store.pending.end()) return std::nullopt;
    pixels = std::move(found->second);
    store.pending.erase(found);
  }
  try {
    return pixels.get();
  } catch (const std::future_error&) {
    return std::nullopt;  // The workers were stopped first.
  }
}

}  // namespace engine
