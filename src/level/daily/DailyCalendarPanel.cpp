/*
 * Builds the daily calendar panel and its month cards, and drives both. OnOpen stores the date and
 * the win flag, lists the months as pages and fills cards for the pages near the open one; each
 * card reads its data back through the panel. Panel and cards talk through signals that the cards
 * join after being filled and must leave before they are destroyed. Clicking a day stores it in
 * curSelectDateTime_, which the play and unlock buttons then use. After a win, the month's bar
 * starts short by the day's suns and gains them as they land.
 */
#include "level/daily/DailyCalendarPanel.h"

#include "core/Logging.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "home/HomePage.h"
#include "level/daily/CalendarPopProgress.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "resources/WzResTool.h"
#include "resources/background/BackGroundManager.h"
#include "resources/sound/SoundManager.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"
#include "ui/lists/PageView.h"

REGISTER_PANEL(DailyCalendarPanel, PanelLayer::Home);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 close{60, -64};
  Vec2 flyingSuns{0, 0};
  Vec2 sunText{46, -40};
  Vec2 day{90, 0};
  Vec2 dayText{0, 14};
  Vec2 monthText{0, -36};
  Vec2 right{100, 0};
  Vec2 missedHint{0, 78};
  Vec2 completeSun{-100, 0};
  Vec2 completeText{-30, 0};
  Vec2 solved{70, 0};
  Vec2 lockIcon{-110, 0};
  Vec2 locked{30, 0};
} kPlaces;

constexpr float kCardWidth = 680, kCardHeight = 800, kPictureHeight = 200, kPageHeight = 810;
constexpr std::string_view kPicturePrefix = "UIImage/dailypuzzle/daily_progress_bg/daily_progress_";
// A sun leaves every 0.18 s but flies for 0.55 s, so with four or more suns several are in the air
// at once.
constexpr Seconds kSunInterval = 0.18s, kSunFlight = 0.55s;

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

// The year counts too: March of one year and March of the next are different pages.
bool SameMonth(DateTime a, DateTime b) { return a.Year() == b.Year() && a.Month() == b.Month(); }

float CanvasWidth() { return Screen::CanvasSize().x; }

}  // namespace

// ---- A month page

void DailyCalendarCardScript::Build() {
  Sized(kCardWidth, kCardHeight);
  kit::Plate(*this, "card", kit::Paper(36), {kCardWidth, kCardHeight});
  // What fades with scrolling hangs under this group. The card plate above is its sibling, so
  // SetAlpha leaves the plate alone.
  notHaveSpineGroup_ = &Add("content").Sized(kCardWidth, kCardHeight);
  auto& picture =
      kit::Plate(*notHaveSpineGroup_, "picture", kit::Flat(Fill{kWhite}, 28), {kCardWidth - 28, kPictureHeight});
  // The offset goes to the picture's middle: 14 of margin plus half of 200 gives -114. The width,
  // 28 less than the card's, leaves the same 14 at each side.
  picture.At(Align::Top, 0, -14 - kPictureHeight / 2);
  imageFg_ = &picture;
  calendarPopProgress_ = &notHaveSpineGroup_->Add<CalendarPopProgress>("progress");
  calendarPopProgress_->At(Align::Top, 0, -kPictureHeight - 64);
  calendarController_ = &notHaveSpineGroup_->Add<CalendarController>("month");
  calendarController_->At(Align::Top, 0, -kPictureHeight - 158);
  // Narrow screens shrink the grid and the bar, not the page.
  const float ratio = CanvasWidth() / 750;
  // A canvas 600 wide gives 0.8; at 750 or more nothing is scaled.
  if (ratio < 1) {
    calendarController_->SetScreenFitRatio(ratio);
    calendarPopProgress_->SetScreenFitRatio(ratio);
  }
}

bool DailyCalendarCardScript::IsPanelOpening() const { return dailyCalendarPanel_.IsPanelOpening(); }

