#pragma once
// The usual foot of a small dialog: its content above, the OK and Cancel buttons
// at the bottom right.
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

inline void LayOutAboveButtons(QDialog& dialog, QLayout* content, QPushButton* ok, QPushButton* cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(content);
  layout->addLayout(buttons);
}
