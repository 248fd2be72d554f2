/*
 * TDegMinSecWindow is a Qt front for a TDegMinSec held in box_, which does every conversion
 * between an angle and its text fields. SetValue runs the angle through box_ and copies the
 * resulting fields into the edits. Value reads the edits back into a copy of box_ and lets it
 * compute the angle. Execute chains the two around a modal exec, so a caller gets either the
 * edited angle or nothing. Every caption is a dictionary phrase looked up by number.
 */
#include "degrees_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "button_row.h"
#include "settings/lingua.h"

namespace {
QString PhraseText(const Tlingua& phrases, int number) { return QString::fromStdString(phrases.Phrase(number)); }
}  // namespace

// The latitude flag picks which of two phrases captions the sign box.
TDegMinSecWindow::TDegMinSecWindow(const Tlingua& phrases, bool latitude, QWidget* parent)
    : QDialog(parent),
      DegreesLabel(new QLabel(PhraseText(phrases, 27), this)),
      MinutesLabel(new QLabel(PhraseText(phrases, 28), this)),
      SecondsLabel(new QLabel(PhraseText(phrases, 29), this)),
      DegreesEdit(new QLineEdit(this)),
      MinutesEdit(new QLineEdit(this)),
      SecondsEdit(new QLineEdit(this)),
      NegativeBox(new QCheckBox(PhraseText(phrases, latitude ? 204 : 206), this)),
      OkButton(new QPushButton(PhraseText(phrases, 57), this)),
      CancelButton(new QPushButton(PhraseText(phrases, 58), this)) {
  // The title is made by TDegMinSec::Title from the three label captions, so it is always in the
  // dictionary's language.
  setWindowTitle(QString::fromStdString(TDegMinSec::Title(DegreesLabel->text().toStdString(),
                                                          MinutesLabel->text().toStdString(),
                                                          SecondsLabel->text().toStdString())));
  auto* grid = new QGridLayout;
  grid->addWidget(DegreesLabel, 0, 0);
  grid->addWidget(MinutesLabel, 0, 1);
  grid->addWidget(SecondsLabel, 0, 2);
  grid->addWidget(DegreesEdit, 1, 0);
  grid->addWidget(MinutesEdit, 1, 1);
  grid->addWidget(SecondsEdit, 1, 2);
  grid->addWidget(NegativeBox, 2, 0, 1, 3);
  LayOutAboveButtons(*this, grid, OkButton, CancelButton);
  // Being the default button lets Enter in any edit accept the dialog.
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TDegMinSecWindow::SetValue(double angle) {
  box_.SetValue(angle);
  DegreesEdit->setText(QString::fromStdString(box_.Degrees));
  MinutesEdit->setText(QString::fromStdString(box_.Minutes));
  SecondsEdit->setText(QString::fromStdString(box_.Seconds));
  NegativeBox->setChecked(box_.Negative);
}

double TDegMinSecWindow::Value() const {
  // Reading into a copy keeps Value const and leaves box_ as SetValue left it, so whatever
  // TDegMinSec holds beyond the four fields shown still comes from the last SetValue.
  TDegMinSec read = box_;
  read.Degrees = DegreesEdit->text().toStdString();
  read.Minutes = MinutesEdit->text().toStdString();
  read.Seconds = SecondsEdit->text().toStdString();
  read.Negative = NegativeBox->isChecked();
  return read.Value();
}

std::optional<double> TDegMinSecWindow::Execute(double angle) {
  SetValue(angle);
  // On Cancel or a closed window the caller gets no value.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Value();
}