// Fills the card from its model, and runs again when the server's dates change. The panel's
// opening and win flags and its open date must be set before this, as the bar and the day
// selection depend on them.
void DailyCalendarCardScript::UpdateUI(const CalendarPageModel& model) {
  model_ = model;
  const int index = model.Index;
  calendarController_->OnDateClick = [this](const CalendarDayItemData& data) {
    dailyCalendarPanel_.OnDateDayClick(data);
  };
  calendarController_->OnLastClick = [this, index] { dailyCalendarPanel_.MoveLastPage(index); };
  calendarController_->OnNextClick = [this, index] { dailyCalendarPanel_.MoveNextPage(index); };
  calendarController_->SetData(model.DataDateTime, dailyCalendarPanel_.ToggleGroup(), index, dailyCalendarPanel_);
  ShapeStyle& style = imageFg_->Style();
  style.picture = Assets::LoadPicture(dailyCalendarPanel_.GetImageSprite(model.DataDateTime));
  style.fill = style.picture ? kWhite : kit::kSand;
  calendarPopProgress_->ShowDetails(model.DataDateTime, dailyCalendarPanel_);
  int count = dailyCalendarPanel_.GetMonthCollectValue(model.DataDateTime);
  // The manager's total already holds the day just won. With 10 in the month and 3 from that day
  // the bar starts at 7, and the three landing suns bring it to 10.
  if (dailyCalendarPanel_.IsGameWinBack() && SameMonth(model.DataDateTime, dailyCalendarPanel_.CurrentOpenDateTime())) {
    count -= dailyCalendarPanel_.GetCurCollectItemCount();
  }
  // While the panel opens the boxes are not shown as claimable; OnPanelOpenEnd does that once the
  // opening clip is over.
  calendarPopProgress_->RefreshProgressValue(false, count, !IsPanelOpening());
  if (IsPanelOpening()) calendarController_->SetCurDayClick();
}

// Called from the panel's Update on each frame. The comparison is with the last applied value, not
// the last frame's, so a slow scroll still adds up to a step of 0.05 and gets through.
void DailyCalendarCardScript::SetAlpha(float alpha) {
  if (std::abs(alpha - alpha_) < 0.05f) return;
  alpha_ = alpha;
  notHaveSpineGroup_->SetAlpha(alpha);
  calendarPopProgress_->SetAlpha(alpha);
  // A page that has scrolled nearly to the middle takes over the day selection, and with it the
  // panel's buttons.
  if (alpha >= 0.9f) calendarController_->SetCurDayClick();
}

// The handlers capture this card and are keyed by it, so RemoveListener has to run before the card
// is destroyed.
void DailyCalendarCardScript::InitListener() {
  dailyCalendarPanel_.OnPanelOpenEnd.Add(this, [this] { OnPanelOpenEnd(); });
  dailyCalendarPanel_.BeforePanelClose.Add(this, [this] { BeforePanelClose(); });
  dailyCalendarPanel_.AfterPageViewDataInit.Add(this, [this] { AfterDataInit(); });
}

void DailyCalendarCardScript::RemoveListener() {
  dailyCalendarPanel_.OnPanelOpenEnd.Remove(this);
  dailyCalendarPanel_.BeforePanelClose.Remove(this);
  dailyCalendarPanel_.AfterPageViewDataInit.Remove(this);
}

// Runs once the panel has built its pages and started the opening clip, so the grid already has
// its data from UpdateUI.
void DailyCalendarCardScript::AfterDataInit() {
  calendarController_->TrySetCurOpenDayClick();
  if (dailyCalendarPanel_.IsGameWinBack()) {
    calendarController_->TrySetCurItemSunInVisible(dailyCalendarPanel_.CurrentOpenDateTime());
  }
}

void DailyCalendarCardScript::OnPanelOpenEnd() {
  calendarPopProgress_->TrySetAndShowItemSpine();
  if (dailyCalendarPanel_.IsGameWinBack() &&
      SameMonth(model_.DataDateTime, dailyCalendarPanel_.CurrentOpenDateTime())) {
    // The target is set here because PlayWinBackTween, which the panel runs right after this
    // signal, aims the suns at it.
    dailyCalendarPanel_.SetProgressSunPosition(GetSunPosition());
    ShowCurDaySunTween(dailyCalendarPanel_.CurrentOpenDateTime());
  }
}

