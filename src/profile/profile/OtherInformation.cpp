/*
 * Shows the profile's statistics as a tab bar over a list of modules, each holding a row of cells.
 * InitTabs makes the buttons and selects one; from then on, a selection runs through
 * OnTabBtnClicked to RefreshTabInfo, which hides the old tab's list and shows the new one. The
 * list reads its tab's modules, each module updates its cells, and views already made are reused.
 * Module and cell views come from object pools, and a cell must go back under the address it was
 * taken from.
 */
#include "profile/profile/OtherInformation.h"

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/ObjectPool.h"
#include "engine/scene/Templates.h"
#include "profile/profile/PersonalInformationManager.h"
#include "resources/GameDynamicRes.h"
#include "ui/kit/Kit.h"

// The module and cell views are templates, kept in pools by address until the game quits.
REGISTER_TEMPLATE(OtherInformationModule, GameDynamicRes::PersonalInformationBaseModule);
// Both kinds of module use the same view class, but each address has its own pool.
REGISTER_TEMPLATE(OtherInformationModule, GameDynamicRes::PersonalInformationCommonModule);
REGISTER_TEMPLATE(OtherInformationModuleCell, GameDynamicRes::PersonalInformationCommonModuleCell);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 view{0, 0};
  Vec2 icon{0, 46};
  Vec2 count{0, -22};
  Vec2 name{0, -70};
} kPlaces;

using Cell = PersonalInformationTabModuleCell;

constexpr float kTabHeight = 84, kCellWidth = 196, kCellHeight = 208, kModuleWidth = 680;

// Set by the quit listeners. From then on RecycleObject refuses views, so nothing is put into a
// pool that has been released.
bool quitting = false;

/// A view of the address's pool, created with the pool on first use; null when the template is missing.
template <class View>
View* TakeFromPool(std::string_view address) {
  if (address.empty()) return nullptr;
  // The quit listener is added along with the pool, hence once per address. It captures a copy of
  // the address, because the view passed in may not live until the game quits.
  if (!Word::ObjectPool::HasPool(address)) {
    Word::ObjectPool::CreatePool(address);
    EventCenter::AddListener(ApplicationEvent::OnQuit, nullptr, [path = std::string(address)] {
      quitting = true;
      Word::ObjectPool::ReleaseUnused(path);
    });
  }
  Node* node = Word::ObjectPool::Get(address);
  return node ? node->Get<View>() : nullptr;
}

// A pooled view can still carry the parent, scale or position of its last use, so all of them are
// set again here.
void Place(Node& view, Node& parent) {
  view.SetParent(parent).SetActive(true);
  view.SetScale(1).SetPosition(kPlaces.view);
}

}  // namespace

// Addresses

std::string_view ModulePath::GetModulePath(PersonalInformationTabModule kind) {
  switch (kind) {
    case PersonalInformationTabModule::Module_Base:
      return GameDynamicRes::PersonalInformationBaseModule;
    case PersonalInformationTabModule::Module_ButterFly:
      return GameDynamicRes::PersonalInformationCommonModule;
  }
  return {};
}

std::string_view ModulePath::GetModuleCellPath(PersonalInformationTabModuleCell key) {
  // One template serves every cell that has an analytics name; a key without one gets no view.
  return AnalyticsNameOf(key) ? GameDynamicRes::PersonalInformationCommonModuleCell : "";
}

std::string_view ModulePath::GetModuleCellIconPath(PersonalInformationTabModuleCell key) {
  switch (key) {
    case Cell::Module_Base_Score:
      return GameDynamicRes::PersonalInformationCellScoreIcon;
    case Cell::Module_Base_Country:
      return GameDynamicRes::PersonalInformationCellCountryIcon;
    case Cell::Module_Base_Postcard:
      return GameDynamicRes::PersonalInformationCellPostcardIcon;
    case Cell::Module_ButterFly_Common:
      return GameDynamicRes::PersonalInformationCellButterFlyCommonIcon;
    case Cell::Module_ButterFly_Rare:
      return GameDynamicRes::PersonalInformationCellButterFlyRareIcon;
    case Cell::Module_ButterFly_Legendary:
      return GameDynamicRes::PersonalInformationCellButterFlyLegendaryIcon;
  }
  return {};
}

bool ModulePath::RecycleObject(std::string_view address, Node* view) {
  // On false the pool has not taken the view, and it stays where it was.
  if (quitting || !view || address.empty()) return false;
  try {
    Word::ObjectPool::Set(view, address);
    return true;
  } catch (const std::exception& failure) {
    // The failure is logged and not passed on, so that one bad view does not stop the loops in
    // UpdateModule and OnDestroy from returning the others.
    Logging::Error(failure, "A statistics view could not go back to its pool");
    return false;
  }
}

// A cell

