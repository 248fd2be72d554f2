/*
 * Builds the news page: two advice labels, the show-feed box, the address field and an interval
 * row. The interval row's controls are enabled only while "Update automatically" is checked. The
 * interval list is editable, so any number can be typed, and Interval reads back whatever text is
 * there.
 */
#include "rss_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// This is the interval shown first. Interval also returns it when the text is not a usable number.
constexpr int kDefaultInterval = 5;
}

TrssDialog::TrssDialog(QWidget* parent)
    : QWidget(parent),
      Label4(new QLabel("Using an RSS news feed is only recommended if you have a broadband connection", this)),
      Label5(new QLabel("Note that the RSS news feed is not displayed in wide screen format", this)),
      CheckBox1(new QCheckBox("Show RSS news feed", this)),
      Label1(new QLabel("RSS web address", this)),
      Edit1(new QLineEdit(this)),
      CheckBox2(new QCheckBox("Update automatically", this)),
      Label2(new QLabel("every", this)),
      ComboBox1(new QComboBox(this)),
      Label3(new QLabel("minutes", this)) {
  Label4->setWordWrap(true);
  Label5->setWordWrap(true);
  // Because the list is editable, its text can be any typed value and not only one of the listed
  // numbers, so Interval has to parse it.
  ComboBox1->setEditable(true);
  for (int minutes : {1, 2, 5, 10, 15, 20, 30, 45, 60, 90, 120}) ComboBox1->addItem(QString::number(minutes));
  ComboBox1->setEditText(QString::number(kDefaultInterval));

  auto* interval = new QHBoxLayout;
  interval->addWidget(CheckBox2);
  interval->addWidget(Label2);
  interval->addWidget(ComboBox1);
  interval->addWidget(Label3);
  interval->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label4, 0, 0, 1, 2);
  grid->addWidget(Label5, 1, 0, 1, 2);
  grid->addWidget(CheckBox1, 2, 0, 1, 2);
  grid->addWidget(Label1, 3, 0);
  grid->addWidget(Edit1, 3, 1);
  grid->addLayout(interval, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);

  // toggled fires only on a change, so the call below sets the first state: the box starts
  // unchecked, which leaves the interval row disabled.
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  UpdateEnabled();
}

void TrssDialog::SetInterval(int minutes) {
  ComboBox1->setEditText(QString::number(minutes));
  UpdateEnabled();
}

int TrssDialog::Interval() const {
  bool ok = false;
  const int minutes = ComboBox1->currentText().trimmed().toInt(&ok);
  // For example, "  15 " gives 15, while "0", "-3", "abc" or an empty text give 5.
  return ok && minutes >= 1 ? minutes : kDefaultInterval;
}

void TrssDialog::UpdateEnabled() {
  const bool on = CheckBox2->isChecked();
  Label2->setEnabled(on);
  ComboBox1->setEnabled(on);
  Label3->setEnabled(on);
}
