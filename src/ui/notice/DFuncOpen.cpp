/*
 * Keeps two saved id lists, one of unlocked and one of clicked features, and changes a feature's
 * red dot when its id first enters a list. CheckFuncOpen fills the first from the player's level
 * and SetFuncClicked the second. The notice tree saves nothing, so Init raises the dots again from
 * both lists.
 */
#include "ui/notice/DFuncOpen.h"

#include <algorithm>

#include "save/DPlayData.h"
#include "save/SettingsX.h"
#include "ui/notice/NoticeManager.h"

namespace DFuncOpen {
namespace {

constexpr std::string_view kModule = "game_func";
constexpr std::string_view kOpened = "open_arr";
constexpr std::string_view kClicked = "click_arr";

std::vector<int> Ids(std::string_view list) { return SettingsX::GetIntArray(Storages::Key(kModule, list)); }

bool Holds(std::string_view list, int id) { return std::ranges::count(Ids(list), id) > 0; }

/// False when the list held the id already.
bool Append(std::string_view list, int id) {
  if (Holds(list, id)) return false;
  auto ids = Ids(list);
  ids.push_back(id);
  SettingsX::SetIntArray(Storages::Key(kModule, list), ids);
  return true;
}

void SetNotice(const DFunc& func, bool on) {
  // The footprint album sets its own dots.
  if (func.Id == Func_FootPrint) return;
  NoticeManager::Instance().SetNotice(GetFuncOpenNotice(func), on, true);
}

}  // namespace

const std::vector<DFunc>& FuncList() {
  static const std::vector<DFunc> funcs{{Func_FootPrint, 0, "Home.Collection.FootPrint"}};
  return funcs;
}

DFunc GetFuncData(int id) {
  const auto func = std::ranges::find(FuncList(), id, &DFunc::Id);
  return func == FuncList().end() ? DFunc() : *func;
}

std::string GetFuncOpenNotice(const DFunc& func) { return func.NoticeNode + ".FuncOpen"; }

void Init() {
  CheckFuncOpen();
  // Needed for the ids saved in earlier runs: CheckFuncOpen lights a dot just for those it has
  // added now.
  for (const int id : Ids(kOpened)) {
    if (!IsFuncClicked(id)) SetNotice(GetFuncData(id), true);
  }
}

void CheckFuncOpen() {
  for (const DFunc& func : FuncList()) {
    // Strictly below: a feature with OpenLevel 0 opens at top level 1, not at 0.
    if (func.OpenLevel < DPlayData::Instance().TopLevel()) OnFuncOpen(func);
  }
}

bool IsFuncOpen(int id) { return Holds(kOpened, id); }

void OnFuncOpen(const DFunc& func) {
  // An id already in the list changes nothing, so checking again at each level-up doesn't relight
  // a dot that was clicked away.
  if (Append(kOpened, func.Id)) SetNotice(func, true);
}

bool IsFuncClicked(int id) { return Holds(kClicked, id); }

void SetFuncClicked(const DFunc& func) {
  if (Append(kClicked, func.Id)) SetNotice(func, false);
}

}  // namespace DFuncOpen
