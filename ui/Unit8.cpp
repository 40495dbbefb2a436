/*
 * Builds the fixed-size help window, a read-only memo with the instructions above an OK button
 * that closes it. The constructor fixes the size, creates both controls and only then moves the
 * focus, because Memo points at nothing usable before CreateControls() has run.
 */
#include "ui/Unit8.h"

#include "ui/forms/Place.h"
#include "ui/controls/ReadOnlyMemo.h"
#include "ui/program/WebAddress.h"

#include <QPushButton>
#include <QStringList>

TForm8* Form8 = nullptr;

namespace {

QString HelpText()
{
    // Each entry becomes one line of the memo and an empty entry a blank line; the 51 spaces push
    // the web address to the right.
    return QStringList{
        QStringLiteral("To use this program you must follow the next steps:"),
        QString(),
        QStringLiteral("chose the road category, gears status, Ke and going "),
        QStringLiteral("from the DATA menu. After that type down the speed "),
        QStringLiteral("of the car and then press the Calculate button. In the "),
        QStringLiteral("field below you will see the result of your calculation. "),
        QStringLiteral("For more information please visit my web page"),
        QString(),
        QString(51, QLatin1Char(' ')) + dorvane::WebAddress(),
        QString(),
        QStringLiteral("Thanks for trying this program."),
    }.join(QLatin1Char('\n'));
}

}  // namespace

TForm8::TForm8(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("How to ..."));
    UseFixedBorder(QSize(304, 213));
    CreateControls();
    Memo->setFocus();
}

void TForm8::CreateControls()
{
    Memo = dorvane::Place<TReadOnlyMemo>(this, "Memo", QRect(8, 8, 281, 169));
    Memo->setPlainText(HelpText());

    Button1 = dorvane::Place<QPushButton>(this, "Button1", QRect(120, 184, 75, 25));
    Button1->setText(QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);

    setTabOrder(Memo, Button1);
}

void TForm8::Button1Click()
{
    // The window is only hidden: TProgramWindows holds the object by value, so it can be shown
    // again.
    close();
}
