#include "devserver/DoorServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

/// What the door reads of a request before a thread takes it: its head, and that much of the body.
constexpr size_t kLargestHead = 16 << 10;
constexpr size_t kPrefetched = 64 << 10;
constexpr int kWriteTimeoutMs = 5000;

using NameOf = int (*)(int, sockaddr*, socklen_t*);

/// The address and port of one end of a connection: `getpeername` or `getsockname`.
std::pair<std::string, int> Address(int socket, NameOf name) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (name(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {"", 0};
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET6) {
    const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof text);
    return {text, ntohs(ip6.sin6_port)};
  }
  const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
  inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof text);
  return {text, ntohs(ip4.sin_port)};
}

/// The value of a header in a request's head, by name in any case; nothing when absent.
std::optional<std::string> HeaderOf(std::string_view head, std::string_view name) {
  size_t line = head.find("\r\n");
  while (line != std::string_view::npos && line + 2 < head.size()) {
    const size_t start = line + 2, end = head.find("\r\n", start);
    const std::string_view field = head.substr(start, end - start);
    const size_t colon = field.find(':');
    if (colon == name.size() && std::ranges::equal(field.substr(0, colon), name, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      std::string value(field.substr(colon + 1));
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t") + 1);
      return value;
    }
    line = end;
  }
  return std::nullopt;
}

}  // namespace

struct DoorServer::Connection {
  int socket = -1;
  std::string client;
  Clock::time_point deadline;
  std::string bytes;
  /// Where the head ends, once it has come.
  size_t headEnd = 0;
  size_t wanted = 0;

  ~Connection() {
    if (socket >= 0) {
      shutdown(socket, SHUT_RDWR);
      close(socket);
    }
  }
};

/// The connection as the library reads and writes it: first what the door read, then the socket, until the deadline.
class ArrivedStream : public httplib::Stream {
 public:
  explicit ArrivedStream(DoorServer::Connection& connection) : connection_(connection) {}

  bool is_readable() const override { return read_ < connection_.bytes.size() || Wait(POLLIN, Remaining()); }
  bool is_writable() const override { return Wait(POLLOUT, kWriteTimeoutMs); }

  ssize_t read(char* data, size_t size) override {
    if (read_ < connection_.bytes.size()) {
      const size_t count = std::min(size, connection_.bytes.size() - read_);
      std::copy_n(connection_.bytes.data() + read_, count, data);
      read_ += count;
      return static_cast<ssize_t>(count);
    }
    if (!Wait(POLLIN, Remaining())) return -1;
    return recv(connection_.socket, data, size, MSG_DONTWAIT);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    return send(connection_.socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    std::tie(ip, port) = Address(connection_.socket, getpeername);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    std::tie(ip, port) = Address(connection_.socket, getsockname);
  }
  socket_t socket() const override { return connection_.socket; }

 private:
  int Remaining() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(connection_.deadline - Clock::now());
    return static_cast<int>(std::max<int64_t>(left.count(), 0));
  }

  bool Wait(short event, int milliseconds) const {
    pollfd watched{.fd = connection_.socket, .events = event, .revents = 0};
    return poll(&watched, 1, milliseconds) > 0 && (watched.revents & (event | POLLHUP)) != 0;
  }

  DoorServer::Connection& connection_;
  size_t read_ = 0;
};

/// Runs the accept loop's task at once, which hands the connection to the door.
class DoorServer::Entrance : public httplib::TaskQueue {
 public:
  explicit Entrance(DoorServer& server) : server_(server) { server_.Open(); }
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override { server_.Close(); }

 private:
  DoorServer& server_;
};

DoorServer::DoorServer(Limits limits) : limits_(limits) {
  new_task_queue = [this] { return new Entrance(*this); };
}

DoorServer::~DoorServer() { Close(); }

size_t DoorServer::Waiting() const {
  const std::lock_guard lock(mutex_);
  return waiting_.size();
}

void DoorServer::Open() {
  const std::lock_guard lock(mutex_);
  // The library's backlog of 5 would have a burst of connections wait seconds to be accepted.
  ::listen(svr_sock_, SOMAXCONN);
  open_ = true;
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  workers_ = std::make_unique<httplib::ThreadPool>(limits_.threads);
  door_ = std::thread([this] { Watch(); });
}

