#pragma once

#include <map>

#include "core/Prelude.h"
#include "engine/widgets/ScrollView.h"

class FootPrintGridAdapter;

/// The strip of flags beside the album. The country in view is highlighted, and a tap on another scrolls there.
class FootPrintCountryListAdapter : public ScrollView {
 public:
  explicit FootPrintCountryListAdapter(FootPrintGridAdapter& album) : album_(album) {}

  /// Scrolls to the country that the album shows, and highlights it.
  void AutoJump();
  /// 0 before any selection.
  int CurSelectedId() const { return curSelectedId_; }

 private:
  void Build() override;
  void AddItem(int countryId, std::string_view icon);
  void Select(int countryId);
  void OnItemClicked(int countryId);

  FootPrintGridAdapter& album_;
  /// By country.
  std::map<int, Node*> items_;
  int curSelectedId_ = 0;
};
