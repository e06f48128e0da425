/*
 * Takes views from ObjectPool by type or path, gives them back and checks which survive and in
 * what state, then looks at scene singletons whose node is destroyed. Pools come either from
 * CreatePool at run time or from Standing, called here while static objects are initialised.
 */
#include "core/ObjectPool.h"

#include <gmock/gmock.h>

#include "core/SceneSingleton.h"
#include "engine/scene/Templates.h"
#include "level/grid/UILetterGrid.h"
#include "resources/GameDynamicRes.h"
#include "support/LogCapture.h"

using Word::ObjectPool;

class PooledChip : public Node {};
REGISTER_TEMPLATE(PooledChip, "Test/PooledChip");

TEST(ObjectPool, HandsOutHiddenViewsAgainUpToItsCapacity) {
  ObjectPool::CreatePool<PooledChip>("Test/PooledChip", 1);
  const Weak first = ObjectPool::Get<PooledChip>(), second = ObjectPool::Get<PooledChip>();
  EXPECT_FALSE(first->IsActive());
  second->SetParent(Scene::Root()).SetActive(true).SetScale(3);
  ObjectPool::Set(first.Get());
  ObjectPool::Set(second.Get());
  // With room for one, returning second pushes first out. Returning it twice must not store it
  // twice, or both Get calls below would hand out the same view.
  ObjectPool::Set(second.Get());
  EXPECT_FALSE(first);
  EXPECT_EQ(ObjectPool::Get<PooledChip>(), second.Get());
  EXPECT_FALSE(second->IsActive());
  EXPECT_EQ(second->Scale().x, 1);
  EXPECT_NE(ObjectPool::Get<PooledChip>(), second.Get());
}

class StandingChip : public Node {};
REGISTER_TEMPLATE(StandingChip, "Test/StandingChip");
static const bool kStanding = ObjectPool::Standing<StandingChip>("Test/StandingChip", 2);
static const bool kWithoutTemplate = ObjectPool::Standing("Test/NoTemplate", 2);

TEST(ObjectPool, AStandingPoolExistsFromTheStartWhereItsTemplateIs) {
  EXPECT_TRUE(ObjectPool::HasPool<StandingChip>());
  EXPECT_FALSE(ObjectPool::HasPool("Test/NoTemplate"));
  // Declared by the owners of the views, not by the pools.
  EXPECT_TRUE(ObjectPool::HasPool<UILetterGridNormal>());
  EXPECT_TRUE(ObjectPool::HasPool(GameDynamicRes::GridItemParent));
  // The pool has to exist exactly when the effect's template does, so this holds with or without
  // that resource.
  EXPECT_TRUE(ObjectPool::HasPool(GameDynamicRes::GameWinFlyEffects[2]) ==
              engine::Templates::Has(GameDynamicRes::GameWinFlyEffects[2]));
}

TEST(ObjectPool, EveryMissIsLogged) {
  LogCapture log;
  EXPECT_FALSE(ObjectPool::Get<PooledChip>());
  ObjectPool::CreatePool("Test/Nothing");
  ObjectPool::CreatePool("Test/Nothing");
  EXPECT_FALSE(ObjectPool::Get("Test/Nothing"));
  EXPECT_THAT(log.Errors(), testing::ElementsAre("ObjectPool PooledChip not exist !!!", "Object PooledChip is null !!!",
                                                 "Pool Test/Nothing is exist !!!", "TemplateObject is null !!!"));
}

TEST(SceneSingleton, ADestroyedInstanceCountsAsNone) {
  struct Placed : ComponentSingleton<Placed> {};
  struct Made : MonoSingleton<Made> {};
  Placed& first = Scene::Root().Add("first").AddComponent<Placed>();
  Scene::Root().Add("second").AddComponent<Placed>();
  EXPECT_EQ(Placed::Instance(), &first);
  first.Destroy();
  // The node named second still carries a Placed, but it does not step in for the destroyed one.
  EXPECT_EQ(Placed::Instance(), nullptr);

  EXPECT_EQ(Made::Instance().GetNode().Name(), "Made");
  Made::Instance().GetNode().Destroy();
  // Made creates its own node when it finds none, but after the loss it picks up the one placed
  // here.
  Made& found = Scene::Root().Add("third").AddComponent<Made>();
  EXPECT_EQ(&Made::Instance(), &found);
}
