/*
 * Supplies the profile tab as a tree of modules and cells whose numbers are fetched on demand. The
 * tab creates its modules at the first call of Modules, and a module creates its cells at the
 * first call of Cells; both then keep handing out the same objects. A cell stores a function
 * instead of a number, so CellValue is as fresh as its source. AnalyticsNameOf maps the cell keys
 * to the names used for reporting.
 */
#include "profile/profile/PersonalInformationTabs.h"

#include <functional>

#include "activities/core/OutsideHooks.h"
#include "puzzle/assist/LetterSpeltComboManager.h"

namespace {

using Cell = PersonalInformationTabModuleCell;

// Nothing is cached: each CellValue call runs the function again, so a long-lived cell does not go
// stale.
class ValueCell : public IPersonalInformationCell {
 public:
  ValueCell(Cell key, std::string name, std::function<int()> value)
      : key_(key), name_(std::move(name)), value_(std::move(value)) {}

  std::string CellName() const override { return name_; }
  int CellValue() const override { return value_(); }
  Cell Key() const override { return key_; }

 private:
  Cell key_;
  std::string name_;
  std::function<int()> value_;
};

// Holds a maker until the cells are first wanted, and the finished cells from then on.
class CellModule : public IPersonalInformationModule {
 public:
  using CellMaker = std::function<std::vector<std::unique_ptr<IPersonalInformationCell>>()>;

  CellModule(PersonalInformationTabModule kind, std::string name, CellMaker makeCells)
      : kind_(kind), name_(std::move(name)), makeCells_(std::move(makeCells)) {}

  std::string ModuleName() const override { return name_; }
  PersonalInformationTabModule Module() const override { return kind_; }
  const std::vector<std::unique_ptr<IPersonalInformationCell>>& Cells() override {
    // The exchange clears the maker as it takes it out, so the cells are made once, even if the
    // maker returns none. Later calls leave the vector alone, and references to it stay good as
    // long as the module lives.
    if (makeCells_) cells_ = std::exchange(makeCells_, nullptr)();
    return cells_;
  }

 private:
  PersonalInformationTabModule kind_;
  std::string name_;
  CellMaker makeCells_;
  std::vector<std::unique_ptr<IPersonalInformationCell>> cells_;
};

/// A cell whose number its feature gives under the cell's name.
std::unique_ptr<IPersonalInformationCell> FeatureCell(Cell key, std::string name) {
  // The name is copied both into the cell and into the function, which outlives this call. Moving
  // it into one argument could empty it before the other is made, as the order of evaluation is
  // not fixed.
  return std::make_unique<ValueCell>(key, name, [name] { return OutsideHooks::ProfileCountOf(name); });
}

std::vector<std::unique_ptr<IPersonalInformationCell>> BaseCells() {
  std::vector<std::unique_ptr<IPersonalInformationCell>> cells;
  // The score comes straight from its manager and counts the Normal play type only, while the
  // other two cells go through OutsideHooks.
  cells.push_back(std::make_unique<ValueCell>(Cell::Module_Base_Score, "score", [] {
    return LetterSpeltComboManager::Instance().GetTotalScore(GamePlayType::Normal);
  }));
  cells.push_back(FeatureCell(Cell::Module_Base_Country, "country"));
  cells.push_back(FeatureCell(Cell::Module_Base_Postcard, "postcard"));
  return cells;
}

// Each string is the label's text id and also the name under which OutsideHooks is asked, so
// changing its spelling changes both.
std::vector<std::unique_ptr<IPersonalInformationCell>> ButterflyCells() {
  std::vector<std::unique_ptr<IPersonalInformationCell>> cells;
  cells.push_back(FeatureCell(Cell::Module_ButterFly_Common, "bf_quality_common"));
  cells.push_back(FeatureCell(Cell::Module_ButterFly_Rare, "bf_quality_rare"));
  cells.push_back(FeatureCell(Cell::Module_ButterFly_Legendary, "bf_quality_lengendary"));
  return cells;
}

class ProfileTab : public IPersonalInformationTab {
 public:
  int Index() const override { return 0; }
  std::string TabName() const override { return "user_profile"; }
  PersonalInformationTab Tab() const override { return PersonalInformationTab::Tab_Profile; }
  const std::vector<std::unique_ptr<IPersonalInformationModule>>& Modules() override {
    // Emptiness serves as the mark for not yet built, which holds because building adds two
    // modules.
    if (modules_.empty()) {
      modules_.push_back(std::make_unique<CellModule>(PersonalInformationTabModule::Module_Base, "", BaseCells));
      modules_.push_back(
          std::make_unique<CellModule>(PersonalInformationTabModule::Module_ButterFly, "butterfly", ButterflyCells));
    }
    return modules_;
  }

 private:
  std::vector<std::unique_ptr<IPersonalInformationModule>> modules_;
};

}  // namespace

std::unique_ptr<IPersonalInformationTab> NewPersonalInformationProfileTab() { return std::make_unique<ProfileTab>(); }

// These names are separate from the cell names: bf_quality_common is reported as bf_com. They
// become the parameter keys of one event in OnLevelUp, so two cells sharing a name would overwrite
// each other. A key without a case falls through to null and goes unreported.
const char* AnalyticsNameOf(PersonalInformationTabModuleCell key) {
  switch (key) {
    case Cell::Module_Base_Score:
      return "score";
    case Cell::Module_Base_Country:
      return "country";
    case Cell::Module_Base_Postcard:
      return "postcard";
    case Cell::Module_ButterFly_Common:
      return "bf_com";
    case Cell::Module_ButterFly_Rare:
      return "bf_rare";
    case Cell::Module_ButterFly_Legendary:
      return "bf_leg";
  }
  return nullptr;
}