void DoorServer::Close() {
  {
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
  }
  door_.join();
  workers_->shutdown();
  const std::lock_guard lock(mutex_);
  waiting_.clear();
  waitingByClient_.clear();
  close(wake_);
}

bool DoorServer::process_and_close_socket(socket_t socket) {
  auto connection = std::make_unique<Connection>();
  connection->socket = socket;
  connection->client = Address(socket, getpeername).first;
  connection->deadline = Clock::now() + limits_.arrival;
  const std::lock_guard lock(mutex_);
  if (!open_) return false;
  // The oldest waiting connections are the slowest: a quick client gets in past them.
  if (waitingByClient_[connection->client] >= limits_.waitingPerClient) {
    Drop(std::ranges::find(waiting_, connection->client, [](const auto& waiting) { return waiting->client; }));
  }
  if (waiting_.size() >= limits_.waitingInAll) Drop(waiting_.begin());
  ++waitingByClient_[connection->client];
  waiting_.push_back(std::move(connection));
  const uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
  return true;
}

std::unique_ptr<DoorServer::Connection> DoorServer::Drop(std::list<std::unique_ptr<Connection>>::iterator connection) {
  if (connection == waiting_.end()) return nullptr;
  if (--waitingByClient_[(*connection)->client] == 0) waitingByClient_.erase((*connection)->client);
  auto dropped = std::move(*connection);
  waiting_.erase(connection);
  return dropped;
}

void DoorServer::Watch() {
  std::vector<pollfd> watched;
  for (;;) {
    auto timeout = std::chrono::milliseconds(1000);
    {
      const std::lock_guard lock(mutex_);
      if (!open_) return;
      watched.assign(1, {.fd = wake_, .events = POLLIN, .revents = 0});
      const auto now = Clock::now();
      for (const auto& connection : waiting_) {
        watched.push_back({.fd = connection->socket, .events = POLLIN, .revents = 0});
        timeout = std::min(timeout, std::chrono::ceil<std::chrono::milliseconds>(connection->deadline - now));
      }
    }
    poll(watched.data(), watched.size(), static_cast<int>(std::max<int64_t>(timeout.count(), 0)));
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    uint64_t count = 0;
    (void)!::read(wake_, &count, sizeof count);
    std::map<int, short> events;
    for (const pollfd& socket : watched) events[socket.fd] = socket.revents;
    const auto now = Clock::now();
    for (auto connection = waiting_.begin(); connection != waiting_.end();) {
      const auto next = std::next(connection);
      const short revents = events.contains((*connection)->socket) ? events[(*connection)->socket] : 0;
      if (revents != 0 && !Read(**connection)) {
        Drop(connection);
      } else if ((*connection)->wanted != 0 && (*connection)->bytes.size() >= (*connection)->wanted) {
        std::shared_ptr<Connection> arrived = Drop(connection);
        workers_->enqueue([this, arrived] { Serve(*arrived); });
      } else if (now >= (*connection)->deadline) {
        Drop(connection);
      }
      connection = next;
    }
  }
}

bool DoorServer::Read(Connection& connection) {
  char buffer[16 << 10];
  const size_t room = (connection.wanted ? connection.wanted : kLargestHead) - connection.bytes.size();
  const ssize_t count = recv(connection.socket, buffer, std::min(room, sizeof buffer), MSG_DONTWAIT);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
  if (count < 0) return true;
  const size_t searchFrom = connection.bytes.size() < 3 ? 0 : connection.bytes.size() - 3;
  connection.bytes.append(buffer, count);
  if (connection.wanted != 0) return true;
  const size_t end = connection.bytes.find("\r\n\r\n", searchFrom);
  if (end == std::string::npos) return connection.bytes.size() < kLargestHead;
  connection.headEnd = end + 4;
  const std::string_view head(connection.bytes.data(), connection.headEnd);
  // A client that waits to be told to go on sends its body to the thread, as does one that sends it in chunks.
  const bool bodyLater = HeaderOf(head, "Expect") || HeaderOf(head, "Transfer-Encoding");
  const size_t length = std::strtoull(HeaderOf(head, "Content-Length").value_or("0").c_str(), nullptr, 10);
  connection.wanted = connection.headEnd + (bodyLater ? 0 : std::min(length, kPrefetched));
  return true;
}

void DoorServer::Serve(Connection& connection) {
  ArrivedStream stream(connection);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
}

}  // namespace devserver