void OtherInformationModuleCell::Build() {
  SetSizeDelta({kCellWidth, kCellHeight});
  kit::Backing(*this, kit::Flat(kit::kCream.Shaded(0.96f), 26));
  mIcon = &kit::Icon(*this, "icon", "", 84);
  mIcon->SetPosition(kPlaces.icon);
  mNumText = &kit::Text(*this, "num", "", kit::Ink(44), kCellWidth - 20);
  mNumText->SetPosition(kPlaces.count);
  mNameText = &kit::Text(*this, "name", "", kit::Muted(26), kCellWidth - 20);
  mNameText->SetPosition(kPlaces.name);
}

void OtherInformationModuleCell::UpdateCell(IPersonalInformationCell& cell) {
  mIcon->SetPicture(ModulePath::GetModuleCellIconPath(cell.Key()));
  kit::SetCaption(*mNameText, kit::Key(cell.CellName()));
  mNumText->SetText(std::to_string(cell.CellValue()));
}

// A module

void OtherInformationModule::Build() {
  AddComponent<Stack>(StackLayout{.spacing = 14, .padding = {20, 20, 20, 24}, .fitHeight = true});
  // The height of 0 is only a start: the stack above fits it to the content.
  SetSizeDelta({kModuleWidth, 0});
  kit::Backing(*this, kit::Paper(36));
  mNameText = &kit::Text(*this, "title", "", kit::Ink(34), kModuleWidth - 60);
  mCellCon = &kit::Row(*this, 18);
}

void OtherInformationModule::UpdateModule(IPersonalInformationModule& module) {
  const std::string title = module.ModuleName();
  // A module without a title hides its label, and no caption is looked up for the empty key.
  mNameText->SetActive(!title.empty());
  if (!title.empty()) kit::SetCaption(*mNameText, kit::Key(title));

  const auto& cells = module.Cells();
  // Cells that are gone are returned first, so the loop below can take those same views again. If
  // Score and Country are shown and the module now has Score and Postcard, Country goes back,
  // Score stays and Postcard gets a view from the pool. The iterator moves on by hand because
  // erase returns the next entry.
  for (auto shown = cellDic.begin(); shown != cellDic.end();) {
    const bool kept = std::ranges::any_of(cells, [&](const auto& cell) { return cell->Key() == shown->first; });
    if (kept) {
      ++shown;
      continue;
    }
    ModulePath::RecycleObject(ModulePath::GetModuleCellPath(shown->first), shown->second);
    shown = cellDic.erase(shown);
  }
  for (const auto& cell : cells) {
    // For a new key the map inserts a null entry, and the reference lets the pool's view be stored
    // straight into it.
    OtherInformationModuleCell*& view = cellDic[cell->Key()];
    if (!view) view = TakeFromPool<OtherInformationModuleCell>(ModulePath::GetModuleCellPath(cell->Key()));
    if (!view) {
      // Removes the null entry just inserted, so that cellDic holds only real views. The reference
      // is dead after this, hence the continue.
      cellDic.erase(cell->Key());
      continue;
    }
    Place(*view, *mCellCon);
    view->UpdateCell(*cell);
  }
}

void OtherInformationModule::OnDestroy() {
  // The cells hang under this module but belong to the pool, so they are handed back before the
  // module goes.
  for (const auto& [key, view] : cellDic) ModulePath::RecycleObject(ModulePath::GetModuleCellPath(key), view);
  cellDic.clear();
}

// A tab's list

void OtherInformationTabScroll::Build() {
  Stretch();
  list_ = &kit::ScrollList(*this, "modules", {720, 0}, 24);
  list_->Stretch();
}

void OtherInformationTabScroll::OnEnable() {
  // There is no tab yet when a new list is first enabled. Later, enabling the list again rereads
  // the numbers.
  if (tabInfo) ResetData();
}

void OtherInformationTabScroll::Show(IPersonalInformationTab& tab) {
  // Set before the node is activated, because OnEnable reads the tab.
  tabInfo = &tab;
  SetActive(true);
  // Needed for a list that is already active, such as one just created, since activating it again
  // does not bring on OnEnable.
  ResetData();
}

void OtherInformationTabScroll::ResetData() {
  if (!tabInfo || !list_) return;
  for (const auto& module : tabInfo->Modules()) {
    const std::string_view address = ModulePath::GetModulePath(module->Module());
    if (address.empty()) continue;
    // Rows are kept by module kind, so showing the tab again updates the same views and takes none
    // from the pool.
    OtherInformationModule*& row = rows_[module->Module()];
    if (!row) row = TakeFromPool<OtherInformationModule>(address);
    if (!row) {
      rows_.erase(module->Module());
      continue;
    }
    Place(*row, list_->Content());
    row->UpdateModule(*module);
  }
}

// A tab's button

