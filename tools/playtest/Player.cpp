/*
 * Plays the game through a Driver as a player would, with taps, drags and traced words, and ends
 * the script through Fail when a goal stays out of reach. Longer goals run through Persist, which
 * alternates a test of the game's state, one attempt to get nearer and a stretch of game time.
 * Each attempt picks its step from what is on the screen at that moment: a word to trace, a
 * guide's hand to obey or a named control to tap. A traced word passes from Trace to Hold, where
 * WordFor resolves it and the wheel gives the positions to press, and then the finger is released.
 * The level and the wheel are looked up afresh for each attempt, because frames run in between.
 */
#include "playtest/Player.h"

#include "config/tables/ItemTables.h"
#include "economy/bag/BagManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "level/screen/BasePlayGround.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "ui/guide/GuideParts.h"
#include "ui/loading/LoadingComponet.h"
#include "ui/panel/UIManager.h"

namespace playtest {
namespace {

/// The controls that lead on from a pop-up, the likeliest first.
constexpr auto kWaysOn =
    std::to_array<std::string_view>({"try_hint", "accept", "confirm", "claim", "collect", "open", "continue", "next",
                                     "ok", "later", "stay", "close", "store_cancel"});
constexpr auto kWaysIntoALevel = std::to_array<std::string_view>({"play", "tab_home"});
constexpr auto kWaysHome = std::to_array<std::string_view>({"home", "back"});
/// The ways on, with the cross before "confirm": on the way home, a "confirm" can lead round in a circle, as the
/// language page's does offline (it opens the network notice, whose cross leads back to it).
constexpr auto kWaysOnHomeward =
    std::to_array<std::string_view>({"try_hint", "accept", "claim", "collect", "open", "continue", "next", "ok",
                                     "later", "stay", "close", "confirm", "store_cancel"});

// Game time that Persist lets pass between two attempts, so that the game can answer a tap before
// the next one.
constexpr Seconds kThinkingTime = 0.2s;
constexpr int kFramesPerLetter = 4;
// Measured on Clock::Monotonic, not in game time as kThinkingTime is.
constexpr Seconds kGiveUpAfter = 90s;

int TopLevel() { return DPlayData::Instance().TopLevel(); }

// The first incomplete answer in the level's own order. Null means either that there is no level
// or that every answer is done, so callers test it before they use the word.
const WordDataBase* NextWord() {
  const IGameData* level = GameManager::Instance().CurGameData();
  if (!level) return nullptr;
  const auto word = std::ranges::find(level->GetWords(), false, &WordDataBase::IsComplete);
  return word == level->GetWords().end() ? nullptr : &*word;
}

/// Where a guide's hand points, if there is a button to tap there.
std::optional<Vec2> GuidedPoint() {
  // A hand whose point hits nothing, or something outside any Button, is passed over, and the
  // search goes on to the next hand.
  for (const Placement& entry : Driver::Visible()) {
    if (!dynamic_cast<const GuideHand*>(entry.node)) continue;
    Node* hit = Scene::HitTest(entry.toWorld.origin);
    if (hit && hit->GetInParents<Button>()) return entry.toWorld.origin;
  }
  return std::nullopt;
}

/// Fails for a count below zero, in the bag or on the screen.
void CheckCounts() {
  for (const DataItem* item : DataItem::GetList()) {
    if (BagManager::Instance().GetItemNum(item->id) < 0) Fail(fmt::format("item {} has a negative count", item->id));
  }
  for (const Placement& entry : Driver::Visible()) {
    const auto* label = dynamic_cast<const Label*>(entry.node);
    // Text that does not parse as a number counts as 0 and so passes; only a label that reads as a
    // number below zero fails.
    if (label && Text::ParseInt(label->GetText()).value_or(0) < 0) Fail(label->Path() + " shows " + label->GetText());
  }
}

}  // namespace

// Null when there is no current view, no playground or a hidden one.
const LetterContainerBase* Wheel() {
  IGameView* view = GameManager::Instance().CurGameView();
  const BasePlayGround* screen = view ? view->GetPlayGround() : nullptr;
  return screen && screen->IsVisible() ? &screen->LetterContainer() : nullptr;
}

// A name that PanelType::Find does not know gives false rather than a failure, so a misspelt panel
// looks like a closed one.
bool IsShown(std::string_view panel) {
  const PanelType* type = PanelType::Find(panel);
  return type && UI().IsPanelShow(type->Id);
}

std::vector<std::string> ShownPanels() {
  std::vector<std::string> names;
  for (const UIPanel* panel : UI().OpenPanels()) {
    if (panel->IsVisible()) names.push_back(panel->Type().Name);
  }
  return names;
}

// The goal is tested before the first attempt, so one that already holds costs no frames. The
// deadline is looked at only between attempts: a long `act` is not cut short, and a goal that it
// reaches late still counts.
void Player::Persist(std::string_view goal, const std::function<bool()>& done, const Action& act) {
  const auto end = Clock::Monotonic() + std::chrono::duration_cast<std::chrono::microseconds>(kGiveUpAfter);
  while (!done()) {
    if (Clock::Monotonic() > end) Fail(fmt::format("found no way to {}", goal));
    act();
    driver_.Wait(kThinkingTime);
  }
}

bool Player::TapFirstOf(std::span<const std::string_view> names) {
  Node* best = nullptr;
  size_t bestRank = names.size();
  for (const Placement& entry : Driver::Visible()) {
    auto& node = const_cast<Node&>(*entry.node);
    if (!node.IsHitTarget()) continue;
    const auto rank = static_cast<size_t>(std::ranges::find(names, node.Name()) - names.begin());
    // A lower rank is a better name, and an equal rank replaces the earlier find, so of two nodes
    // with the same name the one drawn later, on top, wins. With {"play", "tab_home"}, a
    // "tab_home" found first (rank 1) gives way to a "play" (rank 0), and a further "tab_home" is
    // then skipped.
    if (rank == names.size() || rank > bestRank || !Driver::CanReach(node)) continue;
    best = &node;
    bestRank = rank;
  }
  if (best) driver_.Tap(*best);
  return best != nullptr;
}

bool Player::DealWithPopUp() { return DealWithPopUp(kWaysOn); }

bool Player::DealWithPopUp(std::span<const std::string_view> ways) {
  // A guide's hand goes ahead of any named control. The result tells whether something was tapped,
  // which callers use to fall back on another step.
  if (const auto pointedAt = GuidedPoint()) {
    driver_.Tap(*pointedAt);
    return true;
  }
  return TapFirstOf(ways);
}

void Player::Follow() {
  // The tap happens inside the test itself, so the loop ends with the first one that finds a
  // target, and there is nothing left for the action to do.
  Persist(
      "follow a guide", [&] { return DealWithPopUp(); }, [] {});
}

bool Player::IsAtHome() const {
  // The whole list must match, so any other visible panel means not at home. The match also proves
  // that OpenPanels is not empty before back() is called.
  return ShownPanels() == std::vector<std::string>{"HomePage"} && UI().OpenPanels().back()->IsCanClickUI();
}

void Player::PassLaunchScreen() {
  Persist(
      "leave the launch screen", [] { return !LoadingComponet::Instance().IsLoading(); }, [&] { DealWithPopUp(); });
}

void Player::Begin() {
  PassLaunchScreen();
  Persist(
      "the home page", [] { return IsShown("HomePage"); }, [&] { DealWithPopUp(); });
  driver_.Settle();
  // A new player is first shown the decoration story's first place, which is closed to reach the home page.
  if (IsShown("DecorationNewAreaUI")) {
    Persist(
        "close the first place of the story", [] { return !IsShown("DecorationNewAreaUI"); },
        [&] { TapFirstOf(std::to_array<std::string_view>({"close"})); });
    driver_.Settle();
  }
}

void Player::GoHome() {
  // Twice: pop-ups queue up behind the home page's entrance.
  for (int pass = 0; pass < 2; ++pass) {
    Persist(
        "the home page", [&] { return IsAtHome(); },
        [&] {
          // The steps go from the plainest to the last resort: a way home, a pop-up's way on, a
          // word traced where no "back" can be tapped, then the device's back. When HomePage
          // stands alone but takes no clicks yet, nothing is pressed and Persist just waits.
          if (TapFirstOf(kWaysHome) || DealWithPopUp(kWaysOnHomeward)) return;
          if (CanTrace() && NextWord() && !Driver::FindTappable("back")) return Trace(NextWord()->WordStr());
          if (ShownPanels() != std::vector<std::string>{"HomePage"}) driver_.Back();
        });
    driver_.Settle();
  }
}

void Player::Leave() {
  static constexpr auto kWayBack = std::to_array<std::string_view>({"back"});
  Persist(
      "leave the level", [] { return !GameManager::Instance().GameStarted(); },
      [&] {
        if (TapFirstOf(kWayBack) || DealWithPopUp()) return;
        if (CanTrace() && NextWord()) Trace(NextWord()->WordStr());
      });
}

void Player::Play(int count) {
  // The top level is read again each round. From top level 7 with a count of 3 the goal is 10, so
  // the rounds win 7, 8 and 9.
  for (const int goal = TopLevel() + count; TopLevel() < goal;) {
    const int level = TopLevel();
    Persist(
        fmt::format("win level {}", level), [&] { return TopLevel() > level; },
        [&] {
          if (CanTrace() && NextWord()) return Trace(NextWord()->WordStr());
          if (!DealWithPopUp()) TapFirstOf(kWaysIntoALevel);
        });
  }
  // The win alone is not the end: the pop-ups after it are worked through until another word can
  // be traced or the home page is free.
  Persist(
      "go on after the level", [&] { return (CanTrace() && NextWord()) || IsAtHome(); }, [&] { DealWithPopUp(); });
}

bool Player::CanTrace() const {
  const LetterContainerBase* wheel = Wheel();
  if (!wheel || !wheel->SelectorEnable()) return false;
  // One letter whose position hits the wheel's background is enough. Something lying over all the
  // letters makes this false even though the wheel is enabled.
  return std::ranges::any_of(wheel->LetterSpelts(), [&](const Node* letter) {
    return Scene::HitTest(letter->WorldPosition()) == &wheel->RoundBg();
  });
}

std::vector<std::string> Player::WheelLetters() const {
  std::vector<std::string> letters;
  if (const LetterContainerBase* wheel = Wheel()) {
    for (const LetterSpeltBase* letter : wheel->LetterSpelts()) letters.push_back(letter->Letter());
  }
  return letters;
}

std::string Player::WordFor(const std::string& word) const {
  const IGameData* level = GameManager::Instance().CurGameData();
  const IGamePlay* play = GameManager::Instance().CurPlayManager();
  // Only text made wholly of a to z is read as a keyword. "CAT" comes back unchanged, as does
  // everything while no level is being played.
  if (!level || !play || std::ranges::any_of(word, [](char c) { return c < 'a' || c > 'z'; })) return word;
  if (word == "answer") {
    if (const WordDataBase* next = NextWord()) return next->WordStr();
    Fail("the level has no missing answer");
  }
  if (word == "longest") {
    const WordDataBase* longest = nullptr;
    for (const WordDataBase& answer : level->GetWords()) {
      // The strict comparison keeps the earlier of equals: missing answers of 4, 6 and 6 letters
      // give the second.
      if (!answer.IsComplete() && (!longest || answer.WordLen() > longest->WordLen())) longest = &answer;
    }
    if (longest) return longest->WordStr();
    Fail("the level has no missing answer");
  }
  if (word == "part") {
    const WordDataBase* next = NextWord();
    // Split into characters, not bytes, so that the last letter is removed whole: "CAT" becomes
    // "CA". A single letter is refused below, as nothing would be left to trace.
    std::vector<std::string> letters = next ? Text::Characters(next->WordStr()) : std::vector<std::string>();
    if (letters.size() < 2) Fail("the level has no missing answer");
    letters.pop_back();
    return Text::Join(letters, "");
  }
  if (word == "butterfly") {
    for (const WordDataBase& answer : level->GetWords()) {
      const auto onButterFly = [](const LetterDataBase* cell) {
        return cell->GetLetterState() == LetterState::IS_BUTTERFLY;
      };
      if (!answer.IsComplete() && std::ranges::any_of(answer.LetterDatas(), onButterFly)) return answer.WordStr();
    }
    Fail("no missing answer runs through a butterfly");
  }
  const auto wanted = word == "bonus"   ? SpeltCheckResult::ExtraWord
                      : word == "wrong" ? SpeltCheckResult::WrongWord
                                        : std::optional<SpeltCheckResult>();
  if (!wanted) Fail(word + " is neither a word in capitals nor answer, longest, part, butterfly, bonus or wrong");
  // The shortest first, each letter of the wheel at most once, in the wheel's order.
  const std::vector<std::string> letters = WheelLetters();
  std::vector<bool> used(letters.size());
  std::string found;
  // Tries every order of `left` more letters, depth first, and asks for a verdict only at full
  // length. `used` marks positions, not letters, so a letter that is on the wheel twice may be
  // used twice. From A, B, C at length 2 the order is AB, AC, BA, BC, CA, CB.
  const std::function<bool(const std::string&, size_t)> extend = [&](const std::string& spelt, size_t left) {
    if (left == 0) {
      if (play->CheckSpeltResult(spelt) != *wanted) return false;
      found = spelt;
      return true;
    }
    for (size_t i = 0; i < letters.size(); ++i) {
      if (used[i]) continue;
      used[i] = true;
      const bool done = extend(spelt + letters[i], left - 1);
      // Freed again before the next letter is tried, or later branches would find it taken.
      used[i] = false;
      if (done) return true;
    }
    return false;
  };
  // Starts at 1 at the least, so that the empty word is never tried.
  for (auto length = static_cast<size_t>(std::max(level->GetWordMinLength(), 1)); length <= letters.size(); ++length) {
    if (extend("", length)) return found;
  }
  Fail("the wheel spells no " + word + " word");
}

void Player::Hold(const std::string& name) {
  // The wait comes before WordFor, which needs the level and the wheel's letters. No frame runs
  // from here to the press, so the wheel found now is still there when its letters are placed.
  if (!driver_.WaitUntil([&] { return CanTrace(); })) Fail("there is no wheel to trace on");
  const std::string word = WordFor(name);
  std::vector<Vec2> points;
  for (const Node* letter : Wheel()->LettersOf(word)) points.push_back(letter->WorldPosition());
  if (points.empty()) Fail("the wheel cannot spell " + word);
  // The finger stays down afterwards; the caller has to end the stroke with Release.
  driver_.Press(points, kFramesPerLetter);
}

void Player::Trace(const std::string& word) {
  Hold(word);
  driver_.Release();
}

void Player::Solve(int words) {
  for (int i = 0; i < words; ++i) {
    Persist(
        "trace a word", [&] { return CanTrace() && NextWord(); }, [&] { DealWithPopUp(); });
    Trace(NextWord()->WordStr());
    // Without this return, a further round would wait in Persist for a missing answer that the
    // finished level no longer has.
    if (!NextWord()) return;
    driver_.Settle();
  }
}

void Player::Monkey(int inputs) {
  const auto anywhere = [&] {
    return Scene::Root().LocalRect().At({random_.Range(0.0f, 1.0f), random_.Range(0.0f, 1.0f)});
  };
  const auto anyControl = [&] {
    auto controls = Driver::Visible();
    std::erase_if(controls, [](const Placement& entry) { return !entry.node->IsHitTarget(); });
    if (controls.empty()) return anywhere();
    // Twice, keeping the higher: what lies on top is likelier to be reachable.
    const int count = static_cast<int>(controls.size());
    // With ten controls and even draws, the last drawn is picked in 19 of 100 cases and the first
    // in 1.
    return controls[std::max(random_.Range(0, count), random_.Range(0, count))].node->WorldRect().Center();
  };
  const auto anyLetters = [&] {
    std::string word;
    auto letters = WheelLetters();
    // Each letter drawn is taken out of the copy, so the word never needs a letter more often than
    // the wheel has it. It is called only after CanTrace, which is false for a wheel without
    // letters.
    for (int left = random_.Range(1, static_cast<int>(letters.size()) + 1); left > 0; --left) {
      const auto letter = letters.begin() + random_.Range(0, static_cast<int>(letters.size()));
      word += *letter;
      letters.erase(letter);
    }
    return word;
  };
  for (int i = 0; i < inputs; ++i) {
    const int roll = random_.Range(0, 100);
    // With "Quit" shown the input is the back key whatever the roll, so a random tap cannot pick a
    // control there.
    if (IsShown("Quit") || roll < 6) {
      driver_.Back();
    } else if (roll < 36 && CanTrace() && NextWord()) {
      // Rolls 6 to 25 trace a right answer and 26 to 35 random letters. When tracing is
      // impossible, the same rolls fall through: 6 to 21 to the pop-ups and 22 to 35 to a drag.
      Trace(roll < 26 ? NextWord()->WordStr() : anyLetters());
    } else if (roll < 22) {
      // Blind taps alone would leave it lost in the menus for most of its time.
      if (!DealWithPopUp()) TapFirstOf(kWaysIntoALevel);
    } else if (roll < 50) {
      driver_.Drag({anyControl(), anywhere(), anywhere()}, 2);
    } else {
      driver_.Tap(roll < 56 ? anywhere() : anyControl());
    }
    driver_.Wait(Seconds(random_.Range(0, 4) == 0 ? random_.Range(0.0f, 0.8f) : 0));
    // Checked after every input, so a failure points to the latest one.
    CheckCounts();
  }
}

std::string Player::State() const {
  Json state{{"top_level", TopLevel()},
             {"items", Json::object()},
             {"panels", ShownPanels()},
             {"letters", WheelLetters()},
             {"words", Json::array()}};
  for (const DataItem* item : DataItem::GetList()) {
    const int count = BagManager::Instance().GetItemNum(item->id);
    // Items at zero are left out, except coins, which are listed even then.
    if (count != 0 || item->id == ItemId::Coin) state["items"][std::to_string(item->id)] = count;
  }
  // Outside a level "words" stays an empty array, and the level's data is not touched.
  if (GameManager::Instance().GameStarted()) {
    for (const WordDataBase& word : GameManager::Instance().CurGameData()->GetWords()) {
      state["words"].push_back({{"word", word.WordStr()}, {"done", word.IsComplete()}});
    }
  }
  return JsonText(state);
}

}  // namespace playtest
