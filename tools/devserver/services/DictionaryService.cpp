// The online dictionary, answered from the WordNet database (see wndb(5) for its files).

#include <fstream>
#include <iterator>
#include <sstream>

#include "devserver/Service.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

struct PartOfSpeech {
  std::string name, file;
  /// The regular endings, each with what replaces it in the base form.
  std::vector<std::pair<std::string, std::string>> endings;
};

const PartOfSpeech kPartsOfSpeech[] = {
    {"noun",
     "noun",
     {{"s", ""},
      {"ses", "s"},
      {"xes", "x"},
      {"zes", "z"},
      {"ches", "ch"},
      {"shes", "sh"},
      {"men", "man"},
      {"ies", "y"}}},
    {"verb", "verb", {{"s", ""}, {"ies", "y"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}}},
    {"adjective", "adj", {{"er", "e"}, {"est", "e"}, {"er", ""}, {"est", ""}}},
    {"adverb", "adv", {}},
};

struct Sense {
  std::string partOfSpeech, text;
  /// How many of the word's senses in this part of speech are in common use.
  int commonness = 0;
};

std::ifstream Open(const std::string& file) {
  return std::ifstream(std::filesystem::path(AppSettings::GetString("devserver.wordnet_dir")) / file);
}

/// The fields of the line that begins with `word`; none when there is no such line.
std::vector<std::string> FieldsOf(const std::string& file, const std::string& word) {
  const std::string start = word + ' ';
  std::ifstream lines = Open(file);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(start)) continue;
    std::istringstream fields(line);
    return {std::istream_iterator<std::string>(fields), {}};
  }
  return {};
}

/// Adds the senses of a base form, but not those in which it is a name or an abbreviation. False when there are none.
bool AddSenses(const PartOfSpeech& part, const std::string& lemma, const std::string& prefix,
               std::vector<Sense>& senses) {
  const auto index = FieldsOf("index." + part.file, lemma);
  if (index.empty()) return false;
  const auto offsets = index.end() - std::stoi(index.at(2));
  const size_t before = senses.size();
  std::ifstream data = Open("data." + part.file);
  for (auto offset = offsets; offset != index.end(); ++offset) {
    std::string line;
    std::getline(data.seekg(std::stoll(*offset)), line);
    const size_t bar = line.find(" | ");
    const std::string head = line.substr(0, bar), gloss = line.substr(bar + 3);
    if (!Text::Contains(head, ' ' + lemma + ' ') && !Text::Contains(head, ' ' + lemma + '(')) continue;
    // Examples follow the definition, in quotes.
    const std::string definition(Text::TrimEnd(gloss.substr(0, gloss.find('"')), ";: "));
    senses.push_back({part.name, " " + prefix + definition, std::stoi(offsets[-1])});
  }
  return senses.size() > before;
}

/// What the word may be an inflection of, the likeliest first.
std::vector<std::string> BaseForms(const PartOfSpeech& part, const std::string& word) {
  std::vector<std::string> forms = FieldsOf(part.file + ".exc", word);
  for (const auto& [ending, replacement] : part.endings) {
    if (word.size() > ending.size() + 1 && word.ends_with(ending) && !word.ends_with("ss"))
      forms.push_back(word.substr(0, word.size() - ending.size()) + replacement);
  }
  std::erase(forms, word);
  return forms;
}

std::vector<Sense> LookUp(const std::string& word) {
  std::vector<Sense> senses;
  for (const PartOfSpeech& part : kPartsOfSpeech) {
    AddSenses(part, word, "", senses);
    for (const std::string& base : BaseForms(part, word)) {
      if (AddSenses(part, base, "<xref>" + base + "</xref>: ", senses)) break;
    }
  }
  std::ranges::stable_sort(senses, std::greater(), &Sense::commonness);
  return senses;
}

Reply Define(Service& service, const Request& request) {
  if (!Crypto::SecureEquals(request.Param("api_key"), AppSettings::GetString("dictionary.key")))
    return {401, "wrong key"};
  if (!Open("index.noun")) return {503, "WordNet is not installed"};
  const std::string& word = request.captures[0];
  const size_t limit = std::stoul(request.Param("limit"));
  Json definitions = Json::array();
  for (const Sense& sense : LookUp(word)) {
    if (definitions.size() < limit) definitions.push_back({{"partOfSpeech", sense.partOfSpeech}, {"text", sense.text}});
  }
  if (definitions.empty()) return {404, "no such word"};
  service.Record({{"word", word}, {"definitions", definitions.size()}});
  return Reply::FromJson(definitions);
}

const Registration kRegistration("dictionary", [](Service& service) {
  service.Route("GET", R"(/v4/word\.json/([^/ ]+)/definitions)", std::bind_front(Define, std::ref(service)));
});

}  // namespace
}  // namespace devserver
