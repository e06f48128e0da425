#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace devserver {

/// cpp-httplib's server with a door in front of its threads. A connection waits at the door, where it holds no thread,
/// until its request has come: the head, and the start of the body. One that has not come within `arrival` is closed,
/// and so is a client's oldest waiting connection when it has more waiting than `waitingPerClient`, so that slow
/// clients hold up nobody and a client can always get in. The rest of a long body must also come by then.
class DoorServer : public httplib::Server {
 public:
  struct Limits {
    std::chrono::milliseconds arrival{10'000};
    size_t waitingPerClient = 128;
    size_t waitingInAll = 512;
    size_t threads = 64;
  };

  explicit DoorServer(Limits limits);
  ~DoorServer() override;

  /// The connections waiting at the door now.
  size_t Waiting() const;

  /// A connection at the door, with what of its request has come.
  struct Connection;

 private:
  class Entrance;

  /// Called by the library's accept loop, through the Entrance, for each new connection.
  bool process_and_close_socket(socket_t socket) override;
  void Open();
  void Close();
  void Watch();
  /// False once the connection is closed or handed on.
  bool Read(Connection& connection);
  void Serve(Connection& connection);
  /// Takes a connection from the door; closes it unless the caller keeps it.
  std::unique_ptr<Connection> Drop(std::list<std::unique_ptr<Connection>>::iterator connection);

  Limits limits_;
  mutable std::mutex mutex_;
  bool open_ = false;
  int wake_ = -1;
  std::list<std::unique_ptr<Connection>> waiting_;
  std::map<std::string, size_t> waitingByClient_;
  std::unique_ptr<httplib::ThreadPool> workers_;
  std::thread door_;
};

}  // namespace devserver
