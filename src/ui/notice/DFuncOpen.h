#pragma once

#include <string>
#include <vector>

/// A feature that unlocks by level.
struct DFunc {
  int Id = 0;
  /// The feature opens once the player is past this level.
  int OpenLevel = 0;
  /// Its path in the red-dot tree.
  std::string NoticeNode;
};

/// Which features have unlocked and which of them the player has opened since; keeps their red dots up to date.
namespace DFuncOpen {

inline constexpr int Func_FootPrint = 1;

const std::vector<DFunc>& FuncList();
/// An empty DFunc for an unknown id.
DFunc GetFuncData(int id);
std::string GetFuncOpenNotice(const DFunc& func);

/// Run at start-up: unlocks what is due and raises the dots of the features not opened yet.
void Init();
/// Unlocks what the player's level allows.
void CheckFuncOpen();

bool IsFuncOpen(int id);
void OnFuncOpen(const DFunc& func);
bool IsFuncClicked(int id);
void SetFuncClicked(const DFunc& func);

}  // namespace DFuncOpen