// Joins the two collection signals ahead of the flight. Each landing adds one to the bar, and the
// last sets the full total captured here, so the bar ends on the manager's number however the
// single steps went.
void DailyCalendarCardScript::ShowCurDaySunTween(DateTime date) {
  calendarController_->ShowCurDaySunTween(date);
  const int total = dailyCalendarPanel_.GetMonthCollectValue(model_.DataDateTime);
  dailyCalendarPanel_.OnSingleSunCollectComplete.Add(this,
                                                     [this] { calendarPopProgress_->AddSingleSunProgressValue(); });
  dailyCalendarPanel_.OnSunCollectComplete.Add(
      this, [this, total] { calendarPopProgress_->RefreshProgressValue(true, total, !IsPanelOpening()); });
}

void DailyCalendarCardScript::BeforePanelClose() { calendarPopProgress_->CloseSpine(); }

void DailyCalendarCardScript::TryClickCurDay() { calendarController_->SetCurDayClick(); }

Vec2 DailyCalendarCardScript::GetSunPosition() const { return calendarPopProgress_->SunIcon().WorldPosition(); }

// ---- The panel

void DailyCalendarPanel::Build() {
  kit::CloseButton(*this, [this] { CloseSelf(); }).SetAnchor(Align::TopLeft).SetPosition(kPlaces.close);
  mShopBtnGroup = &Add<ShopBtnGroup>("currencies");
  calendarPage_ = &Add<PageView>("pages", 0.4f);
  calendarPage_->Sized(CanvasWidth(), kPageHeight).At(Align::Top, 0, -130 - kPageHeight / 2);
  calendarPage_->OnPageChanged.Add(this, [this](int index) { FillPagesAround(index); });
  allBtnPanel_ = &Add("buttons").Sized(680, 240);
  BuildButtons(*allBtnPanel_);
  sunObj_ = &Add("flying_suns").SetPosition(kPlaces.flyingSuns);
  kit::Icon(*sunObj_, "sun", "UIImage/dailypuzzle/sun", 120);
  sunText_ = &kit::Text(*sunObj_, "count", "", kit::Headline(52));
  sunText_->SetPosition(kPlaces.sunText);
  // An empty node that marks where the suns fly to. The card of the won month places it over its
  // bar's sun.
  progressSunPosition_ = &Add("sun_target");
  AddClip(*this, "showPop", [this](Tween clip) {
    clip.Append(Tween::Fade(*calendarPage_, 1, 0.3s).From(0))
        .Join(Tween::Move(*calendarPage_, calendarPage_->Position(), 0.35s)
                  .From(calendarPage_->Position() + Vec2{0, -60})
                  .SetEase(Ease::OutBack))
        .Join(Tween::Fade(*allBtnPanel_, 1, 0.3s).From(0));
  });
  AddClip(*this, "hidePop", [this](Tween clip) {
    clip.Append(Tween::Fade(*calendarPage_, 0, 0.25s)).Join(Tween::Fade(*allBtnPanel_, 0, 0.25s));
  });
  // Each on a track of its own, so that the arrivals do not cut the pile's fading short.
  AddClip(
      *this, "HideHomeSun", [this](Tween clip) { clip.Append(Tween::Fade(*sunObj_, 0, 0.3s)); }, 1);
  AddClip(
      *this, "ProgressScale", [this](Tween clip) { clip.Append(Tween::Punch(*progressSunPosition_, 0.35f, 0.25s)); },
      2);
}

