#include "platform/MessageLoop.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/MainThread.h"

namespace platform {
namespace {

constexpr size_t kLongestThreadName = 15;
/// Bounds the wait at exit for tasks that keep posting new ones.
constexpr std::chrono::seconds kDrainLimit(2);

}  // namespace

class MessageLoop::Worker {
 public:
  static std::shared_ptr<Worker> Create(std::string name, BackgroundWork::Kind kind) {
    auto worker = std::make_shared<Worker>();
    worker->name_ = std::move(name);
    worker->kind_ = kind;
    const std::lock_guard guard(TheRegistry().mutex);
    std::erase_if(TheRegistry().workers, [](const auto& other) { return other.expired(); });
    TheRegistry().workers.push_back(worker);
    return worker;
  }

  static std::vector<std::shared_ptr<Worker>> All() {
    std::vector<std::shared_ptr<Worker>> all;
    const std::lock_guard guard(TheRegistry().mutex);
    for (const auto& entry : TheRegistry().workers) {
      if (auto worker = entry.lock()) all.push_back(std::move(worker));
    }
    return all;
  }

  /// Makes every loop, also those created later, refuse posts.
  static void CloseAll() { TheRegistry().closed = true; }

  void Post(Task task, std::chrono::milliseconds delay, Tag tag) {
    const std::lock_guard guard(mutex_);
    if (stopping_ || TheRegistry().closed) return;
    queue_.emplace(Clock::Monotonic() + std::max(delay, delay.zero()), Message{std::move(task), tag});
    if (!thread_.joinable()) Start();
    Refresh();
  }

  void Remove(Tag tag) {
    const std::lock_guard guard(mutex_);
    std::erase_if(queue_, [&](const auto& entry) { return tag && entry.second.tag == tag; });
    Refresh();
  }

  void OnClockStepped() {
    const std::lock_guard guard(mutex_);
    if (HasDueTask()) Refresh();
  }

  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

  /// Moves each waiting task's due time by `shift`. The caller holds the lock.
  void ShiftLocked(std::chrono::microseconds shift) {
    decltype(queue_) moved;
    // In order, so that tasks due at one time keep their posting order.
    for (auto& [due, message] : queue_) moved.emplace(due + shift, std::move(message));
    queue_.swap(moved);
    Refresh();
  }

  bool IsCurrentThread() const { return current_ == this; }

  /// Says whether there was anything to wait for.
  bool WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    if (IsIdle() || IsCurrentThread()) return false;
    Refresh();
    changed_.wait(lock, [&] { return IsIdle(); });
    return true;
  }

  void Stop() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    queue_.erase(queue_.upper_bound(Clock::Monotonic()), queue_.end());
    Refresh();
    if (IsCurrentThread()) return;
    const std::jthread joinedOnReturn = std::move(thread_);
    lock.unlock();
  }

 private:
  struct Message {
    Task task;
    Tag tag;
  };

  struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<Worker>> workers;
    std::atomic<bool> closed = false;
  };

  static Registry& TheRegistry() {
    static auto& registry = *new Registry;
    return registry;
  }

  bool HasDueTask() const { return !queue_.empty() && queue_.begin()->first <= Clock::Monotonic(); }
  bool IsIdle() const { return !running_ && !HasDueTask(); }

  /// Follows every change of the queue or of `running_`.
  void Refresh() {
    if (IsIdle()) {
      busy_.reset();
    } else if (!busy_) {
      busy_.emplace(kind_);
    }
    changed_.notify_all();
  }

  void Start() {
    // For a program that ends without calling Shutdown itself.
    [[maybe_unused]] static const int registered = std::atexit(Shutdown);
    thread_ = std::jthread([this] { Run(); });
  }

  void Run() {
    current_ = this;
    if (!name_.empty()) pthread_setname_np(pthread_self(), name_.substr(0, kLongestThreadName).c_str());
    std::unique_lock lock(mutex_);
    while (!stopping_ || !queue_.empty()) {
      if (HasDueTask()) {
        RunFirstTask(lock);
      } else if (queue_.empty() || Clock::IsStepped()) {
        changed_.wait(lock);
      } else {
        changed_.wait_for(lock, queue_.begin()->first - Clock::Monotonic());
      }
    }
  }

  void RunFirstTask(std::unique_lock<std::mutex>& lock) {
    Task task = std::move(queue_.extract(queue_.begin()).mapped().task);
    running_ = true;
    Refresh();
    lock.unlock();
    Guarded("worker task", task);
    task = nullptr;
    lock.lock();
    running_ = false;
    Refresh();
  }

  static inline thread_local const Worker* current_ = nullptr;

  std::string name_;
  std::mutex mutex_;
  std::condition_variable changed_;
  /// By due time; a multimap keeps equal keys in the order they were added.
  std::multimap<std::chrono::microseconds, Message> queue_;
  bool running_ = false;
  bool stopping_ = false;
  std::optional<BackgroundWork> busy_;
  BackgroundWork::Kind kind_ = BackgroundWork::Kind::Local;
  std::jthread thread_;
};

MessageLoop::MessageLoop(std::string name, BackgroundWork::Kind kind)
    : worker_(Worker::Create(std::move(name), kind)) {}

MessageLoop::~MessageLoop() { worker_->Stop(); }

void MessageLoop::Post(Task task, std::chrono::milliseconds delay, Tag tag) {
  worker_->Post(std::move(task), delay, tag);
}

void MessageLoop::Remove(Tag tag) { worker_->Remove(tag); }

bool MessageLoop::IsCurrentThread() const { return worker_->IsCurrentThread(); }

void MessageLoop::RunUntilIdle() { worker_->WaitUntilIdle(); }

void MessageLoop::RunAllUntilIdle() {
  // One loop's task may post to another that was idle a moment ago.
  for (bool waited = true; waited;) {
    waited = false;
    for (const auto& worker : Worker::All()) waited |= worker->WaitUntilIdle();
  }
}

void MessageLoop::OnClockStepped() {
  for (const auto& worker : Worker::All()) worker->OnClockStepped();
}

void MessageLoop::StopClock(const std::function<std::chrono::microseconds()>& stop) {
  const auto workers = Worker::All();
  // Posting reads the clock under its loop's lock: with all of them held, no task is queued by one clock and then
  // moved as if by the other.
  std::vector<std::unique_lock<std::mutex>> locks;
  for (const auto& worker : workers) locks.push_back(worker->Lock());
  const std::chrono::microseconds shift = stop();
  for (const auto& worker : workers) worker->ShiftLocked(shift);
}

void MessageLoop::Shutdown() {
  Http::Shutdown();
  BackgroundWork::WaitUntilIdle(kDrainLimit);
  Worker::CloseAll();
  for (const auto& worker : Worker::All()) worker->Stop();
}

}  // namespace platform
