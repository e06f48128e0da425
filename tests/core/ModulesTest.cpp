/*
 * Runs DataManager, DataComponent and ItemManager against small fakes and compares the exact order
 * of the steps they trigger. Data and NotingItem append their steps to the shared calls list,
 * Helper adds the releases, and TakeCalls reads and empties that list so that one check does not
 * see the steps of the one before. For items, ShowItem hands a request to the asset loader, which
 * just queues it in loads; no item is created until FinishLoads reports the assets as loaded.
 */
#include <gmock/gmock.h>

#include "core/modules/DataManager.h"
#include "core/modules/ItemManager.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

template <char Letter>
class Data : public GFData {
  void Init() override { Note("init"); }
  void Preload() override { Note("preload"); }
  void Load() override { Note("load"); }
  void Unload() override { Note("unload"); }
  void Shutdown() override { Note("shutdown"); }
  void Note(std::string_view step) { calls.push_back(fmt::format("{} {}", step, Letter)); }
};

/// Notes its steps, and runs the action that it was shown with at each of them.
class NotingItem : public IItem {
 public:
  using Hook = std::function<void(std::string_view step)>;

  int Id() const override { return id_; }
  std::string ItemAssetName() const override { return "coin"; }
  void OnInit(int id, const std::string&, ItemGroup&, bool isNewInstance, const std::any& userData) override {
    id_ = id;
    // The Hook arrives as user data and is stored before the first Note, so it already runs for
    // the new or reused step. Show passes a Hook even when it is empty, which replaces the one
    // from an instance's former use.
    if (userData.has_value()) hook_ = std::any_cast<Hook>(userData);
    Note(isNewInstance ? "new" : "reused");
  }
  void OnShow(const std::any&) override { Note("show"); }
  void OnUpdate(Seconds, Seconds) override { Note("update"); }
  void OnHide(bool isShutdown, const std::any&) override { Note(isShutdown ? "shutdown" : "hide"); }
  void OnRecycle() override { Note("recycle"); }

 private:
  void Note(std::string_view step) {
    calls.push_back(fmt::format("{} {}", step, id_));
    if (hook_) hook_(step);
  }

  int id_ = 0;
  Hook hook_;
};

class Helper : public IItemHelper {
  ItemHandle InstantiateItem(const ItemHandle&) override { return std::make_shared<int>(); }
  std::unique_ptr<IItem> CreateItem(const ItemHandle&, ItemGroup&, const std::any&) override {
    return std::make_unique<NotingItem>();
  }
  void ReleaseItem(const ItemHandle&, const ItemHandle& instance) override {
    calls.push_back(instance ? "release instance" : "release asset");
  }
};

class ItemManagerTest : public testing::Test {
 protected:
  ItemManagerTest() {
    items.SetItemHelper(std::make_shared<Helper>());
    items.SetAssetLoader([this](const ShowItemInfo& info) { loads.push_back(info); });
    items.AddItemGroup("fx", {.autoReleaseInterval = 1s, .capacity = 1, .expireTime = 5s});
  }

  void FinishLoads() {
    // The queue is emptied before the callbacks run, so a load requested from inside one goes into
    // the next batch and does not disturb this loop.
    for (const auto& load : std::exchange(loads, {})) items.LoadAssetSuccessCallback(load, std::make_shared<int>(), 1s);
  }
  void Show(int id, NotingItem::Hook hook = {}) {
    items.ShowItem(id, "coin", "fx", hook);
    FinishLoads();
  }

  ItemManager& items = ItemManager::Instance();
  std::vector<ShowItemInfo> loads;
};

}  // namespace