void DailyCalendarPanel::BuildButtons(Node& area) {
  auto& day = area.Add("day").SetAnchor(Align::Left).SetPosition(kPlaces.day);
  dayDisc_ = &day;
  kit::Plate(day, "disc", kit::Paper(ShapeStyle::kRound), {140, 140});
  dayText_ = &kit::Text(day, "day_number", "", kit::Ink(56));
  dayText_->SetPosition(kPlaces.dayText);
  monthText_ = &kit::Text(day, "month_abbr", "", kit::Muted(28), 120);
  monthText_->SetPosition(kPlaces.monthText);

  // Holds three groups side by side: the choices (play and the unlocks), the completed plate and
  // the locked plate. UpdateBtnState shows one of them at a time.
  Node& right = area.Add("right").SetPosition(kPlaces.right);
  calendarPanel_ = &right.Add("choices");
  playPanel_ = &calendarPanel_->Add("play_panel");
  kit::Button(
      *playPanel_, "play", kit::Green, kit::Key("daily_play"), [this] { TryEnterGame(); }, kit::kButtonSize);
  needCoinPanel_ = &calendarPanel_->Add("coin_panel");
  needCoin_ = &kit::Button(
      *needCoinPanel_, "unlock_coins", kit::Gold, "", [this] { TryEnterGame(); }, kit::kButtonSize);
  needCoin_->SetIcon("Kit/coin");
  needDiamondPanel_ = &calendarPanel_->Add("diamond_panel");
  needDiamond_ = &kit::Button(
      *needDiamondPanel_, "unlock_diamonds", kit::Blue, "", [this] { TryEnterGame(); }, kit::kButtonSize);
  needDiamond_->SetIcon("Kit/diamond");
  needAdPanel_ = &calendarPanel_->Add("ad_panel");
  kit::Button(
      *needAdPanel_, "unlock_ad", kit::Green, kit::Key("daily_unlock"), [this] { TryEnterGame(); }, kit::kButtonSize)
      .SetIcon("Kit/video");
  // The three unlock panels share the hint for a missed day; the play panel goes without it.
  for (Node* unlock : {needCoinPanel_, needDiamondPanel_, needAdPanel_}) {
    kit::Text(*unlock, "hint", kit::Key("daily_missed"), kit::Light(26), 320).SetPosition(kPlaces.missedHint);
  }

  completePanel_ = &right.Add("complete_panel");
  kit::Plate(*completePanel_, "plate", kit::Glass(36), {320, 96});
  kit::Icon(*completePanel_, "sun", "UIImage/dailypuzzle/sun", 70).SetPosition(kPlaces.completeSun);
  completeText_ = &kit::Text(*completePanel_, "count", "", kit::Light(44), 90);
  completeText_->SetPosition(kPlaces.completeText);
  kit::Text(*completePanel_, "solved", kit::Key("daily_solved"), kit::Light(30), 150).SetPosition(kPlaces.solved);

  lockBtnPanel_ = &right.Add("lock_panel");
  kit::Plate(*lockBtnPanel_, "plate", kit::Glass(36), {320, 96});
  kit::Icon(*lockBtnPanel_, "lock", "Kit/lock", 56).SetPosition(kPlaces.lockIcon);
  kit::Text(*lockBtnPanel_, "locked", kit::Key("daily_locked"), kit::Light(30), 200).SetPosition(kPlaces.locked);
}

void DailyCalendarPanel::OnEnable() {
  mShopBtnGroup->InitBtnGroup(Type().Name);
  mShopBtnGroup->RefreshBtnText();
  const float height = Screen::CanvasSize().y;
  // The button area sits midway in the room below the pages.
  const float pagesBottom = height / 2 - 130 - kPageHeight;
  allBtnPanel_->At(0, (pagesBottom - height / 2) / 2 + 10);
  EventCenter::AddListener(EventKeys::DailyPuzzelDateSever2Client, WhileEnabled(), [this] {
    for (DailyCalendarCardScript* card : cards_) {
      // Empty slots belong to pages too far from the current one to have a card.
      if (card) card->UpdateUI(card->Model());
    }
  });
}

void DailyCalendarPanel::OnDisable() {
  IsOpen = false;
  for (DailyCalendarCardScript* card : cards_) {
    if (card) card->RemoveListener();
  }
}

void DailyCalendarPanel::OnOpen(const PanelData& data) {
  // This flag, the win flag and the open date come before InitCalendarPage, because the cards
  // created there read all three in UpdateUI. Clicks stay off until OnPanelShowEnd.
  isPanelOpening_ = true;
  DisableUIClick();
  IsOpen = true;
  const DailyCalendarOpen open = data.Or(DailyCalendarOpen{false, Manager().CurClickDateTime()});
  isGameWinBack_ = open.isGameWinBack;
  // A date before the season's start opens at the start, which keeps the page offset from pointing
  // before the first page.
  curOpenDateTime_ = std::max(open.date.Date(), Manager().DailyStartDateTime());
  InitCalendarPage(curOpenDateTime_);
  PlayClip(*this, "showPop", [this] { OnPanelShowEnd(); });
  sunObj_->SetAlpha(0);
  // The cards joined this signal during InitCalendarPage, so it can only be raised afterwards.
  AfterPageViewDataInit.CallAndClear();
}

