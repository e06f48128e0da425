#pragma once

#include "platform/Random.h"
#include "playtest/Driver.h"

class LetterContainerBase;

namespace playtest {

/// The wheel of the level on the screen; null unless there is one.
const LetterContainerBase* Wheel();
/// Whether the panel of that class name is open and visible.
bool IsShown(std::string_view panel);
/// The visible panels, from the bottom up.
std::vector<std::string> ShownPanels();

/// Someone who knows how the game is played, and does it all through the screen.
class Player {
 public:
  Player(Driver& driver, uint64_t seed) : driver_(driver), random_(seed) {}

  /// Answers the launch screen's questions until it has gone.
  void PassLaunchScreen();
  /// From the launch to the home page, answering first-launch questions.
  void Begin();
  /// Wins `count` levels, dealing with whatever pops up, and stops at the next level's start (or wherever the game
  /// ends).
  void Play(int count);
  void GoHome();
  /// Leaves a level by its way back, doing on the way what a guide or a level's pop-up asks, and stops as the level
  /// goes: what the home page then shows is left to the script.
  void Leave();
  /// Traces a word, or one of the level's that `WordFor` names.
  void Trace(const std::string& word);
  /// Traces that many of the level's missing words, whatever the language.
  void Solve(int words);
  /// Traces without lifting the finger.
  void Hold(const std::string& word);
  /// What a script means by a word: the word itself, or, whatever the language, one of the level's: "answer" (the
  /// next missing answer), "part" (it without its last letter), "butterfly" (a missing answer through a butterfly's
  /// letter), "bonus" (a word of the language that the grid lacks) or "wrong" (letters that make no word).
  std::string WordFor(const std::string& word) const;
  /// Random taps, drags, traces and back keys; it never quits the game. Fails at a negative count.
  void Monkey(int inputs);
  /// Waits until there is a guide or a pop-up to deal with, and does so once.
  void Follow();
  /// The level, the items, the panels, the wheel and the words, as one line of JSON.
  std::string State() const;

 private:
  /// Runs `act` every few frames until `done` holds.
  void Persist(std::string_view goal, const std::function<bool()>& done, const Action& act);
  bool TapFirstOf(std::span<const std::string_view> names);
  /// Does what a guide asks, or takes the first of `ways` from a pop-up (the ways on unless given); false when there
  /// was nothing to do.
  bool DealWithPopUp();
  bool DealWithPopUp(std::span<const std::string_view> ways);
  bool IsAtHome() const;
  bool CanTrace() const;
  std::vector<std::string> WheelLetters() const;

  Driver& driver_;
  RandomSource random_;
};

}  // namespace playtest