TEST(DataManager, RunsStepsByPriorityAndShutsDownInReverse) {
  DataManager& data = DataManager::Instance();
  data.AddData<Data<'A'>>();
  data.AddData<Data<'B'>>(5);
  data.AddData<Data<'C'>>(5);
  data.AddData<Data<'D'>>(-1);
  EXPECT_THROW(data.AddData<Data<'A'>>(), std::logic_error);
  Data<'C'> stranger;
  // Removal goes by the object, lookup by name: stranger is refused, though its name finds the
  // registered C.
  EXPECT_THROW(data.RemoveData(stranger), std::logic_error);
  EXPECT_EQ(data.GetData(stranger.Name()), &data.GetData<Data<'C'>>());

  data.InitAllData();
  // B and C share priority 5 and keep the order in which they were added, A has the default
  // between 5 and -1, and D comes last.
  EXPECT_THAT(TakeCalls(), ElementsAre("init B", "init C", "init A", "init D"));
  data.RemoveData<Data<'A'>>();
  data.Shutdown();
  EXPECT_THAT(TakeCalls(), ElementsAre("unload A", "shutdown A", "shutdown D", "shutdown C", "shutdown B"));
}

TEST(DataManager, OneUnknownTypeNameAddsNothing) {
  LogCapture log;
  DataComponent component;
  component.DeclareType<Data<'A'>>("A");
  component.Start({"A", "B"});
  EXPECT_THAT(log.Errors(), ElementsAre("Can not find data type 'B'."));
  // The failed Start did not add A either, or this one would clash with it.
  component.Start({"A"});
  EXPECT_THAT(TakeCalls(), ElementsAre("init A"));
}

TEST_F(ItemManagerTest, AHiddenItemsInstanceIsReusedAfterTheNextUpdate) {
  Show(1);
  EXPECT_THAT([&] { Show(1); }, ThrowsMessage<std::logic_error>(StrEq("Item id '1' is already exist.")));
  items.HideItem(1);
  EXPECT_THAT([&] { items.HideItem(1); }, ThrowsMessage<std::logic_error>(StrEq("Can not find item '1'.")));
  items.Update(1s, 1s);
  Show(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("new 1", "show 1", "hide 1", "recycle 1", "reused 2", "show 2"));
}

TEST_F(ItemManagerTest, FreeInstancesGoBeyondTheCapacityAndWhenExpired) {
  Show(1);
  Show(2);
  items.HideAllLoadedItems();
  calls.clear();
  items.Update(1s, 1s);
  // Two instances exceed the capacity of 1, so the first to come back is released, and the second
  // is kept until the updates add up to the 5 seconds of expireTime.
  EXPECT_THAT(TakeCalls(), ElementsAre("recycle 1", "release instance", "recycle 2"));
  items.Update(4s, 4s);
  EXPECT_THAT(TakeCalls(), ElementsAre("release instance"));
}

TEST_F(ItemManagerTest, AWithdrawnLoadIsReleasedEvenWhenItsIdIsInUseAgain) {
  items.ShowItem(5, "coin", "fx");
  items.HideItem(5);
  items.ShowItem(5, "coin", "fx");
  EXPECT_THAT(items.GetAllLoadingItemIds(), ElementsAre(5));
  // Both requests for id 5 finish here. The first was hidden while loading, so its asset is
  // released, and it must not be taken for the second request with the same id.
  FinishLoads();
  EXPECT_THAT(TakeCalls(), ElementsAre("release asset", "new 5", "show 5"));
}

TEST_F(ItemManagerTest, AnItemMayHideItsSuccessorWhileItUpdates) {
  Show(1, [&](std::string_view step) {
    if (step == "update") items.HideItem(2);
  });
  Show(2);
  Show(3);
  calls.clear();
  items.Update(1s, 1s);
  EXPECT_THAT(TakeCalls(), ElementsAre("update 1", "hide 2", "update 3"));
}

TEST_F(ItemManagerTest, AFailingItemIsReportedAndDoesNotHoldUpShutdown) {
  LogCapture log;
  items.ShowItemFailure.Add(nullptr, [](const ShowItemInfo&, const std::string& error) { calls.push_back(error); });
  Show(1, [](std::string_view step) {
    if (step != "new") throw std::runtime_error("broken");
  });
  Show(2);
  // Item 1 throws again at shutdown, yet item 2 is still shut down and both instances are
  // released.
  items.Shutdown();
  EXPECT_THAT(TakeCalls(), ElementsAre("new 1", "show 1", "broken", "new 2", "show 2", "shutdown 1", "shutdown 2",
                                       "release instance", "release instance"));
}
