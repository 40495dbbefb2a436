#include "ui/Unit5.h"

#include "core/DecimalSeparator.h"
#include "core/NumberText.h"
#include "ui/program/Conditions.h"
#include "ui/platform/Platform.h"
#include "ui/program/CoreText.h"
#include "ui/boxes/HandlerError.h"
#include "ui/boxes/MessageBox.h"
#include "ui/keys/WindowKeys.h"
#include "ui/program/RegionalApplication.h"
#include "ui/windowing/WindowPlacement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

TForm5* Form5 = nullptr;

namespace {

constexpr QSize OuterSize(204, 100);

// The usual values of Ke, written with the user's decimal separator.
QStringList KeItems()
{
    const QChar separator = QChar::fromLatin1(dorvane::DecimalSeparator());
    QStringList items;
    for (const char* item : {"1,1", "1,2", "1,3", "1,4", "1,5", "1,6", "1,7", "1,8", "1,9", "2,0"})
        items << QString::fromLatin1(item).replace(QLatin1Char(','), separator);
    return items;
}

// Enter or the keypad's Enter, with no modifier held.
bool IsPlainEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TForm5::TForm5(QWidget* parent) : TParameterForm(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Ke"));
    UseSizeableBorder();
    CreateControls();
    if (auto* application = qobject_cast<TRegionalApplication*>(QCoreApplication::instance()))
        connect(application, &TRegionalApplication::DecimalSeparatorChanged, this, &TForm5::WriteKeItems);
    ComboBox1->setFocus();
}

void TForm5::CreateControls()
{
    ComboBox1 = CreateNextControl<QComboBox>("ComboBox1", QRect(8, 8, 177, 21));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(8);
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBox1->addItems(KeItems());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    ComboBox1->setAccessibleName(windowTitle());
    // Installed after the list's own filter, which is created with the view, so this one acts first.
    ComboBox1->view()->installEventFilter(this);

    Button1 = CreateNextControl<QPushButton>("Button1", QRect(8, 40, 177, 25));
    Button1->setText(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, dorvane::Guarded(this, &TForm5::Button1Click));
    // With the list closed, Enter presses OK at once, where the box would first
    // only take in a filled-in completion; while the list is open, the keys are the list's.
    dorvane::AddWindowKeys(*this, dorvane::EnterPressesButton(*this));
}

void TForm5::UseSizeableBorder()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dorvane::SetOuterSizeOnFirstShow(this, OuterSize);
}

void TForm5::WriteKeItems()
{
    // A text in the box, typed or picked, stays as it stands.
    const QString text = ComboBox1->currentText();
    const QStringList items = KeItems();
    for (int index = 0; index < ComboBox1->count(); ++index)
        ComboBox1->setItemText(index, items.at(index));
    if (ComboBox1->currentText() != text)
        ComboBox1->setEditText(text);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyPress = event->type() == QEvent::KeyPress;
    if (!keyPress && event->type() != QEvent::ShortcutOverride)
        return TParameterForm::eventFilter(watched, event);
    auto& key = *static_cast<QKeyEvent*>(event);

    // The list opens with Qt's cursor on its first item but nothing
    // highlighted: Enter then only closes the list, and the first Up or Down
    // highlights that item, rather than Enter picking it unseen. (The list
    // takes Enter as it is offered as a shortcut, before the key press.)
    QAbstractItemView* list = ComboBox1->view();
    if (watched != list)
        return TParameterForm::eventFilter(watched, event);
    const bool highlighted = list->selectionModel()->isSelected(list->currentIndex());
    if (IsPlainEnter(key) && !highlighted) {
        ComboBox1->hidePopup();
        key.accept();
        return true;
    }
    // With an item highlighted the list picks it, but Qt 6.4 leaves the offer
    // it took unaccepted, and the same Enter would then go on to the dialog,
    // its list closed, and press OK as well.
    if (IsPlainEnter(key))
        key.accept();
    const bool upOrDown = key.key() == Qt::Key_Down || key.key() == Qt::Key_Up;
    if (keyPress && upOrDown && !(key.modifiers() & Qt::AltModifier) && !highlighted) {
        list->selectionModel()->select(list->currentIndex(), QItemSelectionModel::ClearAndSelect);
        return true;
    }
    return TParameterForm::eventFilter(watched, event);
}

void TForm5::Button1Click()
{
    const QString text = ComboBox1->currentText();
    if (text.isEmpty()) {
        dorvane::ShowMessage(this, QStringLiteral("Chose a value for Ke"));
        return;
    }
    Conditions.Ke = dorvane::ParseNumber(dorvane::ToCoreText(text));
    accept();
}
