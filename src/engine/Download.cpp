/*
 * Fetches the files that the shipped catalogue lists into the download folder, where Assets finds
 * them by the same address. Start gathers the missing ones, then State::FetchNext requests them
 * one after another, each response starting the next request. A file is written only when its size
 * and SHA-256 match the catalogue. The first failure ends the whole download, and Finish reports
 * the outcome.
 */
#include "engine/Download.h"

#include <set>

#include "engine/Assets.h"
#include "engine/scene/Templates.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"

namespace engine {
namespace {

constexpr std::string_view kExtensions[] = {".bytes", ".png", ".jpg", ".wav"};

struct CatalogueEntry {
  std::string file;
  int64_t size = 0;
  std::string sha256;

  bool Matches(std::string_view bytes) const {
    // The size is compared first, so bytes of the wrong length are not hashed.
    return std::ssize(bytes) == size && Crypto::Hex(Crypto::Sha256(bytes)) == sha256;
  }
  std::optional<std::filesystem::path> CacheFile() const { return Paths::Inside(Assets::CacheDir(), file); }
};

using Catalogue = std::map<std::string, CatalogueEntry, std::less<>>;

Catalogue ReadCatalogue() {
  const Json json = ParseJson(Paths::ReadFile(Paths::AssetDir() / "catalogue.json").value_or("")).value_or(Json());
  Catalogue catalogue;
  for (const auto& [address, entry] : json.items()) {
    // The file name is the address plus its extension, as Assets::Find builds it: "Kit/coin" with
    // ".png" gives "Kit/coin.png".
    catalogue[address] = {address + JsonMember<std::string>(entry, "extension").value_or(".bytes"),
                          JsonMember<int64_t>(entry, "size").value_or(0),
                          JsonMember<std::string>(entry, "sha256").value_or("")};
  }
  return catalogue;
}

const CatalogueEntry* FindEntry(std::string_view address) {
  // Read once and neither changed nor deleted, so the entry pointers that a download holds stay
  // valid.
  static const auto& catalogue = *new Catalogue(ReadCatalogue());
  const auto found = catalogue.find(address);
  return found == catalogue.end() ? nullptr : &found->second;
}

bool Store(const CatalogueEntry& entry, const HttpResponse& response) {
  if (!response.Ok()) return false;
  if (!entry.Matches(response.body)) {
    Log::Warning("The download of {} does not match the catalogue", entry.file);
    return false;
  }
  const auto file = entry.CacheFile();
  return file && Paths::WriteFile(*file, response.body);
}

}  // namespace

struct Download::State : std::enable_shared_from_this<State> {
  OwnerRef owner;
  std::function<void(bool)> onDone;
  std::vector<const CatalogueEntry*> waiting;
  Progress progress;
  bool running = true;

  void Finish(bool succeeded) {
    running = false;
    // The callback is moved out before the call, so it runs at most once and what it captured is
    // released afterwards.
    if (const auto callback = std::exchange(onDone, {})) callback(succeeded);
  }

  void FetchNext() {
    if (waiting.empty()) return Finish(true);
    const CatalogueEntry* entry = waiting.back();
    waiting.pop_back();

    HttpRequest request;
    // The two parts are joined as they are, so the setting must bring its own closing slash.
    if (const auto server = AppSettings::GetString("assets.url"); !server.empty()) request.url = server + entry->file;
    request.timeout = std::chrono::milliseconds(AppSettings::GetInt("assets.timeout_ms", request.timeout.count()));
    // Anything longer than the catalogue's size is wrong, and is not worth holding.
    request.largestBody = static_cast<size_t>(entry->size);
    // The callbacks share the state, which therefore lives on when the caller drops its Download.
    const auto self = shared_from_this();
    const int64_t before = progress.downloadedBytes;
    const auto onProgress = [=](int64_t received, int64_t) {
      // Counted from the total before this file, not added up, as `received` covers the file so
      // far. With 300 bytes done and a file of 200, 50 received gives 350, and the cap holds it at
      // 500.
      self->progress.downloadedBytes = before + std::min(received, entry->size);
    };
    const auto onResponse = [=](const HttpResponse& response) {
      // Files stored before the failure remain, and a later Start skips them through IsPresent.
      if (!Store(*entry, response)) return self->Finish(false);
      self->progress.downloadedBytes = before + entry->size;
      self->FetchNext();
    };
    Http::Send(owner, std::move(request), onResponse, onProgress);
  }
};

bool Download::IsPresent(std::string_view address) {
  if (const CatalogueEntry* entry = FindEntry(address)) {
    const auto file = entry->CacheFile();
    const auto bytes = file ? Paths::ReadFile(*file) : std::nullopt;
    // The cached copy is read and hashed at each call, so a damaged or outdated one counts as
    // missing and is fetched again.
    return bytes && entry->Matches(*bytes);
  }
  const auto hasFile = [&](std::string_view extension) { return Assets::Find(address, extension).has_value(); };
  return Templates::Has(address) || std::ranges::any_of(kExtensions, hasFile);
}

Download Download::Start(OwnerRef owner, const std::vector<std::string>& addresses, std::function<void(bool)> onDone) {
  Download download;
  const auto state = download.state_ = std::make_shared<State>();
  state->owner = owner;
  state->onDone = std::move(onDone);

  bool allKnown = true;
  // The set drops duplicates, which would otherwise be fetched and counted in the total twice.
  for (const std::string& address : std::set(addresses.begin(), addresses.end())) {
    if (IsPresent(address)) continue;
    if (const CatalogueEntry* entry = FindEntry(address)) {
      state->waiting.push_back(entry);
      state->progress.totalBytes += entry->size;
    } else {
      // One unknown address makes the whole download fail before anything is requested.
      allKnown = false;
    }
  }
  // Posted even when nothing is missing, so that the caller can have its Download before `onDone`
  // runs.
  MainThread::Post(std::move(owner), [=] { allKnown ? state->FetchNext() : state->Finish(false); });
  return download;
}

bool Download::IsRunning() const { return state_ && state_->running && state_->owner.IsAlive(); }

// Falls back to zeros once the download has ended, so completion has to be taken from `onDone`,
// not from the byte counts.
Download::Progress Download::GetProgress() const { return IsRunning() ? state_->progress : Progress{}; }

}  // namespace engine
