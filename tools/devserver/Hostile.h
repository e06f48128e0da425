#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/Service.h"

namespace devserver {

/// The ways in which a service can lie to the game rather than merely fail. A service in one of these modes still
/// runs its handler where the mode needs a real answer to bend:
///
/// | mode | what the service does |
/// |---|---|
/// | `backup-out-of-range` | lists another install's backup, of values beyond play and items never backed up |
/// | `large-object` | answers every 200 with one object of a million members, just within a reply's largest size |
/// | `large-replies` | pads every 200 reply to just within a reply's largest size |
/// | `redirect-host`, `redirect-port`, `redirect-scheme` | sends every request, by 307, to another origin |
/// | `redirect-loop` | sends every request, by 307, back to where it was sent |
/// | `token-break` | hands out session tokens with a line break in them |
/// | `token-long` | hands out session tokens of 64 KiB |
/// | `lose-stored` | stores what a write sends, and answers what the game cannot read, as if the reply was lost |
/// | `read-404` | answers every read of the stored values with 404 |
/// | `read-as-write` | answers every read of the stored values as it answers a write |
///
/// A request that reaches the other host or port of a redirect is recorded in `hostile.jsonl`, with whether it carried
/// a session token and the size of its body: a game that keeps to the origin leaves that log empty.
class Hostile {
 public:
  explicit Hostile(std::filesystem::path dataDir);
  ~Hostile();

  static bool IsMode(const std::string& mode);
  static std::vector<std::string> Modes();

  /// Where the server listens, "http://127.0.0.1:PORT", as the redirects need it.
  void SetOrigin(std::string url);
  /// The reply of `mode` to `request`; `answer` runs the service's own handler.
  Reply Answer(const std::string& mode, const Request& request, const std::function<Reply()>& answer);

 private:
  struct Trap;
  Reply Redirect(const std::string& mode, const Request& request);
  void RecordFollowed(const Request& request, const std::string& where);

  std::filesystem::path dataDir_;
  /// Guards the origin and the trap, which the services' threads share.
  std::mutex mutex_;
  std::string origin_;
  std::unique_ptr<Trap> trap_;
};

}  // namespace devserver
