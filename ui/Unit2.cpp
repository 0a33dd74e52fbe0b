#include "ui/Unit2.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) { setObjectName("AboutBox"); }
