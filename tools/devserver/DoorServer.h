#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

/// Looks at a request's body as it comes, and says whether it may still be one that its route takes.
class BodyScreen {
 public:
  virtual ~BodyScreen() = default;
  /// `body` is all of the body that has come; `looked` how much of it was looked at before.
  virtual bool MayBe(std::string_view body, size_t looked) = 0;
};

/// cpp-httplib's server with a door in front of its threads. A connection waits at the door, where it holds no thread,
/// until its whole request has come, chunked or not; one that has not come within `arrival`, or that is larger than
/// `largestRequest`, is closed. The door then hands it to the workers of its share, so that the requests of one share
/// never keep another's waiting. When too many connections wait, one that has waited `slowAfter` goes, the oldest of
/// them that has sent nothing, else part of a request head, else a whole head with its body still coming: so slow
/// bodies, however many, never keep a quick request out. Only when none has waited that long does the oldest still
/// sending its head go, and when every one has sent its head, a new connection is turned away. Each is judged by what
/// has come to it, read or not; one whose request has come whole goes on to its workers instead. The bodies that wait
/// at the door share a budget of memory.
class DoorServer : public httplib::Server {
 public:
  /// Where a request goes: the index of its share of workers, and what looks at its body as it comes, if anything.
  struct Sorting {
    size_t share = 0;
    std::unique_ptr<BodyScreen> screen;
  };
  using Sorter = std::function<Sorting(std::string_view method, std::string_view path)>;

  struct Limits {
    std::chrono::milliseconds arrival{10'000};
    /// A request that has not come whole in this time is slow, and makes room for a new connection; before it, a
    /// connection makes room only when none has waited as long.
    std::chrono::milliseconds slowAfter{1'000};
    size_t waitingPerClient = 768;
    size_t waitingInAll = 1024;
    /// The workers of each share.
    std::vector<size_t> shares{64};
    size_t largestRequest = 16 << 20;
    /// Of the bodies that the door holds, beyond the first 64 KiB of each, until the library has read them.
    size_t bodyBudget = 64 << 20;
    /// Sends every request to share 0 when empty.
    Sorter sort;
    /// Gets a line for each request that the door refuses, and one a second at most on the connections it closed,
    /// each after its kind: the line without its sizes.
    std::function<void(const std::string& kind, const std::string& line)> log;
  };

  explicit DoorServer(Limits limits);
  ~DoorServer() override;

  /// The connections waiting at the door now.
  size_t Waiting() const;

  /// A connection at the door, with what of its request has come.
  struct Connection;

 private:
  class Entrance;
  using Place = std::list<std::unique_ptr<Connection>>::iterator;

  /// Called by the library's accept loop, through the Entrance, for each new connection.
  bool process_and_close_socket(socket_t socket) override;
  void Open();
  void Close();
  void Watch();
  /// Whether a connection with this much of its request may still come in whole: false once it is refused.
  bool Read(Connection& connection);
  bool TakeHead(Connection& connection);
  bool TakeBody(Connection& connection, std::string_view bytes);
  /// Answers a request at the door itself, and logs why.
  void Refuse(Connection& connection, int status, std::string_view reason);
  void Serve(Connection& connection);
  /// The connection that goes to make room among `client`'s (or all, for an empty one); end() for none.
  Place Victim(const std::string& client);
  enum class Left { No, HeadCame, Yes };
  /// Reads what has come to a connection; it leaves the door once it has ended, been refused or come whole.
  Left Settle(Place connection);
  /// Hands a connection whose request has come whole to its workers.
  void Hand(Place connection);
  /// Takes a connection from the door; closes it unless the caller keeps it.
  std::unique_ptr<Connection> Drop(Place connection);
  /// Gives back room in the body budget; safe on any thread.
  void Release(size_t bytes);
  void CountClosed(const char* why);
  void LogClosed();

  Limits limits_;
  mutable std::mutex mutex_;
  bool open_ = false;
  int wake_ = -1;
  std::list<std::unique_ptr<Connection>> waiting_;
  std::map<std::string, size_t> waitingByClient_;
  std::atomic<size_t> bodyBytes_ = 0;
  std::vector<std::unique_ptr<httplib::ThreadPool>> workers_;
  std::map<std::string, size_t> closed_;
  std::chrono::steady_clock::time_point closedLogged_;
  std::thread door_;
};

}  // namespace devserver
