#pragma once

#include <memory>
#include <string>
#include <vector>

/// The statistics that the profile page shows: tabs, which hold titled modules, which hold cells. Each cell reads its
/// number from its feature at the moment it is asked, so a feature can add one without the page knowing it.

enum class PersonalInformationTab { Tab_Profile = 0 };
enum class PersonalInformationTabModule { Module_Base = 0, Module_ButterFly = 1 };
enum class PersonalInformationTabModuleCell {
  Module_Base_Score = 0,
  Module_Base_Country = 1,
  Module_Base_Postcard = 2,
  Module_ButterFly_Common = 3,
  Module_ButterFly_Rare = 4,
  Module_ButterFly_Legendary = 5,
};

class IPersonalInformationCell {
 public:
  virtual ~IPersonalInformationCell() = default;
  /// Text id of the label.
  virtual std::string CellName() const = 0;
  virtual int CellValue() const = 0;
  virtual PersonalInformationTabModuleCell Key() const = 0;
};

class IPersonalInformationModule {
 public:
  virtual ~IPersonalInformationModule() = default;
  /// Text id of the title; empty for none.
  virtual std::string ModuleName() const = 0;
  virtual PersonalInformationTabModule Module() const = 0;
  virtual const std::vector<std::unique_ptr<IPersonalInformationCell>>& Cells() = 0;
};

class IPersonalInformationTab {
 public:
  virtual ~IPersonalInformationTab() = default;
  /// Where its button stands in the bar.
  virtual int Index() const = 0;
  virtual std::string TabName() const = 0;
  virtual PersonalInformationTab Tab() const = 0;
  virtual const std::vector<std::unique_ptr<IPersonalInformationModule>>& Modules() = 0;
};

/// The one tab there is: the score, the journey and the butterflies.
std::unique_ptr<IPersonalInformationTab> NewPersonalInformationProfileTab();

/// The analytics name of a cell's number, or null for a cell that is not reported.
const char* AnalyticsNameOf(PersonalInformationTabModuleCell key);
