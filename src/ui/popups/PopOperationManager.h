#pragma once

#include <map>

#include "core/PopIdDef.h"
#include "core/Singleton.h"

struct DataPop_Operations;

/// The screens at which pop-ups queue.
enum class PopNodeType {
  None,
  Home,
  ClassicPlay,
  ColorPlay,
  ClassicGameWin,
  ColorGameWin,
  DialyPuzzlePlayV1,
  DialyPuzzlePlayV2,
};

/// Whether a pop-up may show now.
using PopTest = std::function<bool()>;

/// A row of "pop_operations" with what a screen has registered for it.
class PopOperation {
 public:
  explicit PopOperation(const DataPop_Operations& row);

  int Id() const;
  int OrderNum() const;
  bool IsNecessary() const;
  bool InterruptNext() const;
  Seconds DelayTime() const { return delayTime_; }

  void AddListener(OwnerRef owner, PopTest canShow, Action onShow);
  bool IsCanShow() const;
  bool HaveShowAction() const { return onShow_ != nullptr; }
  void Show() const;

 private:
  const DataPop_Operations* row_;
  Seconds delayTime_;
  OwnerRef owner_;
  PopTest canShow_;
  Action onShow_;
};

/// Shows the pop-ups and guides that are due at a screen one at a time, in the order of "pop_operations". A screen
/// enters its node and registers a test and an action for each id; every pop-up calls `TryShow` when it closes.
class PopOperationManager : public Singleton<PopOperationManager> {
 public:
  /// Reads the table. Once, at start-up.
  void OnInit();

  /// Makes `node` current, refills the queues, runs `registration` and takes the first pop-up.
  void OnEnterPopNode(PopNodeType node, const Action& registration = {});
  /// Replaces what was registered for the id; one without a row at the node is ignored. A test may show the pop-up
  /// itself and come without an action.
  void AddListener(PopNodeType node, int popId, OwnerRef owner, PopTest canShow, Action onShow = {});
  /// The same at the current node.
  void AddListener(int popId, OwnerRef owner, PopTest canShow, Action onShow = {});

  /// Takes the next pop-up whose test passes; with `reset`, looking from the top of the table again.
  void TryShow(bool reset = false);
  /// Takes the current node's queue up to its next necessary pop-up, which it answers; null when there is none.
  const PopOperation* GetOtherNessaryOperation();
  /// A pop-up is on its way, or the node has shown none yet and one is due.
  bool IsWaitingShowPop(PopNodeType node);

  PopNodeType CurPopNodeType() const { return current_; }
  /// Ends `node` if it is the current one. Screens call it as they leave.
  void ResetCurNodeData(PopNodeType node);
  /// Ends the current node and forgets how many pop-ups it has shown.
  void Kill();

 private:
  struct OperationData {
    std::vector<PopOperation> operations;
    /// The queue is the operations from this index on.
    size_t next = 0;
    int popCount = 0;
  };

  OperationData* Find(PopNodeType node);
  void RefillQueues();
  void DelayShow(const PopOperation& operation);

  std::map<PopNodeType, OperationData> operationDatas_;
  PopNodeType current_ = PopNodeType::None;
  bool isInterruptNext_ = false, isPreparePopNext_ = false;
  /// Pop-ups taken and not shown yet, or only a moment ago.
  int waitingToShow_ = 0;
  /// Counts the visits to the nodes: a pop-up taken in one visit is not shown once the screen has left or come again.
  int visit_ = 0;
};
