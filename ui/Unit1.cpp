#include "ui/Unit1.h"

#include "core/BrakingDistance.h"
#include "core/DecimalSeparator.h"
#include "core/SpeedFilter.h"
#include "ui/platform/Announcement.h"
#include "ui/program/Conditions.h"
#include "ui/program/CoreText.h"
#include "ui/forms/FormFont.h"
#include "ui/boxes/HandlerError.h"
#include "ui/controls/KeyPressEdit.h"
#include "ui/keys/MenuLetters.h"
#include "ui/boxes/MessageBox.h"
#include "ui/forms/Place.h"
#include "ui/windowing/ShowModal.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit8.h"
#include "ui/keys/WindowKeys.h"
#include "ui/windowing/HeldSize.h"
#include "ui/windowing/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The controls' flat one-pixel bevel. The disabled result field takes the
// window's colour, and its text keeps the normal text colour: the result is
// what the user came for, not to be drawn in the pale disabled colour.
constexpr auto FieldStyle = "QLineEdit { border: 1px solid palette(dark); padding: 0 1px; background: palette(base); }"
                            "QLineEdit:disabled { background: palette(window); color: palette(window-text); }";

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu* AddMenu(QMenuBar* menuBar, const char* name, const QString& caption)
{
    QMenu* menu = menuBar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The window a menu item shows. TProgramWindows creates it before the main
// window can be used; a menu used without it is a fault of the program, which
// ends here, in every build, naming the window, rather than anywhere after.
QDialog& Existing(QDialog* form, const char* name)
{
    if (form == nullptr)
        qFatal("TForm1: %s does not exist; TProgramWindows creates it with the main window", name);
    return *form;
}

}  // namespace

using dorvane::Place;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dorvane"));
    CreateControls();
    CreateMenu();
    CreateKeys();
    dorvane::CentreOnFirstShow(this);
    Edit1->setFocus();
}

void TForm1::CreateControls()
{
    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    clientArea->setFixedSize(377, 128);
    clientArea->setFont(dorvane::FormFont());
    clientArea->setStyleSheet(QLatin1String(FieldStyle));
    setCentralWidget(clientArea);

    Label1 = Place<QLabel>(clientArea, "Label1", QRect(8, 0, 68, 13));
    Label1->setText(QStringLiteral("Speed [km/h]:"));
    Edit1 = Place<TKeyPressEdit>(clientArea, "Edit1", QRect(8, 16, 361, 21));
    connect(Edit1, &TKeyPressEdit::KeyPress, this, &TForm1::Edit1KeyPress);
    Edit1->setAccessibleName(Label1->text());
    Label1->setBuddy(Edit1);

    Label2 = Place<QLabel>(clientArea, "Label2", QRect(8, 48, 73, 13));
    Label2->setText(QStringLiteral("Result [meters]:"));
    Edit2 = Place<QLineEdit>(clientArea, "Edit2", QRect(8, 64, 361, 21));
    Edit2->setEnabled(false);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setAccessibleName(Label2->text());
    Label2->setBuddy(Edit2);

    Button1 = Place<QPushButton>(clientArea, "Button1", QRect(200, 96, 75, 25));
    Button1->setText(QStringLiteral("Calculate"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, dorvane::Guarded(this, &TForm1::Button1Click));
    Button2 = Place<QPushButton>(clientArea, "Button2", QRect(296, 96, 75, 25));
    Button2->setText(QStringLiteral("Close"));
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
}

void TForm1::CreateMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // A desktop's global menu would take the bar away, and the first-letter keys with it.
    MainMenu1->setNativeMenuBar(false);

    File1 = AddMenu(MainMenu1, "File1", QStringLiteral("File"));
    New1 = AddItem(File1, "New1", QStringLiteral("New"));
    N1 = AddItem(File1, "N1", QStringLiteral("-"));
    Close1 = AddItem(File1, "Close1", QStringLiteral("Close"));

    Data1 = AddMenu(MainMenu1, "Data1", QStringLiteral("Data"));
    Roadcategory1 = AddItem(Data1, "Roadcategory1", QStringLiteral("Road category"));
    Gears1 = AddItem(Data1, "Gears1", QStringLiteral("Gears status"));
    Weather1 = AddItem(Data1, "Weather1", QStringLiteral("Going"));
    Ke1 = AddItem(Data1, "Ke1", QStringLiteral("Ke"));

    Help1 = AddMenu(MainMenu1, "Help1", QStringLiteral("Help"));
    Help2 = AddItem(Help1, "Help2", QStringLiteral("How to ..."));
    N2 = AddItem(Help1, "N2", QStringLiteral("-"));
    About1 = AddItem(Help1, "About1", QStringLiteral("About"));

    connect(New1, &QAction::triggered, this, &TForm1::New1Click);
    connect(Close1, &QAction::triggered, this, &TForm1::Close1Click);
    connect(Roadcategory1, &QAction::triggered, this, &TForm1::Roadcategory1Click);
    connect(Gears1, &QAction::triggered, this, &TForm1::Gears1Click);
    connect(Weather1, &QAction::triggered, this, &TForm1::Weather1Click);
    connect(Ke1, &QAction::triggered, this, &TForm1::Ke1Click);
    connect(Help2, &QAction::triggered, this, &TForm1::Help2Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);

    dorvane::EnableFirstLetterKeys(MainMenu1);
}

void TForm1::CreateKeys()
{
    dorvane::AddWindowKeys(*this, dorvane::EnterPressesButton(*this) + dorvane::MenuOpeningKeys(MainMenu1));
}

void TForm1::Edit1KeyPress(char& Key)
{
    Key = dorvane::FilterSpeedKey(Key, dorvane::ToCoreText(Edit1->text()), dorvane::DecimalSeparator());
}

void TForm1::Button1Click()
{
    const std::optional<std::string> distance =
        dorvane::CalculateDistance(Conditions, dorvane::ToCoreText(Edit1->text()));
    if (!distance) {
        dorvane::ShowMessage(this, QStringLiteral("There is no any input data."));
        return;
    }
    Edit2->setText(dorvane::FromCoreText(*distance));
    AnnounceResult();
}

void TForm1::AnnounceResult()
{
    // However Calculate was pressed (Enter, Space on the button, a click), the
    // result field never takes the focus, and a screen reader would say nothing.
    dorvane::Announce(*this, Label2->text() + u' ' + Edit2->text());
}

void TForm1::New1Click()
{
    Edit1->clear();
    Edit2->clear();
}

void TForm1::Close1Click()
{
    close();
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

void TForm1::Roadcategory1Click()
{
    dorvane::ShowModal(this, Existing(Form2, "Form2"));
}

void TForm1::Gears1Click()
{
    dorvane::ShowModal(this, Existing(Form3, "Form3"));
}

void TForm1::Weather1Click()
{
    dorvane::ShowModal(this, Existing(Form4, "Form4"));
}

void TForm1::Ke1Click()
{
    dorvane::ShowModal(this, Existing(Form5, "Form5"));
}

void TForm1::Help2Click()
{
    dorvane::ShowModal(this, Existing(Form8, "Form8"));
}

void TForm1::About1Click()
{
    dorvane::ShowModal(this, Existing(Form6, "Form6"));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    // The window is as large as the menu bar over the 377 x 128 client area,
    // the smallest size its layout allows with the menu bar; a border dragged
    // or a maximise brings it back there.
    dorvane::HoldSize(*this, layout()->totalMinimumSize());
}
