/*
 * Shows a fixed-size yes/no dialog that offers to make the Lumivane saver file in this desktop's
 * system directory the saver in use. The constructor works out that path and whether the registry
 * already names it. OfferScreenSaver uses that result to skip the dialog, and "Yes" records the
 * path before the dialog closes as accepted.
 */
#include "saver_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/messages.h"
#include "platform/registry.h"
#include "screen_saver_install.h"
#include "settings/settings.h"

TsaverForm::TsaverForm(QWidget* parent)
    : QDialog(parent),
      SaverPath(ScreenSaverPlaces::OfThisDesktop().LumivanePath()),
      AlreadyInstalled(!OtherScreenSaverIsCurrent(SaverPath)),
      Label1(new QLabel("Would you like to use Lumivane as your screensaver?", this)),
      CheckBox1(new QCheckBox("Do not ask this again", this)),
      Button1(new QPushButton("Yes", this)),
      Button2(new QPushButton("No", this)) {
  setWindowTitle("Lumivane");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(514, 74);
  setAutoFillBackground(true);
  QPalette silver = palette();
  silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(silver);

  Label1->setGeometry(8, 12, 497, 21);
  Label1->setAlignment(Qt::AlignCenter);
  QFont font = Label1->font();
  font.setPixelSize(13);
  Label1->setFont(font);
  Label1->setStyleSheet("color: blue;");
  CheckBox1->setGeometry(8, 48, 257, 17);
  Button1->setGeometry(432, 44, 75, 25);
  Button2->setGeometry(352, 44, 75, 25);
  Button1->setDefault(true);
  // Button1Click runs before accept, so the registry is written before exec returns. A failed
  // write is reported, but the dialog still closes as accepted.
  connect(Button1, &QPushButton::clicked, this, [this] {
    Button1Click();
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TsaverForm::Button1Click() {
  if (!RecordCurrentScreenSaver(SaverPath))
    ShowMessage("Cannot write " + RegistryFilePath() + "; the screen saver was not changed.");
}

void OfferScreenSaver(Tsettings& settings) {
  // Special must be exactly 1 and DontAsk false.
  if (settings.Special != 1 || settings.DontAsk) return;
  TsaverForm form;
  // The dialog is not shown when the saver is already recorded, and DontAsk is then left as it
  // was.
  if (form.AlreadyInstalled) return;
  form.exec();
  // DontAsk follows the check box whichever way the dialog was closed, including "No" and the
  // window's close button.
  settings.DontAsk = form.CheckBox1->isChecked();
}
