#include "devserver/DoorServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLargestHead = 16 << 10;
/// Of each body, what the door reads whatever its budget.
constexpr size_t kPrefetched = 64 << 10;
constexpr size_t kLongestChunkLine = 1024;
/// For a worker to make its answer and send its first bytes, and then between two sends that move on: a large answer
/// to a busy reader keeps going while it moves, up to the longest time an answer may take.
constexpr auto kAnswerTime = std::chrono::seconds(10);
constexpr auto kLongestAnswer = std::chrono::seconds(60);
constexpr auto kClosedLogEvery = std::chrono::seconds(1);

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

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameInAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<size_t> Decimal(std::string_view text) {
  if (text.empty() || text.size() > 12 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoull(std::string(text));
}

std::optional<size_t> Hexadecimal(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  size_t value = 0;
  for (const char c : text) {
    const char lower = Lower(c);
    const int digit = lower >= '0' && lower <= '9' ? lower - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<size_t>(digit);
  }
  return value;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    default:
      return "Bad Request";
  }
}

}  // namespace

struct DoorServer::Connection {
  enum class Chunk { Size, Data, DataEnd, Trailer, Done };

  int socket = -1;
  std::string client;
  Clock::time_point came, deadline;
  bool received = false;
  /// Until the head has come, all that came; then the head as the library reads it, which names the body's length.
  std::string head;
  bool headCame = false;
  std::string method, path;
  bool chunked = false;
  bool saidLength = false;
  size_t length = 0;
  std::string body;
  /// Of a chunked body, what came of a chunk's line, and where the chunks stand.
  std::string raw;
  Chunk chunk = Chunk::Size;
  size_t chunkLeft = 0;
  size_t looked = 0;
  /// What this one holds of the door's body budget, which it gives back once the body is read or dropped.
  size_t budgeted = 0;
  DoorServer* door = nullptr;
  bool whole = false;
  Sorting sorting;

  ~Connection() {
    ReleaseBody();
    if (socket >= 0) {
      shutdown(socket, SHUT_RDWR);
      close(socket);
    }
  }

  void ReleaseBody() {
    std::string().swap(body);
    if (budgeted > 0) door->Release(std::exchange(budgeted, 0));
  }

  std::string What() const { return fmt::format("{} {}", method, path.substr(0, path.find('?'))); }
};

/// The connection as the library reads and writes it: first the request that the door read, then the socket, until
/// the deadline.
class ArrivedStream : public httplib::Stream {
 public:
  explicit ArrivedStream(DoorServer::Connection& connection)
      : connection_(connection),
        arrived_(connection.head.size() + connection.body.size()),
        latest_(Clock::now() + kLongestAnswer) {}

  bool is_readable() const override { return read_ < Arrived() || Wait(POLLIN); }
  bool is_writable() const override { return Wait(POLLOUT); }

  ssize_t read(char* data, size_t size) override {
    const auto& head = connection_.head;
    const auto& body = connection_.body;
    if (read_ < Arrived()) {
      const bool inHead = read_ < head.size();
      const std::string& from = inHead ? head : body;
      const size_t at = inHead ? read_ : read_ - head.size();
      const size_t count = std::min(size, from.size() - at);
      std::copy_n(from.data() + at, count, data);
      read_ += count;
      // The library keeps a copy of its own.
      if (read_ == arrived_) connection_.ReleaseBody();
      return static_cast<ssize_t>(count);
    }
    if (!Wait(POLLIN)) return -1;
    return recv(connection_.socket, data, size, MSG_DONTWAIT);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    const ssize_t sent = send(connection_.socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) connection_.deadline = std::min(Clock::now() + kAnswerTime, latest_);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    std::tie(ip, port) = Address(connection_.socket, getpeername);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    std::tie(ip, port) = Address(connection_.socket, getsockname);
  }
  socket_t socket() const override { return connection_.socket; }

 private:
  size_t Arrived() const { return arrived_; }

  bool Wait(short event) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(connection_.deadline - Clock::now());
    pollfd watched{.fd = connection_.socket, .events = event, .revents = 0};
    return poll(&watched, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) > 0 &&
           (watched.revents & (event | POLLHUP)) != 0;
  }

  DoorServer::Connection& connection_;
  const size_t arrived_;
  const Clock::time_point latest_;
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

DoorServer::DoorServer(Limits limits) : limits_(std::move(limits)) {
  if (limits_.shares.empty()) limits_.shares = {1};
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
  for (const size_t threads : limits_.shares) workers_.push_back(std::make_unique<httplib::ThreadPool>(threads));
  closedLogged_ = Clock::now();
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
  for (auto& share : workers_) share->shutdown();
  const std::lock_guard lock(mutex_);
  waiting_.clear();
  waitingByClient_.clear();
  close(wake_);
}

