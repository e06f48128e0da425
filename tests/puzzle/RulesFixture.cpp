#include "puzzle/RulesFixture.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "platform/Json.h"
#include "puzzle/play/GamePlayHelp.h"
#include "puzzle/words/MWordLibrary.h"
#include "services/device/PlayerInfo.h"
#include "support/RealTables.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/notice/NoticeManager.h"

void RulesFixture::StartUp(const std::string& language) {
  PlayerInfo::Instance().Login();
  LoadRealTables(language);
  Record().Init();
  NoticeManager::Instance().Init();
  DFuncOpen::Init();
  Bag().Init();
  FootPrintDataManager::Instance().Init();
  GamePlayHelp::Init();
}

void RulesFixture::StartUpWithTestLevels() {
  Json level = Json::parse(R"({"letters": ["C", "A", "R", "T"], "grid": {"row": 5, "column": 4, "coordinates": [
      ["CART", "0", "0", "H"], ["CAT", "0", "0", "V"], ["TAR", "0", "3", "h"], ["ACT", "4", "0", "H"]]}})");
  Json levels;
  for (int id = 1; id <= 20; ++id) {
    level["id"] = id;
    levels.push_back(level);
  }
  AddRows("crossdata_en", levels.dump());
  MWordLibrary::Instance().Add("en", R"({"allwords": ["at", "cat", "rat"]})");
  StartUp();
}

void RulesFixture::Enter() {
  if (Game().GameStarted()) Game().OnGameLeave();
  ASSERT_TRUE(Game().OnGameStart(GamePlayType::Normal));
}

SpeltCheckResult RulesFixture::Trace(const std::string& text) {
  IGamePlay& play = *Game().CurPlayManager();
  const SpeltCheckResult result = play.CheckSpeltResult(text);
  if (result == SpeltCheckResult::KeyWord && !Level().GetWordData(text)->IsComplete()) {
    play.SpeltKeyWordEnd(*Level().GetWordData(text));
  } else if (result == SpeltCheckResult::ExtraWord && Level().OnExtraRecord(text)) {
    play.SpeltExtraWordEnd();
  } else if (result == SpeltCheckResult::WrongWord) {
    play.SpeltWrongWordEnd(text);
    Level().ResetContinuousSpeltKeyNum();
    EventCenter::Send(EventKeys::EventSpeltWrongWord, text);
  }
  EventCenter::Send(EventKeys::EventMainPlaySpeltEnd, result == SpeltCheckResult::KeyWord,
                    static_cast<int>(text.size()));
  return result;
}

void RulesFixture::Reveal(const std::vector<int>& letterIds) {
  LetterList cells;
  WordList completed;
  for (const int id : letterIds) {
    cells.push_back(Level().GetLetterData(id));
    cells.back()->SetLetterState(LetterState::IS_HINT);
    for (WordDataBase* word : cells.back()->OnLetterSolve()) completed.push_back(word);
  }
  Level().OnHintsRecord(cells);
  EventCenter::Send(EventKeys::EventLetterTipSuccess, cells);
  Game().CurPlayManager()->RecordWord(cells);
  for (const WordDataBase* word : completed) Game().CurPlayManager()->CompleteWord(word->WordStr(), true);
}

void RulesFixture::Finish() {
  for (const std::string& word : Level().GetUnfinishedWords()) Trace(word);
  ASSERT_TRUE(Game().CheckLevelComplete());
  Game().OnGameEnd();
}

void RulesFixture::WinLevels(int count) {
  for (int i = 0; i < count && !HasFatalFailure(); ++i) {
    Enter();
    Finish();
  }
}

std::vector<int> RulesFixture::Ids(const LetterList& cells) {
  std::vector<int> ids;
  for (const LetterDataBase* cell : cells) ids.push_back(cell->LetterId());
  return ids;
}
