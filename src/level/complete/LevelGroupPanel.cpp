/*
 * Shows a title card with the flag, city name and level range of the group that holds the player's
 * top level, then leaves without any input. Build lays the card out and registers its clips, and
 * OnOpen fills in the texts and plays the "show" clip. The end of that clip calls OnComplete,
 * which waits, closes the panel and starts a normal game or, failing that, shows the home page.
 */
#include "level/complete/LevelGroupPanel.h"

#include "config/ConfigChapterList.h"
#include "core/Logging.h"
#include "home/HomePage.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/background/BackGroundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(LevelGroupPanel, PanelLayer::Game);
PANEL_BACK_KEY(LevelGroupPanel, Refused, refusal::kOwnButtons);

namespace {

/// How long the finished card stays.
constexpr Seconds kDelayChangePlayTime = 1.1s;

/// Where its parts stand, the card's from its middle.
constexpr struct {
  Vec2 card{0, 260};
  Vec2 crest{0, 140};
  Vec2 levels{0, -88};
} kPlaces;

}  // namespace

void LevelGroupPanel::Build() {
  Node& card = Add("card").SetPosition(kPlaces.card);
  ShapeStyle shade = kit::Flat(kit::kNight.WithAlpha(0.45f), 0);
  shade.feather = 90;
  Node& band = kit::Plate(card, "band", shade, {1400, 330});
  Node& crest = card.Add("crest").SetPosition(kPlaces.crest);
  kit::Rays(crest, 420);
  flag_ = &kit::Icon(crest, "flag", "", 136);
  cityName_ = &kit::Text(card, "city", "", kit::Light(76), 680);
  levelGroup_ = &kit::Text(card, "levels", "", kit::Headline(46), 600);
  levelGroup_->SetPosition(kPlaces.levels);
  kit::Twinkle(card, {620, 260});

  AddClip(*this, "anim_show", [this](Tween clip) { clip.Append(kit::FadeIn(*this)); });
  AddClip(*this, "anim_hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
  // The times count from the start of the clip, so the parts overlap as they come in, from the
  // band at 0.3 s to the level range at 0.8 s. Capturing band and crest by reference is sound
  // after Build returns, because they refer to nodes of the card and not to locals.
  AddClip(
      *this, "show",
      [this, &band, &crest](Tween clip) {
        // It opens under the clouds, which take a moment to part.
        clip.Insert(0.3s, kit::FadeIn(band))
            .Insert(0.45s, kit::PopIn(crest))
            .Insert(0.6s, kit::SlideIn(*cityName_, {0, -50}))
            .Insert(0.8s, kit::SlideIn(*levelGroup_, {0, -40}));
      },
      1);
}

void LevelGroupPanel::OnOpen(const PanelData&) {
  UpdateGroupInfo();
  UI().HidePanel<HomePage>();
  PlayViewAnimatorShow();
  PlayClip(*this, "show", [this] { OnComplete(); });
}

void LevelGroupPanel::OnResume() {
  Timer::After(WhileOpen(), 0.1s, [] { BackGroundManager::Instance().ShowBgAnim(); });
}

void LevelGroupPanel::UpdateGroupInfo() {
  // The top level can lie past the last one in the tables: with 500 levels, a top level of 501
  // looks up 500 and shows the last group.
  const int level = std::min(DPlayData::Instance().TopLevel(), ConfigChapterList::GetMaxLevelId());
  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(level);
  // The captions then stay as they were, but OnOpen carries on, so the panel still moves on to the
  // game or the home page.
  if (!group) return Logging::Error("level {} is in no level group", level);
  const DataChapter* chapter = DataChapter::Get(std::to_string(group->ChapterId));
  flag_->SetPicture(chapter ? GameDynamicRes::GetGameWinFlag(chapter->flag) : "");
  kit::SetCaption(*cityName_, kit::Key(group->title));
  kit::SetCaption(*levelGroup_, kit::Key("show_regular_level2", group->BaseLevel, group->LastLevel));
}

void LevelGroupPanel::OnComplete() {
  Timer::After(WhileOpen(), kDelayChangePlayTime, [this] {
    Close();
    // Past the last level there is none to start.
    if (DPlayData::Instance().AllLevelGroupFinished() || !GameManager::Instance().OnGameStart(GamePlayType::Normal)) {
      UI().ShowPanel<HomePage>();
    }
  });
}
