/*
 * Shows the dictionary as a row of pages, one for each word that ExtraWordManager lists. OnOpen
 * makes the pages and turns to the last; each turn reaches OnPageChange, which refreshes the
 * heading and buttons and calls LookUp. LookUp answers from the manager's cache or asks
 * WordnikRequest, and the page shows a spinner until the reply comes. The cache belongs to the
 * manager, so it outlives the panel until ClearDicData empties it.
 */
#include "level/dictionary/ExtraWordUI.h"

#include <cmath>

#include "engine/draw/Font.h"
#include "level/complete/GameWinPanelV3.h"
#include "level/screen/BasePlayGround.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/play/IGameView.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/lists/PageView.h"

REGISTER_PANEL_AT(ExtraWordUI, "UIPrefab/Panels/ExtraUI", PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 leftText{65, 0};
  Vec2 rightText{-65, 0};
  Vec2 bonusMark{0, -44};
} kPlaces;

constexpr const char* kApology = "Sorry, the dictionary is unavailable when network error. ";
constexpr float kPageHeight = 520, kPageMargin = 24;
/// How far the page's edges fade: less than the gap between two lines' letters.
constexpr float kClipFade = 6;

// A word counts as bonus only while a level's screen is visible and its play manager judges the
// word to be an ExtraWord. If any link of that chain is missing, the answer is false.
bool IsBonusWord(const std::string& word) {
  // Every mode's level screen counts bonus words.
  IGameView* view = GameManager::Instance().CurGameView();
  const BasePlayGround* screen = view ? view->GetPlayGround() : nullptr;
  return screen && screen->IsVisible() && GameManager::Instance().CurPlayManager() &&
         GameManager::Instance().CurPlayManager()->CheckSpeltResult(word) == SpeltCheckResult::ExtraWord;
}

}  // namespace

std::vector<std::string> ExtraWordManager::GetRecentWordList() {
  const IGameData* level = GameManager::Instance().CurGameData();
  return level ? level->GetRecentLevelWordList() : std::vector<std::string>();
}

void ExtraWordManager::ClearDicData() {
  // Does nothing unless the win panel is the last on its layer, so entering a level in another way
  // keeps both the found words and the cache.
  if (!UI().IsLayerLastPanel<GameWinPanelV3>()) return;
  if (IGameData* level = GameManager::Instance().CurGameData()) level->ClearRecentWordList();
  WordsDefinitions.clear();
}

// ---- WordDetails

void WordDetails::Build() {
  scroll_ = &Add<ScrollView>("scroll");
  scroll_->SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  scroll_->SetClip(true, {0, kClipFade});
  TextStyle style = kit::Ink(30);
  style.weight = FontWeight::Bold;
  style.align = Align::TopLeft;
  style.wrap = true;
  style.tags = false;  // The text comes from outside.
  text_ = &scroll_->Content().Add<Label>("text", "", style);
  text_->SetPivot(Align::Top).At(Align::Top, 0, -kPageMargin);

  loading_ = &Add<Image>("loading", "Bonus/progress").SetFill(0.75f, FillMethod::Radial).Sized(80, 80);
  // Linear easing keeps the speed even across the endless turns of 0.9 s; any other would make the
  // spinner falter at each lap.
  Tween::Rotate(loading_->SetColor(kit::Blue.bottom), -360, 0.9s).SetEase(Ease::Linear).SetLoops(-1);
  bottomLine_ = &kit::Plate(*this, "more", kit::Flat({kit::kSand.WithAlpha(0), kit::kSand}, 0), {});
  bottomLine_->SetAnchors(Align::BottomLeft, Align::BottomRight).SetPivot(Align::Bottom);
  bottomLine_->SetSizeDelta({-2 * kPageMargin, 44});
}

void WordDetails::UpdateLayout() {
  text_->Sized(Size().x - 2 * kPageMargin, 0);
  // The page shows whole lines: at rest its lower edge falls between two, rather than through one.
  const float line = Font::kLineHeight * text_->Style().size;
  const float lines = std::max(1.0f, std::floor((Size().y - kPageMargin - kClipFade) / line));
  scroll_->SetSizeDelta({0, kPageMargin + lines * line + kClipFade});
  Node& content = scroll_->Content();
  // The content is as tall as the text with a margin above and below, so the last line can be
  // scrolled clear of the edge.
  content.Sized(content.Size().x, text_->PreferredSize().y + 2 * kPageMargin);
  bottomLine_->SetActive(text_->PreferredSize().y > Size().y);
}

void WordDetails::ShowLoading() {
  text_->SetText("");
  loading_->SetActive(true);
}

void WordDetails::ShowDetail(const std::vector<Definitions>& definitions) {
  std::string text;
  for (int number = 1; const Definitions& definition : definitions) {
    // A first entry with part of speech "noun" and text "A pet." becomes "1 .(noun)A pet." and a
    // blank line. An empty list gives an empty text.
    text += fmt::format("{} .({}){}\n\n", number++, definition.partOfSpeech, definition.text);
  }
  ShowDetail(std::move(text));
}

// Both endings of a look-up come here, the definitions and the apology, so this is the one place
// that takes the spinner away.
void WordDetails::ShowDetail(std::string text) {
  text_->SetText(std::move(text));
  loading_->SetActive(false);
}

