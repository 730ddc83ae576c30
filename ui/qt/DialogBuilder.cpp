// Turns a dialog template into Qt widgets with absolute geometry: the template's dialog units
// are converted with the dialog font's metrics, so no layout manager is involved and the
// dialog keeps the template's proportions at any font size. Each control gets the tooltip,
// accessible name and placeholder that dialog/ControlTexts.h gives it.
#include "ui/qt/DialogBuilder.h"

#include "dialog/ControlTexts.h"
#include "ui/qt/DialogUnits.h"
#include "ui/qt/TextConversion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include <limits>

namespace
{
constexpr int kIconPixels = 32; // an icon control shows its icon at the standard size
constexpr char kTemplateIdProperty[] = "controlId";

QWidget* CreateControl(QDialog& dialog, const ControlTemplate& control, const QIcon& icon)
{
    const QString caption = ResourceText(control.caption);
    switch (control.kind)
    {
    case ControlKind::DefaultPushButton:
    {
        auto* button = new QPushButton(caption, &dialog);
        button->setAutoDefault(true);
        button->setDefault(true);
        return button;
    }
    case ControlKind::PushButton:
    {
        auto* button = new QPushButton(caption, &dialog);
        button->setAutoDefault(true);
        return button;
    }
    case ControlKind::ListBox:
    {
        auto* list = new QListWidget(&dialog);
        list->setSortingEnabled(false);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection); // Remove takes several at once
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setTextElideMode(Qt::ElideMiddle); // a long path keeps its file name visible
        list->setUniformItemSizes(true);
        return list;
    }
    case ControlKind::Edit:
    {
        // A folder text of any length is shown and given back whole; the field's default
        // limit of 32767 characters would cut a longer stored text.
        auto* edit = new QLineEdit(&dialog);
        edit->setMaxLength(std::numeric_limits<int>::max());
        return edit;
    }
    case ControlKind::AutoRadioButton:
    {
        auto* radio = new QRadioButton(caption, &dialog);
        radio->setAutoExclusive(true);
        return radio;
    }
    case ControlKind::AutoCheckBox:
        return new QCheckBox(caption, &dialog);
    case ControlKind::GroupBox:
    {
        auto* group = new QGroupBox(caption, &dialog);
        // A group box only frames its neighbours: it takes no clicks and lies beneath them.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    case ControlKind::Icon:
    {
        auto* label = new QLabel(&dialog);
        label->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
        return label;
    }
    case ControlKind::StaticText:
    {
        auto* label = new QLabel(caption, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    }
    return nullptr;
}
// The tooltip, the accessible name and an edit's placeholder, where the control has them.
void ApplyControlTexts(QWidget& widget, std::string_view name)
{
    const ControlTexts* texts = FindControlTexts(name);
    if (texts == nullptr)
        return;
    widget.setToolTip(ResourceText(texts->tooltip));
    widget.setAccessibleName(ResourceText(texts->accessibleName));
    if (auto* edit = qobject_cast<QLineEdit*>(&widget); edit != nullptr && !texts->placeholder.empty())
        edit->setPlaceholderText(ResourceText(texts->placeholder));
}
} // namespace

void CreateControls(QDialog& dialog, const DialogTemplate& dialogTemplate, const QIcon& icon)
{
    dialog.setWindowTitle(ResourceText(dialogTemplate.caption));
    // A title bar with the system menu and the close box, but no minimise, maximise or
    // context-help box.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);

    // The focus chain follows the template's order for every control; the focus policies say
    // where Tab stops (a control with a tab stop), so a control that takes one later (the
    // checked radio button) is met at its own place.
    QWidget* previous = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls)
    {
        QWidget* widget = CreateControl(dialog, control, icon);
        widget->setObjectName(ResourceText(control.name));
        widget->setProperty(kTemplateIdProperty, control.id);
        ApplyControlTexts(*widget, control.name);
        if (control.tabStop)
            widget->setFocusPolicy(Qt::StrongFocus);
        else if (qobject_cast<QAbstractButton*>(widget) != nullptr)
            widget->setFocusPolicy(Qt::ClickFocus); // reached by a click, not by Tab
        else
            widget->setFocusPolicy(Qt::NoFocus);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
        if (control.kind == ControlKind::GroupBox)
            widget->lower();
    }
    PlaceControls(dialog, dialogTemplate);
}

void PlaceControls(QDialog& dialog, const DialogTemplate& dialogTemplate)
{
    const DialogBaseUnits units = BaseUnitsOf(dialog.font());
    const QRect client = DialogRectToPixels(units, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    dialog.setFixedSize(client.size());

    for (const ControlTemplate& control : dialogTemplate.controls)
    {
        auto* widget = dialog.findChild<QWidget*>(ResourceText(control.name), Qt::FindDirectChildrenOnly);
        if (widget == nullptr)
            continue;
        QRect place = DialogRectToPixels(units, control.x, control.y, control.cx, control.cy);
        if (control.kind == ControlKind::Icon)
            place.setSize(QSize(kIconPixels, kIconPixels));
        widget->setGeometry(place);
    }
}
