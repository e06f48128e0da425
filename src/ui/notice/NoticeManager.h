#pragma once

#include <array>
#include <map>
#include <memory>

#include "core/Singleton.h"
#include "engine/scene/Node.h"

/// The paths that exist from the start; features add their own below them.
namespace NoticeEnum {
inline constexpr std::string_view CoinBank = "CoinBank";
inline constexpr std::string_view CoinBank_FreeGet = "CoinBank.FreeGet";
inline constexpr std::string_view CoinBank_CostBuy = "CoinBank.CostBuy";
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Home_Shop = "Home.Shop";
inline constexpr std::string_view Home_Main = "Home.Main";
inline constexpr std::string_view Home_Decoration = "Home.Decoration";
inline constexpr std::string_view Home_Events = "Home.Events";
inline constexpr std::string_view Home_Main_FootPrint = "Home.Main.FootPrint";
inline constexpr std::string_view Home_Collection = "Home.Collection";
inline constexpr std::string_view Home_Collection_FootPrint = "Home.Collection.FootPrint";
inline constexpr std::string_view Home_Events_Func = "Home.Events.Func";
inline constexpr std::string_view Home_Events_Activity = "Home.Events.Activity";

inline constexpr std::array NoticeList = {CoinBank,
                                          CoinBank_FreeGet,
                                          CoinBank_CostBuy,
                                          Home,
                                          Home_Shop,
                                          Home_Main,
                                          Home_Decoration,
                                          Home_Events,
                                          Home_Main_FootPrint,
                                          Home_Collection,
                                          Home_Collection_FootPrint,
                                          Home_Events_Func,
                                          Home_Events_Activity};
}  // namespace NoticeEnum

/// One node of the red-dot tree.
class NoticeNode {
 public:
  using ChildMap = std::map<std::string, std::unique_ptr<NoticeNode>>;

  explicit NoticeNode(NoticeNode* parent = nullptr) : parent_(parent) {}

  bool IsNotice() const { return isNotice_; }
  /// The lit leaves at or under it.
  int LitLeaves() const;
  const ChildMap& Children() const { return children_; }
  /// The child of that name, made when missing.
  NoticeNode& AddChild(const std::string& segment);

  /// Only a leaf may be set; the others follow their children.
  bool CanSetNotice() const { return children_.empty(); }
  void SetNotice(bool value);
  /// Notifies even when the value stays the same.
  void SetNoticeWithoutCheck(bool value);
  /// Clears every leaf at or under it.
  void Reset();

  /// Replaces, and hides, the one view that shows exactly while the node is lit.
  void BindUI(Node& ui);
  /// Replaces the node's one callback, which runs now and after every change at or under the node.
  void BindCallBack(OwnerRef owner, std::function<void()> callBack);

 private:
  void RunCallBack() const;

  NoticeNode* parent_;
  ChildMap children_;
  bool isNotice_ = false;
  Weak<Node> bindUI_;
  OwnerRef callBackOwner_;
  std::function<void()> callBack_;
};

/// The red dots, as a tree of dotted paths ("Home.Main.FootPrint"). Features light leaves, and a node is lit while any
/// of its children is. Nothing is stored. With `add`, an operation makes the nodes that its path lacks.
class NoticeManager : public Singleton<NoticeManager> {
 public:
  /// Makes the fixed paths, and has unlocks and postcards checked at every level-up. Once, at start-up.
  void Init();

  NoticeNode* GetNoticeNode(std::string_view path, bool add = false);
  /// Refuses, with an error, a node that has children.
  void SetNotice(std::string_view path, bool value, bool add = false);
  bool IsNotice(std::string_view path);
  /// The lit leaves at or under the path.
  int GetNoticeNum(std::string_view path);
  void BindCallBack(std::string_view path, OwnerRef owner, std::function<void()> callBack, bool add = false);
  void BindUI(std::string_view path, Node& ui, bool add = false);

  void Reset() { root_.Reset(); }
  void ResetNode(std::string_view path);
  /// Writes the states at and under the path to the debug log.
  void DebugNode(const std::string& path, bool onlyNotice);
  /// Tries to light the coin bank and one of its leaves, and writes what came of it to the debug log.
  void DebugLog();

 private:
  NoticeNode root_;
};