DoorServer::Place DoorServer::Victim(const std::string& client) {
  const auto mine = [&](const auto& waiting) { return client.empty() || waiting->client == client; };
  // What has come but is not read yet counts: the door reads a new connection a moment after it is let in.
  const auto sentNothing = [](Connection& waiting) {
    char byte = 0;
    if (!waiting.received && recv(waiting.socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) waiting.received = true;
    return !waiting.received;
  };
  // A client sends its request a moment after it connects, and more so on a busy machine: what a connection has sent
  // tells against it only once it has had time to send all. The connections wait in the order they came.
  const auto cameBy = Clock::now() - limits_.slowAfter;
  const auto tried = [&](const auto& waiting) { return mine(waiting) && waiting->came <= cameBy; };
  auto victim =
      std::ranges::find_if(waiting_, [&](const auto& waiting) { return tried(waiting) && sentNothing(*waiting); });
  if (victim == waiting_.end()) {
    victim = std::ranges::find_if(waiting_, [&](const auto& waiting) { return tried(waiting) && !waiting->headCame; });
  }
  if (victim == waiting_.end()) victim = std::ranges::find_if(waiting_, tried);
  // Else the oldest of those still sending a head, which has had the longest.
  if (victim == waiting_.end()) {
    victim = std::ranges::find_if(waiting_, [&](const auto& waiting) { return mine(waiting) && !waiting->headCame; });
  }
  return victim;
}

DoorServer::Left DoorServer::Settle(Place connection) {
  Connection& waiting = **connection;
  const bool headCame = waiting.headCame;
  if (!Read(waiting)) {
    Drop(connection);
    return Left::Yes;
  }
  if (waiting.whole) {
    Hand(connection);
    return Left::Yes;
  }
  return waiting.headCame != headCame ? Left::HeadCame : Left::No;
}

void DoorServer::Hand(Place connection) {
  std::shared_ptr<Connection> arrived = Drop(connection);
  workers_.at(std::min(arrived->sorting.share, workers_.size() - 1))->enqueue([this, arrived] { Serve(*arrived); });
}

bool DoorServer::process_and_close_socket(socket_t socket) {
  auto connection = std::make_unique<Connection>();
  connection->socket = socket;
  connection->client = Address(socket, getpeername).first;
  connection->came = Clock::now();
  connection->deadline = connection->came + limits_.arrival;
  connection->door = this;
  const std::lock_guard lock(mutex_);
  if (!open_) return false;
  // The oldest that have sent least are the slowest: a quick client gets in past them, and one whose request is on
  // its way is never dropped for another.
  for (const std::string& among : {connection->client, std::string()}) {
    const size_t waiting = among.empty() ? waiting_.size() : waitingByClient_[among];
    if (waiting < (among.empty() ? limits_.waitingInAll : limits_.waitingPerClient)) continue;
    // Judged by what has come to it, read or not: a request that has come whole goes on to the workers instead.
    for (;;) {
      const Place victim = Victim(among);
      if (victim == waiting_.end()) {
        CountClosed("were turned away, for those waiting had all sent their request heads a moment before");
        return false;
      }
      const Left left = Settle(victim);
      if (left == Left::Yes) break;
      if (left == Left::HeadCame) continue;
      CountClosed((*victim)->headCame   ? "made room, having sent their requests too slowly"
                  : (*victim)->received ? "made room, having sent part of a request head"
                                        : "made room, having sent nothing");
      Drop(victim);
      break;
    }
  }
  ++waitingByClient_[connection->client];
  waiting_.push_back(std::move(connection));
  const uint64_t one = 1;
  (void)!::write(wake_, &one, sizeof one);
  return true;
}

std::unique_ptr<DoorServer::Connection> DoorServer::Drop(Place connection) {
  if (connection == waiting_.end()) return nullptr;
  if (--waitingByClient_[(*connection)->client] == 0) waitingByClient_.erase((*connection)->client);
  auto dropped = std::move(*connection);
  waiting_.erase(connection);
  return dropped;
}

void DoorServer::Release(size_t bytes) {
  bodyBytes_ -= bytes;
  const uint64_t one = 1;
  // Bodies may have waited for the room.
  (void)!::write(wake_, &one, sizeof one);
}

void DoorServer::CountClosed(const char* why) { ++closed_[why]; }

void DoorServer::LogClosed() {
  const auto now = Clock::now();
  if (closed_.empty() || now - closedLogged_ < kClosedLogEvery || !limits_.log) return;
  std::vector<std::string> parts;
  for (const auto& [why, count] : closed_) parts.push_back(fmt::format("{} that {}", count, why));
  limits_.log("the door closed connections",
              fmt::format("the door closed connections in the last {} s: {}",
                          std::chrono::duration_cast<std::chrono::seconds>(now - closedLogged_).count(),
                          fmt::join(parts, "; ")));
  closed_.clear();
  closedLogged_ = now;
}

void DoorServer::Watch() {
  std::vector<pollfd> watched;
  std::vector<Connection*> read;
  for (;;) {
    auto timeout = std::chrono::milliseconds(1000);
    {
      const std::lock_guard lock(mutex_);
      if (!open_) return;
      watched.assign(1, {.fd = wake_, .events = POLLIN, .revents = 0});
      read.assign(1, nullptr);
      const auto now = Clock::now();
      for (const auto& connection : waiting_) {
        timeout = std::min(timeout, std::chrono::ceil<std::chrono::milliseconds>(connection->deadline - now));
        // A body past its first part waits, unread, for room in the budget.
        if (connection->headCame && connection->body.size() >= kPrefetched && bodyBytes_ >= limits_.bodyBudget) {
          continue;
        }
        watched.push_back({.fd = connection->socket, .events = POLLIN, .revents = 0});
        read.push_back(connection.get());
      }
    }
    poll(watched.data(), watched.size(), static_cast<int>(std::max<int64_t>(timeout.count(), 0)));
    const std::lock_guard lock(mutex_);
    if (!open_) return;
    uint64_t count = 0;
    (void)!::read(wake_, &count, sizeof count);
    std::map<Connection*, short> events;
    for (size_t i = 1; i < watched.size(); ++i) events[read[i]] = watched[i].revents;
    const auto now = Clock::now();
    for (auto connection = waiting_.begin(); connection != waiting_.end();) {
      const auto next = std::next(connection);
      const auto event = events.find(connection->get());
      if (event != events.end() && event->second != 0 && !Read(**connection)) {
        Drop(connection);
      } else if ((*connection)->whole) {
        Hand(connection);
      } else if (now >= (*connection)->deadline) {
        CountClosed((*connection)->received ? "did not send a whole request in time" : "sent nothing in time");
        Drop(connection);
      }
      connection = next;
    }
    LogClosed();
  }
}

bool DoorServer::Read(Connection& connection) {
  char buffer[16 << 10];
  size_t room = sizeof buffer;
  if (!connection.headCame) {
    room = std::min(room, kLargestHead - connection.head.size());
  } else if (connection.body.size() >= kPrefetched) {
    const size_t used = bodyBytes_;
    room = std::min(room, limits_.bodyBudget - std::min(used, limits_.bodyBudget));
  }
  if (!connection.chunked && connection.headCame) room = std::min(room, connection.length - connection.body.size());
  if (room == 0) return true;
  const ssize_t count = recv(connection.socket, buffer, room, MSG_DONTWAIT);
  if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    CountClosed(connection.received ? "ended before their requests had come whole" : "ended before sending anything");
    return false;
  }
  if (count < 0) return true;
  connection.received = true;
  const std::string_view bytes(buffer, static_cast<size_t>(count));
  if (connection.headCame) return TakeBody(connection, bytes);
  const size_t searchFrom = connection.head.size() < 3 ? 0 : connection.head.size() - 3;
  connection.head.append(bytes);
  const size_t end = connection.head.find("\r\n\r\n", searchFrom);
  if (end == std::string::npos) {
    if (connection.head.size() < kLargestHead) return true;
    Refuse(connection, 431, "its head is too large");
    return false;
  }
  const std::string rest = connection.head.substr(end + 4);
  connection.head.resize(end + 2);
  return TakeHead(connection) && TakeBody(connection, rest);
}

