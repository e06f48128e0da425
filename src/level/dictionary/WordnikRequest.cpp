/*
 * Fetches a word's definitions from the online dictionary and turns the JSON reply into a list.
 * GetWordDefinitions builds the address and sends it; Read then checks the response and passes a
 * good body to Parse. Each failure on the way becomes an empty optional, which the callback gets
 * together with the status code.
 */
#include "level/dictionary/WordnikRequest.h"

#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "services/analytics/Logger.h"

namespace {

constexpr int kNotFound = 404;
constexpr std::string_view kQuery =
    "/definitions?limit=200&includeRelated=false&sourceDictionaries=wiktionary&useCanonical=false&includeTags=false"
    "&api_key=";

/// Nothing, and one logged line, when the body is no JSON array. Entries without a text are left out.
std::optional<std::vector<Definitions>> Parse(std::string_view body) {
  const auto json = ParseReply(body, "The dictionary's reply");
  if (!json) return std::nullopt;
  if (!json->is_array()) {
    Logging::Error("dictionary: the answer is no list of definitions but {}", json->type_name());
    return std::nullopt;
  }
  std::vector<Definitions> all;
  for (const Json& entry : *json) {
    const auto text = JsonMember<std::string>(entry, "text");
    if (!text) continue;
    // A missing part of speech becomes an empty string, while the xref marks are cut out and the
    // words between them kept: "see <xref>cat</xref>" becomes "see cat".
    all.push_back({JsonMember<std::string>(entry, "partOfSpeech").value_or(""),
                   Text::Replace(Text::Replace(*text, "<xref>", ""), "</xref>", "")});
  }
  return all;
}

/// Reports why, when it answers nothing.
std::optional<std::vector<Definitions>> Read(const HttpResponse& response) {
  // No answer at all is told apart from a bad status: it is logged, but sends no analytics event.
  if (!response.Answered()) {
    Logging::Error("dictionary: {}", response.errorMessage);
    return std::nullopt;
  }
  if (response.status != 200) {
    const std::string error = fmt::format("HTTP/1.1 {} {}", response.status, response.reason);
    Analysis::Logger::Log("dictionary_request_error", {{"wordnik _request_error", error}});
    // No dictionary has every word, so that answer is nobody's fault.
    if (response.status == kNotFound) {
      Logging::Debug("dictionary: the word has no entry");
    } else {
      Logging::Error("dictionary: {}", response.status);
    }
    return std::nullopt;
  }
  Logging::Debug("request result ~~~~");
  return Parse(response.body);
}

}  // namespace

void WordnikRequest::GetWordDefinitions(OwnerRef owner, const std::string& word, Callback callback) {
  std::string url = AppSettings::GetString("dictionary.url");
  if (!url.empty()) {
    url += Http::UrlEncode(word) + std::string(kQuery);
    // Logged before the key is appended, so the key does not appear in this line.
    Logging::Debug("{}", url);
    url += Http::UrlEncode(AppSettings::GetString("dictionary.key"));
  }
  Http::Send(std::move(owner), {.url = url}, [word, callback = std::move(callback)](const HttpResponse& response) {
    const auto definitions = Read(response);
    // On failure the second argument is the status instead of the word. A reply with status 200
    // whose body is no list therefore gives no definitions and "200".
    callback(definitions, definitions ? word : std::to_string(response.status));
  });
}