void OtherInformationTabBtn::Build() {
  SetSizeDelta({240, kTabHeight});
  mTabBtn = &Add<kit::Tappable>("tab", Vec2{240, kTabHeight}, [this] { OnTabClicked(); });
  kit::Backing(mTabBtn->Face(), kit::Flat(kit::kCream.WithAlpha(0.35f), kTabHeight / 2));
  mSelected = &kit::Plate(mTabBtn->Face(), "selected", kit::Raised(kit::Blue, kTabHeight / 2, 5), {240, kTabHeight});
  kit::Text(mTabBtn->Face(), "name", "", kit::Light(32), 210);
  UpdateSelectedState();
}

void OtherInformationTabBtn::SetInfo(IPersonalInformationTab& tab, OtherInformationCell& owner) {
  // Both pointers are kept for later taps, so the tab and its owner must outlive the button.
  tabInfo = &tab;
  otherInformationCell = &owner;
  kit::SetCaption(*mTabBtn->Find<Label>("name"), kit::Key(tab.TabName()));
}

void OtherInformationTabBtn::SetSelected(bool isSelected, bool fire) {
  selected = isSelected;
  UpdateSelectedState();
  // InitTabs fires to load the first list. OnTabBtnClicked must not, because firing calls
  // OnTabBtnClicked again and the two would never stop.
  if (fire) TriggerClicked();
}

void OtherInformationTabBtn::UpdateSelectedState() {
  if (mSelected) mSelected->SetActive(selected);
}

void OtherInformationTabBtn::TriggerClicked() {
  if (tabInfo && otherInformationCell) otherInformationCell->OnTabBtnClicked(*this, *tabInfo);
}

void OtherInformationTabBtn::OnTabClicked() {
  if (!selected) TriggerClicked();
}

// The tab bar

void OtherInformationCell::Build() {
  SetSizeDelta(mSize);
  mTabsCon = &kit::Row(*this, 16);
  mTabsCon->SetPivot(Align::Top).At(Align::Top, 0, -kTabHeight / 2);
  // The list area begins 84 + 24 = 108 below the top, under the tab bar.
  mModulesCon = &Add("modules").Stretch({.top = kTabHeight + 24});
}

void OtherInformationCell::InitTabs() {
  const auto& tabs = PersonalInformationManager::Instance().GetTabs();
  if (!mTabsCon || tabs.empty()) return;
  for (const auto& tab : tabs) {
    const auto index = static_cast<size_t>(tab->Index());
    // Buttons are stored by the tab's own index, not by its place in the list. If the first tab
    // has index 2, the vector grows to three with null at 0 and 1, which is why readers test the
    // entry as well as the size. A tab that already has its button is skipped.
    if (index < tabBtns.size() && tabBtns[index]) continue;
    if (index >= tabBtns.size()) tabBtns.resize(index + 1, nullptr);
    auto& button = mTabsCon->Add<OtherInformationTabBtn>("tab");
    button.SetInfo(*tab, *this);
    tabBtns[index] = &button;
  }
  if (static_cast<size_t>(curSelectedIndex) < tabBtns.size() && tabBtns[curSelectedIndex]) {
    tabBtns[curSelectedIndex]->SetSelected(true, true);
  }
}

void OtherInformationCell::OnTabBtnClicked(OtherInformationTabBtn& button, IPersonalInformationTab& tab) {
  if (static_cast<size_t>(curSelectedIndex) < tabBtns.size() && tabBtns[curSelectedIndex] &&
      tabBtns[curSelectedIndex] != &button) {
    tabBtns[curSelectedIndex]->SetSelected(false, false);
  }
  button.SetSelected(true, false);
  RefreshTabInfo(tab);
  // Must come last: the code above and RefreshTabInfo use the old index to find what to deselect
  // and hide. Going from tab 0 to tab 1 with the index changed first, list 0 would stay visible.
  curSelectedIndex = tab.Index();
}

void OtherInformationCell::RefreshTabInfo(IPersonalInformationTab& tab) {
  // Hiding never creates a list. At the first selection the old and the new index are the same and
  // no list exists yet, so nothing is hidden.
  if (OtherInformationTabScroll* shown = GetTabScroll(curSelectedIndex, false)) shown->Hide();
  if (OtherInformationTabScroll* list = GetTabScroll(tab.Index(), true)) list->Show(tab);
}

OtherInformationTabScroll* OtherInformationCell::GetTabScroll(int index, bool create) {
  const auto at = static_cast<size_t>(index);
  if (at < tabScrolls.size() && tabScrolls[at]) return tabScrolls[at];
  // A tab's list is made only when the tab is first shown, then kept and reused.
  if (!create || !mModulesCon) return nullptr;
  if (at >= tabScrolls.size()) tabScrolls.resize(at + 1, nullptr);
  tabScrolls[at] = &mModulesCon->Add<OtherInformationTabScroll>("tab_modules");
  return tabScrolls[at];
}