bool DoorServer::TakeHead(Connection& connection) {
  connection.headCame = true;
  const std::string all = std::move(connection.head);
  const size_t lineEnd = all.find("\r\n");
  const std::string_view requestLine = std::string_view(all).substr(0, lineEnd);
  const size_t space = requestLine.find(' ');
  connection.method = std::string(requestLine.substr(0, space));
  if (space != std::string_view::npos) {
    const std::string_view target = requestLine.substr(space + 1);
    connection.path = std::string(target.substr(0, target.find(' ')));
  }
  // The library reads a head that names the length of the body that is all there: the door speaks the rest.
  std::string head(requestLine);
  head += "\r\n";
  std::optional<std::string_view> length, coding;
  bool expects = false;
  for (size_t line = lineEnd + 2; line < all.size();) {
    const size_t end = all.find("\r\n", line);
    const std::string_view field = std::string_view(all).substr(line, end - line);
    line = end + 2;
    const size_t colon = field.find(':');
    const std::string_view name = field.substr(0, colon);
    const std::string_view value = colon == std::string_view::npos ? "" : Trimmed(field.substr(colon + 1));
    if (SameInAnyCase(name, "Content-Length")) {
      if (length && *length != value) return Refuse(connection, 400, "it names two lengths"), false;
      length = value;
    } else if (SameInAnyCase(name, "Transfer-Encoding")) {
      coding = value;
    } else if (SameInAnyCase(name, "Expect")) {
      expects = SameInAnyCase(value, "100-continue");
    } else {
      head.append(field).append("\r\n");
    }
  }
  if (coding && length) return Refuse(connection, 400, "it names both a length and chunks"), false;
  if (coding && !SameInAnyCase(*coding, "chunked")) return Refuse(connection, 501, "its coding is not chunked"), false;
  connection.chunked = coding.has_value();
  if (length) {
    const auto size = Decimal(*length);
    if (!size) return Refuse(connection, 400, "its length is no number"), false;
    connection.length = *size;
    connection.saidLength = true;
  }
  if (connection.length > limits_.largestRequest) {
    Refuse(connection, 413, fmt::format("its body of {} bytes is too large", connection.length));
    return false;
  }
  connection.head = std::move(head);
  connection.body.reserve(std::min(connection.length, kPrefetched));
  connection.sorting = limits_.sort ? limits_.sort(connection.method, connection.path) : Sorting{};
  if (expects && (connection.chunked || connection.length > 0)) {
    constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    (void)!send(connection.socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  return true;
}

bool DoorServer::TakeBody(Connection& connection, std::string_view bytes) {
  using Chunk = Connection::Chunk;
  if (!connection.chunked) {
    connection.body.append(bytes.substr(0, connection.length - connection.body.size()));
  } else {
    connection.raw.append(bytes);
    size_t at = 0;
    const std::string& raw = connection.raw;
    while (connection.chunk != Chunk::Done) {
      if (connection.chunk == Chunk::Data) {
        const size_t take = std::min(connection.chunkLeft, raw.size() - at);
        connection.body.append(raw, at, take);
        at += take;
        connection.chunkLeft -= take;
        if (connection.chunkLeft > 0) break;
        connection.chunk = Chunk::DataEnd;
      }
      if (connection.chunk == Chunk::DataEnd) {
        if (raw.size() - at < 2) break;
        if (raw.compare(at, 2, "\r\n") != 0) return Refuse(connection, 400, "its chunks are malformed"), false;
        at += 2;
        connection.chunk = Chunk::Size;
        continue;
      }
      const size_t end = raw.find("\r\n", at);
      if (end == std::string::npos) {
        if (raw.size() - at > kLongestChunkLine) return Refuse(connection, 400, "its chunks are malformed"), false;
        break;
      }
      const std::string_view line = std::string_view(raw).substr(at, end - at);
      at = end + 2;
      if (connection.chunk == Chunk::Trailer) {
        if (line.empty()) connection.chunk = Chunk::Done;
        continue;
      }
      const auto size = Hexadecimal(Trimmed(line.substr(0, line.find(';'))));
      if (!size) return Refuse(connection, 400, "its chunks are malformed"), false;
      if (connection.body.size() + *size > limits_.largestRequest) {
        Refuse(connection, 413, "its chunks are too large together");
        return false;
      }
      connection.chunkLeft = *size;
      connection.chunk = *size == 0 ? Chunk::Trailer : Chunk::Data;
    }
    connection.raw.erase(0, at);
  }
  if (connection.sorting.screen && connection.body.size() > connection.looked) {
    if (!connection.sorting.screen->MayBe(connection.body, connection.looked)) {
      Refuse(connection, 400, "the body does not decrypt");
      return false;
    }
    connection.looked = connection.body.size();
  }
  const size_t held = connection.body.size() > kPrefetched ? connection.body.size() - kPrefetched : 0;
  bodyBytes_ += held - connection.budgeted;
  connection.budgeted = held;
  if (held > 0 && connection.body.capacity() < connection.length) connection.body.reserve(connection.length);
  connection.whole = connection.chunked ? connection.chunk == Chunk::Done : connection.body.size() == connection.length;
  if (connection.whole) {
    if (connection.chunked || connection.saidLength) {
      connection.head += fmt::format("Content-Length: {}\r\n", connection.body.size());
    }
    connection.head += "\r\n";
    connection.raw = {};
  }
  return true;
}

void DoorServer::Refuse(Connection& connection, int status, std::string_view reason) {
  if (limits_.log) {
    const std::string what = connection.method.empty() ? "a request" : connection.What();
    limits_.log(fmt::format("refused {} at the door: {} {}", what, status, reason),
                fmt::format("refused {} at the door, with {} bytes of its body come: {} {}", what,
                            connection.body.size(), status, reason));
  }
  const std::string answer = fmt::format(
      "HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      status, ReasonPhrase(status), reason.size(), reason);
  (void)!send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void DoorServer::Serve(Connection& connection) {
  connection.deadline = Clock::now() + kAnswerTime;
  ArrivedStream stream(connection);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
}

}  // namespace devserver
