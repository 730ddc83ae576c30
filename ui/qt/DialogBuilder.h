#pragma once

#include "dialog/DialogTemplates.h"

#include <QIcon>

class QDialog;

/// Gives `dialog` the template's caption and creates its controls as children, in template
/// order, which is also their tab order. Each control's object name is the template's name.
void CreateControls(QDialog& dialog, const DialogTemplate& dialogTemplate, const QIcon& icon);

/// Sizes the dialog and places every control of the template in the units of the dialog's
/// current font. Called again whenever the font changes.
void PlaceControls(QDialog& dialog, const DialogTemplate& dialogTemplate);
