// The range dialog: Automatic or a typed manual range, checked on OK and stored in the settings.
#pragma once

#include <QWidget>
#include <array>

#include "scan/range_check.h"
#include "scan/search_records.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

// A modeless window without owner that discards itself on closing. It starts nothing: a
// successful OK only writes AutoMode and, for a manual range, StartIP and EndIP.
class frmAdvanced : public QWidget {
  Q_OBJECT

 public:
  // Creates the controls and runs the load step from the settings.
  explicit frmAdvanced(SearchSettings& settings);

  QLabel* Label1;
  std::array<QRadioButton*, 2> IPType;  // [0] is index 1, Automatic; [1] index 2, Manual
  QLabel* Label8;
  std::array<QLineEdit*, 4> txtStartIP;  // [0] is txtStartIP1
  QLabel* Label9;
  std::array<QLineEdit*, 4> txtEndIP;  // [0] is txtEndIP1
  std::array<QLabel*, 6> dots;         // Label2 to Label7
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  void CreateControls();
  void Load();
  void IPType_Click(int Index);
  void cmdOK_Click();
  RangeBoxes Boxes() const;

  SearchSettings& settings_;
};

}  // namespace vantrel