// ---- ExtraWordUI

void ExtraWordUI::Build() {
  const auto onClose = [this] {
    Analysis::Logger::Log("bt_dictionary_close");
    Close();
  };
  auto& body = kit::Dialog(*this, kit::Key("dic_bonus"), {.width = 680, .onClose = onClose});
  const float width = kit::InnerWidth(body);

  Node& heading = body.Add("heading").Sized(width, 76);
  middleText_ = &kit::Text(heading, "word", "", kit::Ink(60), 290);
  leftText_ = &kit::Text(heading, "previous_word", "", kit::Muted(28), 130);
  rightText_ = &kit::Text(heading, "next_word", "", kit::Muted(28), 130);
  leftText_->SetAnchor(Align::Left).SetPosition(kPlaces.leftText);
  rightText_->SetAnchor(Align::Right).SetPosition(kPlaces.rightText);
  bonusMark_ = &kit::Row(heading, 6).SetName("bonus_mark").SetPosition(kPlaces.bonusMark);
  kit::Icon(*bonusMark_, "star", "Kit/star", 28);
  kit::Text(*bonusMark_, "text", kit::Key("dic_bonus_mark"), kit::Brown(22));

  pageView_ = &kit::ListRow(body, "sheet", kPageHeight).Add<PageView>("pages", 2.0f);
  pageView_->Stretch();
  pageView_->OnPageChanged.Add(this, [this](int index) { OnPageChange(index); });

  Node& footer = body.Add("footer").Sized(width, 72);
  // Makes one turning button; step is -1 for left and 1 for right, and sets both its side and the
  // page it goes to. The current page is read when the button is pressed, not when it is built.
  const auto addTurn = [&](const char* name, int step) {
    auto& button = kit::RoundButton(footer, name, kit::Blue, "Kit/back",
                                    [this, step] { pageView_->PageTo(currentIndex_ + step); });
    // One picture serves both: the left button keeps a horizontal scale of 1, and the right one
    // gets -1, which mirrors it.
    button.Find("icon")->SetScale({static_cast<float>(-step), 1});
    return &button.At(static_cast<float>(step) * 130, 0);
  };
  leftButton_ = addTurn("left", -1);
  rightButton_ = addTurn("right", 1);
  pageNumber_ = &kit::Text(footer, "page", "", kit::Ink(34));
}

void ExtraWordUI::OnOpen(const PanelData&) {
  words_ = ExtraWordManager::Instance().ShowWords();
  pageView_->SetActive(!words_.empty());
  // Pages are added in the order of the words, so pages_[i] always belongs to words_[i];
  // OnPageChange relies on that.
  for (const std::string& word : words_) pages_.push_back(&pageView_->Content().Add<WordDetails>(word));
  // Blanks the heading first: index -1 has no word, so nothing is looked up and the number reads
  // "0/5" for five words. The turn to the last page, index 4, follows once the view has been
  // updated.
  OnPageChange(-1);
  pageView_->UpdateUI();
  pageView_->PageTo(static_cast<int>(words_.size()) - 1);
}

void ExtraWordUI::OnClose(const PanelData&) {
  // These are plain pointers to the children destroyed next, so they are dropped first.
  pages_.clear();
  pageView_->Content().DestroyChildren();
  // Without this, the next opening would show the same set words again instead of those found in
  // the level.
  ExtraWordManager::Instance().SetDicWords({});
}

std::string ExtraWordUI::WordAt(int index) const {
  return index >= 0 && index < std::ssize(words_) ? words_[index] : "";
}

void ExtraWordUI::OnPageChange(int index) {
  currentIndex_ = index;
  const std::string word = WordAt(index);
  middleText_->SetText(word);
  leftText_->SetText(WordAt(index - 1));
  // At index -1 the next index is 0, a real word, so the blank heading needs this check to keep
  // the right side empty.
  rightText_->SetText(word.empty() ? "" : WordAt(index + 1));
  leftButton_->SetGrey(leftText_->GetText().empty());
  rightButton_->SetGrey(rightText_->GetText().empty());
  pageNumber_->SetText(fmt::format("{}/{}", index + 1, words_.size()));
  bonusMark_->SetActive(!word.empty() && IsBonusWord(word));
  // A word that is not empty proves the index to be in range, which makes pages_[index] valid.
  // Lower case is what both the cache and the request expect as a key.
  if (!word.empty()) LookUp(Text::ToLower(word), *pages_[index]);
}

void ExtraWordUI::LookUp(const std::string& word, WordDetails& page) {
  auto& cache = ExtraWordManager::Instance().WordsDefinitions;
  if (const auto known = cache.find(word); known != cache.end()) return page.ShowDetail(known->second);
  page.ShowLoading();
  // The page owns the request, so a reply that comes after the page is destroyed is not delivered
  // to it. The cache can be held by reference because it lives in the singleton.
  WordnikRequest::GetWordDefinitions(&page, word, [&page, &cache](const auto& result, const std::string& answered) {
    // A failure is not cached, so turning to the word again asks again. An empty list is a
    // success: it is cached and leaves the page blank.
    if (!result) return page.ShowDetail(kApology);
    cache.try_emplace(answered, *result);
    page.ShowDetail(*result);
  });
}