// Rebuilds all pages from nothing. Old cards leave the signals first, since destroying the page
// nodes destroys them too, and both lists are then emptied so that no pointer to them remains.
void DailyCalendarPanel::InitCalendarPage(DateTime date) {
  calendarToggleGroup_.SetAllTogglesOff();
  for (DailyCalendarCardScript* card : cards_) {
    if (card) card->RemoveListener();
  }
  calendarPage_->Content().DestroyChildren();
  pages_.clear();
  cards_.clear();
  const DateTime start = Manager().DailyStartDateTime(), end = Manager().DailyEndDateTime();
  const DateTime limit = end > date ? end : date;
  const DateTime now = DateTime::Now();
  // One page a month, up to the present and below the later of the season's end and the wanted
  // date. A season begun on 1 March and seen on 10 May gives March, April and May, with indices 0
  // to 2.
  for (DateTime t = start; t < limit && !(now < t); t = t.AddMonths(1)) {
    pages_.push_back({t, static_cast<int>(pages_.size())});
    calendarPage_->Content().Add(fmt::format("page_{}", pages_.back().Index));
  }
  // The slots run parallel to pages_ and to the children of the page content: one index serves all
  // three.
  cards_.resize(pages_.size(), nullptr);
  calendarPage_->UpdateUI();
  maxPageIndex_ = static_cast<int>(pages_.size());
  // Counts months across years: from November 2024 to February 2025 is (2024 - 2025) * 12 + 11 - 2
  // = -3, so page 3.
  const int wanted = std::abs((start.Year() - date.Year()) * 12 + start.Month() - date.Month());
  // A season moved by the server may no longer have the page of the date.
  const int index = std::clamp(wanted, 0, std::max(maxPageIndex_ - 1, 0));
  if (wanted != index) Logging::Warn("The calendar has no page {}; it opens at {}", wanted, index);
  FillPagesAround(index);
  calendarPage_->PageTo(index);
}

// With index 3 the cards of pages 2, 3 and 4 exist and all others are dropped. Cards already in
// place are kept, so repeated calls for the same page change nothing.
void DailyCalendarPanel::FillPagesAround(int index) {
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    const bool near = std::abs(i - index) <= 1;
    DailyCalendarCardScript*& card = cards_[i];
    if (near && !card) {
      Node& page = calendarPage_->Content().Child(i);
      card = &page.Add<DailyCalendarCardScript>("card", *this);
      // Data first, signals second: the handlers work on the grid, the bar and the model that
      // UpdateUI fills.
      card->UpdateUI(pages_[i]);
      card->InitListener();
    } else if (!near && card) {
      card->RemoveListener();
      card->Destroy();
      card = nullptr;
    }
  }
}

void DailyCalendarPanel::Update() {
  UIPanel::Update();
  const float width = calendarPage_->Size().x;
  if (width <= 0) return;
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    // With pages 750 wide and a scroll of 1500, page 2 has its middle at (1500 + 375 - 1500) / 750
    // = 0.5 and alpha 1. Its neighbours sit at -0.5 and 1.5 and get alpha 0; halfway through a
    // scroll both pages have 0.5.
    if (!cards_[i]) continue;
    // The page's middle, from the start of the view (0) to its end (1).
    const float d = (static_cast<float>(i) * width + width / 2 - calendarPage_->Distance()) / width;
    cards_[i]->SetAlpha(1 - std::abs(d - 0.5f));
  }
}

void DailyCalendarPanel::OnPanelShowEnd() {
  ResumeUIClick();
  isPanelOpening_ = false;
  // The cards answer by setting the suns' target and joining the collection signals, so this has
  // to precede PlayWinBackTween.
  OnPanelOpenEnd.CallAndClear();
  if (isGameWinBack_) PlayWinBackTween();
}

