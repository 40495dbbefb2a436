#include "ui/Unit8.h"

#include "ui/WebAddress.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

TForm8* Form8 = nullptr;

namespace {

QString HelpText()
{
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
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(8, 8, 281, 169);
    Memo->setPlainText(HelpText());
    Memo->setReadOnly(true);
    // Read-only, but the caret still moves and text can be selected and copied.
    Memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Memo->setTabChangesFocus(true);
    QPalette windowColour = Memo->palette();
    windowColour.setColor(QPalette::Base, windowColour.color(QPalette::Window));
    Memo->setPalette(windowColour);
    Memo->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(120, 184, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);

    setTabOrder(Memo, Button1);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event)
{
    // The text keeps Enter and Escape, so neither reaches the default button nor closes the window.
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return TDialogForm::eventFilter(watched, event);
}

void TForm8::Button1Click()
{
    close();
}
