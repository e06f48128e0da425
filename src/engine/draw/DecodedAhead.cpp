/*
 * Decodes pictures on four worker loops and hands each result to one caller. Start posts a task
 * per file and keeps its future in a map under one mutex; Take removes the entry and waits for the
 * pixels, while TakeIfDone gives up when they are not ready. Trim and Drop only remove entries, so
 * a decode already posted can still finish, its result then freed.
 */
#include "engine/draw/DecodedAhead.h"

#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include "platform/Clock.h"
#include "platform/MessageLoop.h"

namespace engine {
namespace {

/// Workers that decode at once; a picture takes one.
constexpr int kWorkers = 4;
struct Ahead {
  std::future<Pixels> pixels;
  std::chrono::microseconds started{};
  /// The bytes of the pixels once they are done.
  std::shared_ptr<std::atomic<int64_t>> bytes;
};

struct Store {
  std::mutex mutex;
  std::map<std::filesystem::path, Ahead> pending;
  // Changed only under the mutex, which Start holds when it calls Worker. Tasks go round in turn:
  // the fifth finds 4 here and gets loop 4 % 4 = 0.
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
    auto bytes = std::make_shared<std::atomic<int64_t>>(0);
    store.pending.emplace(file, Ahead{done->get_future(), platform::Clock::Monotonic(), bytes});
    store.Worker().Post([done, bytes, file, decode] {
      Pixels pixels = decode(file);
      *bytes = static_cast<int64_t>(pixels.rgba.size());
      // Moves the pixels away, so their size has to be read before this.
      done->set_value(std::move(pixels));
    });
  }
}

std::optional<Pixels> DecodedAhead::TakeIfDone(const std::filesystem::path& file) {
  Store& store = Store::Instance();
  {
    const std::scoped_lock lock(store.mutex);
    const auto found = store.pending.find(file);
    if (found == store.pending.end() ||
        found->second.pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return std::nullopt;
    }
  }
  // The lock is released by now, because Take locks the same non-recursive mutex. If another
  // thread takes the file in between, this gives nothing.
  return Take(file);
}

std::optional<Pixels> DecodedAhead::Take(const std::filesystem::path& file) {
  Store& store = Store::Instance();
  std::future<Pixels> pixels;
  {
    const std::scoped_lock lock(store.mutex);
    const auto now = platform::Clock::Monotonic();
    // The file asked for is spared, however old it is.
    std::erase_if(store.pending, [&](const auto& entry) {
      return entry.first != file && now - entry.second.started > DecodedAhead::kKeptFor;
    });
    const auto found = store.pending.find(file);
    if (found == store.pending.end()) return std::nullopt;
    pixels = std::move(found->second.pixels);
    store.pending.erase(found);
  }
  try {
    // Blocks until the decode is finished, outside the lock, so that other threads can start and
    // take files meanwhile.
    return pixels.get();
  } catch (const std::future_error&) {
    return std::nullopt;  // The workers were stopped first.
  }
}

void DecodedAhead::Trim() {
  Store& store = Store::Instance();
  const std::scoped_lock lock(store.mutex);
  const auto now = platform::Clock::Monotonic();
  std::erase_if(store.pending, [&](const auto& entry) { return now - entry.second.started > kKeptFor; });
}

void DecodedAhead::Drop(const std::filesystem::path& file) {
  Store& store = Store::Instance();
  const std::scoped_lock lock(store.mutex);
  store.pending.erase(file);
}

int64_t DecodedAhead::HeldBytes() {
  Store& store = Store::Instance();
  const std::scoped_lock lock(store.mutex);
  int64_t bytes = 0;
  // A file still being decoded counts as 0, and reading the atomic does not wait for it.
  for (const auto& [file, ahead] : store.pending) bytes += *ahead.bytes;
  return bytes;
}

}  // namespace engine