// Shows the pile over the day disc with its count, then sends the suns off one by one to the bar.
// A day that gave no suns has no flight.
void DailyCalendarPanel::PlayWinBackTween() {
  const int n = GetCurCollectItemCount();
  if (n <= 0) return;
  sunObj_->SetWorldPosition(dayDisc_->WorldPosition()).SetAlpha(1);
  sunText_->SetText(std::to_string(n));
  // From here on a refreshed card shows the month's full total instead of holding back the day's
  // suns.
  isGameWinBack_ = false;
  // Two counts, as departures and landings overlap. They are shared because the timers and flights
  // go on after this method has returned.
  auto left = std::make_shared<int>(n), landed = std::make_shared<int>(0);
  // Three suns leave at 0.5, 0.68 and 0.86 s, and the last lands at about 1.41 s. The pile fades
  // as soon as the last one leaves.
  Timer::After(WhileEnabled(), delayToRunSun_, [this, n, left, landed] {
    for (int i = 0; i < n; ++i) {
      Timer::After(WhileEnabled(), kSunInterval * i, [this, n, left, landed] {
        sunText_->SetText(std::to_string(--*left));
        if (*left == 0) PlayClip(*this, "HideHomeSun");
        Node& sun = kit::Icon(*this, "flyer", "UIImage/dailypuzzle/sun", 70);
        sun.SetWorldPosition(sunObj_->WorldPosition());
        const UITools::FlyArc arc{.from = sunObj_->WorldPosition(),
                                  .to = progressSunPosition_->WorldPosition(),
                                  .flyTime = kSunFlight,
                                  .angle = 25};
        UITools::FlyIcon(WhileEnabled(), sun, nullptr, arc, {}, [this, n, landed](Node& flown) {
          flown.Destroy();
          PlayClip(*this, "ProgressScale");
          OnSingleSunCollectComplete();
          SoundManager::PlaySound(SOUND_NAME::DailySunDown);
          // The single-sun signal fires once per landing and so cannot clear itself; the last
          // landing clears it, or the handlers would pile up for the next win.
          if (++*landed == n) {
            OnSunCollectComplete.CallAndClear();
            OnSingleSunCollectComplete.Clear();
          }
        });
      });
    }
  });
}

void DailyCalendarPanel::SetProgressSunPosition(Vec2 world) { progressSunPosition_->SetWorldPosition(world); }

void DailyCalendarPanel::OnDateClick(const CalendarDayItemData& data) {
  UpdateBtnState(data.CurState, data.CurDateTime);
  dayText_->SetText(std::to_string(data.CurDateTime.Day()));
  kit::SetCaption(*monthText_, kit::Key(fmt::format("text_month_abbr_{}", data.CurDateTime.Month())));
  // TryEnterGame uses this date, so the buttons act on the day whose state they show.
  curSelectDateTime_ = data.CurDateTime;
}

void DailyCalendarPanel::UpdateBtnState(DailyLevelState state, DateTime date) {
  // All are switched off first, so the switch below only has to turn on the one that fits.
  for (Node* panel : {playPanel_, completePanel_, needCoinPanel_, needDiamondPanel_, needAdPanel_, lockBtnPanel_}) {
    panel->SetActive(false);
  }
  // This is the parent of the play and unlock panels, which would stay hidden under it if it were
  // off.
  calendarPanel_->SetActive(state != DailyLevelState::Completed && state != DailyLevelState::Locked);
  switch (state) {
    case DailyLevelState::WaitToActive:
      // A missed day offers one way to unlock, chosen by the manager's current mode.
      switch (Manager().CurUnlockLevelMode()) {
        case UnlockLevelMode::Ad:
          needAdPanel_->SetActive(true);
          break;
        case UnlockLevelMode::Diamond:
          needDiamondPanel_->SetActive(true);
          break;
        case UnlockLevelMode::Coin:
          needCoinPanel_->SetActive(true);
          break;
      }
      break;
    case DailyLevelState::LimitedTimeActive:
    case DailyLevelState::Active:
      playPanel_->SetActive(true);
      break;
    case DailyLevelState::Completed:
      completePanel_->SetActive(true);
      completeText_->SetText(std::to_string(Manager().GetLevelCollectItemCount(date)));
      break;
    case DailyLevelState::Locked:
      lockBtnPanel_->SetActive(true);
      break;
  }
  // Both captions get the same number whatever the mode, since at most one of the two buttons is
  // visible.
  const std::string cost = std::to_string(Manager().CurUnlockLevelModeCount());
  needCoin_->SetCaption(cost);
  needDiamond_->SetCaption(cost);
}

