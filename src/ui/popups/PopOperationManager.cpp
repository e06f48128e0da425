#include "ui/popups/PopOperationManager.h"

#include <algorithm>

#include "config/tables/InterfaceTables.h"
#include "core/Logging.h"
#include "engine/Timer.h"
#include "platform/Text.h"
#include "ui/panel/UIManager.h"

namespace {

/// A pop-up still counts as waiting this long after its action, while its panel comes up.
constexpr Seconds kSettleTime = 0.03s;

int MaxPopCount(PopNodeType node) { return node == PopNodeType::ClassicPlay ? 10 : 3; }

/// The visits of the panels open now.
std::vector<OwnerRef> OpenVisits() {
  std::vector<OwnerRef> visits;
  for (const UIPanel* panel : UI().OpenPanels()) visits.emplace_back(panel->WhileOpen());
  return visits;
}

/// Whether a panel opened since `before` stands in the player's way: one that the player went into while a pop-up was
/// on its way, which the pop-up would cover, or close as it covers it. A flight or a guide's arrow, which lets the back
/// key pass, does not count, nor does a panel on its way out.
bool OpenedInTheWay(const std::vector<OwnerRef>& before) {
  return std::ranges::any_of(UI().OpenPanels(), [&](UIPanel* panel) {
    return !panel->IsClosing() && !panel->IsBaseUI() && !panel->IsNewBaseUI() && panel->AcceptNativeBackTrigger() &&
           std::ranges::find(before, OwnerRef(panel->WhileOpen())) == before.end();
  });
}

}  // namespace

PopOperation::PopOperation(const DataPop_Operations& row)
    : row_(&row), delayTime_(Text::ParseFloat(row.delay_time).value_or(0)) {}

int PopOperation::Id() const { return row_->id; }
int PopOperation::OrderNum() const { return row_->order_num; }
bool PopOperation::IsNecessary() const { return row_->is_necessary == 1; }
bool PopOperation::InterruptNext() const { return row_->will_interrupt_next == 1; }

void PopOperation::AddListener(OwnerRef owner, PopTest canShow, Action onShow) {
  owner_ = std::move(owner);
  canShow_ = std::move(canShow);
  onShow_ = std::move(onShow);
}

// Both call copies, as a callback may register another in its own place.

bool PopOperation::IsCanShow() const {
  bool canShow = false;
  if (canShow_ && owner_.IsAlive()) Guarded("pop-up test", [&] { canShow = PopTest(canShow_)(); });
  return canShow;
}

void PopOperation::Show() const {
  if (onShow_ && owner_.IsAlive()) Guarded("pop-up", Action(onShow_));
}

void PopOperationManager::OnInit() {
  if (!operationDatas_.empty()) return;
  for (const DataPop_Operations* row : DataPop_Operations::GetList()) {
    operationDatas_[static_cast<PopNodeType>(row->pop_node_type)].operations.emplace_back(*row);
  }
  for (auto& [node, data] : operationDatas_) std::ranges::stable_sort(data.operations, {}, &PopOperation::OrderNum);
}

PopOperationManager::OperationData* PopOperationManager::Find(PopNodeType node) {
  const auto found = operationDatas_.find(node);
  return node == PopNodeType::None || found == operationDatas_.end() ? nullptr : &found->second;
}

void PopOperationManager::RefillQueues() {
  for (auto& [node, data] : operationDatas_) data.next = 0;
}

void PopOperationManager::OnEnterPopNode(PopNodeType node, const Action& registration) {
  ++visit_;
  current_ = node;
  isInterruptNext_ = isPreparePopNext_ = false;
  RefillQueues();
  if (registration) registration();
  TryShow();
}

void PopOperationManager::AddListener(PopNodeType node, int popId, OwnerRef owner, PopTest canShow, Action onShow) {
  OperationData* data = Find(node);
  if (!data) {
    if (node != PopNodeType::None)
      Logging::Warn("No pop-up is listed for node {}: {} is not queued", static_cast<int>(node), popId);
    return;
  }
  const auto operation = std::ranges::find(data->operations, popId, &PopOperation::Id);
  if (operation == data->operations.end()) return;
  operation->AddListener(std::move(owner), std::move(canShow), std::move(onShow));
}

void PopOperationManager::AddListener(int popId, OwnerRef owner, PopTest canShow, Action onShow) {
  AddListener(current_, popId, std::move(owner), std::move(canShow), std::move(onShow));
}

void PopOperationManager::TryShow(bool reset) {
  if (reset) RefillQueues();
  OperationData* data = Find(current_);
  if (!data || isInterruptNext_ || isPreparePopNext_ || data->next == data->operations.size()) return;

  const PopOperation* operation = &data->operations[data->next++];
  if (data->popCount >= MaxPopCount(current_) && !operation->IsNecessary()) {
    operation = GetOtherNessaryOperation();
    if (!operation) return Kill();
  }
  if (!operation->IsCanShow()) return TryShow();

  if (operation->HaveShowAction()) DelayShow(*operation);
  ++data->popCount;
  if (operation->InterruptNext()) isInterruptNext_ = true;
}

const PopOperation* PopOperationManager::GetOtherNessaryOperation() {
  OperationData* data = Find(current_);
  while (data && data->next < data->operations.size()) {
    const PopOperation& operation = data->operations[data->next++];
    if (operation.IsNecessary()) return &operation;
  }
  return nullptr;
}

void PopOperationManager::DelayShow(const PopOperation& operation) {
  if (std::exchange(isPreparePopNext_, true)) return;
  ++waitingToShow_;
  const auto show = [this, &operation, visit = visit_] {
    if (visit != visit_) {
      --waitingToShow_;
      return;
    }
    operation.Show();
    Timer::After(this, kSettleTime, [this] { --waitingToShow_; });
    isPreparePopNext_ = false;
  };
  // What the player opened meanwhile keeps the pop-up waiting until it has gone, unless the screen leaves first.
  Timer::After(this, operation.DelayTime(), [this, show, visit = visit_, before = OpenVisits()] {
    if (visit != visit_ || !OpenedInTheWay(before)) return show();
    Timer::When(
        this, [this, visit, before] { return visit != visit_ || !OpenedInTheWay(before); }, show);
  });
}

bool PopOperationManager::IsWaitingShowPop(PopNodeType node) {
  if (node == PopNodeType::None) return false;
  if (waitingToShow_ > 0) return true;
  const OperationData* data = Find(node);
  return data && data->popCount < 1 && std::ranges::any_of(data->operations, &PopOperation::IsCanShow);
}

void PopOperationManager::ResetCurNodeData(PopNodeType node) {
  if (node == current_) Kill();
}

void PopOperationManager::Kill() {
  if (OperationData* data = Find(current_)) data->popCount = 0;
  ++visit_;
  current_ = PopNodeType::None;
}
