/*
 * Gives the shared wheel and grid code its daily letters and cells. SpawnLetter and SpawGridItem
 * take them from Word::ObjectPool, and UnSpawn and Unspawn put them back, so an object may have
 * served before. The wheel and the cells both take their colour from DailyLook::SeasonColor.
 */
#include "level/daily/DailyPlayViews.h"

#include "core/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "level/daily/DailyLook.h"
#include "resources/GameDynamicRes.h"
#include "ui/guide/TutorialManager.h"

REGISTER_TEMPLATE(UILetterSpeltDailyV2, GameDynamicRes::UILetterSpeltDailyV2Path);
REGISTER_TEMPLATE(UILetterGridDailyV2, GameDynamicRes::UILetterGridDailyV2Path);
// The constant is there for its initialiser: it lets the pool call run at namespace scope, during
// static initialisation, with no call from elsewhere.
static const bool kCellsPooled =
    Word::ObjectPool::Standing<UILetterGridDailyV2>(GameDynamicRes::UILetterGridDailyV2Path, 32);
static const bool kLettersPooled =
    Word::ObjectPool::Standing<UILetterSpeltDailyV2>(GameDynamicRes::UILetterSpeltDailyV2Path, 8);

void UILetterSpeltDailyV2::UnSpawn() { Word::ObjectPool::Set(this); }

void UILetterSpeltDailyV2::OnSelect() { PlayClip(*this, "kuosan"); }

Color UISpeltContainerDailyV2::ModeColor() const { return DailyLook::SeasonColor(); }

bool UISpeltContainerDailyV2::HidesShuffleAtStart() const { return TutorialManager::Instance().IsGuiding(); }

LetterSpeltBase& UISpeltContainerDailyV2::SpawnLetter() { return *Word::ObjectPool::Get<UILetterSpeltDailyV2>(); }

void UILetterGridDailyV2::Unspawn() { Word::ObjectPool::Set(this); }

Color UILetterGridDailyV2::LoadModeColor() const { return DailyLook::SeasonColor(); }

UILetterGridBase& UIGridContainerDailyV2::SpawGridItem() { return *Word::ObjectPool::Get<UILetterGridDailyV2>(); }