// Play and all three unlock buttons end here with only the date; which of them was pressed is not
// passed on.
void DailyCalendarPanel::TryEnterGame() { Manager().TryEnterLevel(curSelectDateTime_); }

void DailyCalendarPanel::CloseSelf() {
  // No closing during the opening: the cards have yet to get their opening signal, and the clip's
  // end would turn clicks back on.
  if (isPanelOpening_ || GetOrAdd<Animator>().IsPlaying("showPop")) return;
  DisableUIClick();
  BeforePanelClose.CallAndClear();
  PlayClip(*this, "hidePop");
  IsOpen = false;
  UI().ShowPanel<HomePage>();
  // The panel itself is hidden only when the background has returned to the normal scene. The
  // handler takes itself off first, so a later return does not run it again.
  BackGroundManager::Instance().ReturnNormalSceneComplete.Add(WhileOpen(), [this] {
    BackGroundManager::Instance().ReturnNormalSceneComplete.Remove(WhileOpen());
    UI().HidePanel<DailyCalendarPanel>();
  });
}

void DailyCalendarPanel::MovePageTo(int index) {
  if (index < 0 || index >= maxPageIndex_) return;
  // The target gets its card before the scroll starts, so it does not slide in empty.
  FillPagesAround(index);
  calendarPage_->ScrollTo(static_cast<float>(index) * calendarPage_->Size().x, pageMoveDuration_);
  calendarPage_->SetPageIndex(index);
}

void DailyCalendarPanel::MoveNextPage(int index) {
  // maxPageIndex_ is the number of pages, so the last index is one less: with 3 pages, page 2 has
  // no next.
  if (index < maxPageIndex_ - 1) MovePageTo(index + 1);
}

// ---- Queries

std::string DailyCalendarPanel::GetImageSprite(DateTime date) const {
  const DateTime start = Manager().DailyStartDateTime();
  if (date < start) date = start;
  std::string address = date < Manager().DailyEndDateTime() ? fmt::format("{}{}", kPicturePrefix, date.Format("yyMM"))
                                                            : fmt::format("{}default", kPicturePrefix);
  if (WzResTool::AssetExists(address)) return address;
  // A month without a picture of its own takes that of its calendar month, and failing that the default.
  const std::string ofMonth = fmt::format("{}month_{}", kPicturePrefix, date.Format("MM"));
  if (WzResTool::AssetExists(ofMonth)) return ofMonth;
  Logging::Warn("The month picture {} is missing; the default stands in", address);
  return fmt::format("{}default", kPicturePrefix);
}

int DailyCalendarPanel::GetMonthCollectValue(DateTime date) const {
  return Manager().GetDailyCollectCountMonth(date.Year(), date.Month());
}

// Counts the suns of the day the panel was opened at, not of the day selected since.
int DailyCalendarPanel::GetCurCollectItemCount() const { return Manager().GetLevelCollectItemCount(curOpenDateTime_); }

// The result is written either way: the open date if the month matches, otherwise the given date
// unchanged.
bool DailyCalendarPanel::GetCurOpenDateTimeIfSameMonth(DateTime date, DateTime& result) const {
  const bool same = SameMonth(date, curOpenDateTime_);
  result = same ? curOpenDateTime_ : date;
  return same;
}

// Picks the day a page starts on: the open date in its own month, else today in the present month,
// else the first.
DateTime DailyCalendarPanel::GetCurMonthShowItem(DateTime page) const {
  if (SameMonth(page, curOpenDateTime_)) return curOpenDateTime_;
  const DateTime today = DateTime::Today();
  if (SameMonth(page, today)) return today;
  return DateTime(page.Year(), page.Month(), 1);
}

std::vector<DailyLevelState> DailyCalendarPanel::GetCurMonthDailyStates(DateTime date) const {
  return Manager().GetDailyStatesByDateTime(date.Year(), date.Month());
}
