// The anchor for start-up: plain Qt Widgets building the same seven windows'
// worth of controls as Dorvane, showing the main one and quitting after its
// first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds the window with its controls and hands it back unshown; it has no parent, so nothing
// deletes it before the process ends.
QMainWindow* MainWindow()
{
    auto* window = new QMainWindow;
    auto* central = new QWidget(window);
    new QLabel("Speed [km/h]:", central);
    (new QLineEdit(central))->setGeometry(8, 16, 361, 21);
    (new QLabel("Result [meters]:", central))->move(8, 48);
    (new QLineEdit(central))->setGeometry(8, 64, 361, 21);
    (new QPushButton("Calculate", central))->setGeometry(200, 96, 75, 25);
    (new QPushButton("Close", central))->setGeometry(296, 96, 75, 25);
    // The window takes ownership of the central widget, which in turn owns the labels, fields and
    // buttons made with it as parent.
    window->setCentralWidget(central);
    QMenu* file = window->menuBar()->addMenu("File");
    file->addAction("New");
    file->addSeparator();
    file->addAction("Close");
    QMenu* data = window->menuBar()->addMenu("Data");
    for (const char* item : {"Road category", "Gears status", "Going", "Ke"})
        data->addAction(item);
    QMenu* help = window->menuBar()->addMenu("Help");
    help->addAction("How to ...");
    help->addSeparator();
    help->addAction("About");
    window->resize(377, 150);
    return window;
}

// The dialog is built but not shown, so it adds construction cost and no painting. y steps by 24
// for each choice and ends below the last: three choices stand at 8, 32 and 56, and OK goes to 80.
void ChoiceDialog(std::initializer_list<const char*> choices)
{
    auto* dialog = new QDialog;
    int y = 8;
    for (const char* choice : choices) {
        (new QRadioButton(choice, dialog))->move(8, y);
        y += 24;
    }
    (new QPushButton("OK", dialog))->move(40, y);
}

void KeDialog()
{
    auto* dialog = new QDialog;
    auto* box = new QComboBox(dialog);
    // An editable box also creates a line edit inside itself, one more widget to build.
    box->setEditable(true);
    box->addItems({"1,1", "1,2", "1,3", "1,4", "1,5", "1,6", "1,7", "1,8", "1,9", "2,0"});
    (new QPushButton("OK", dialog))->move(8, 40);
}

void AboutAndHelp()
{
    auto* about = new QDialog;
    for (const char* text : {"A credit line", "A town, a country", "https://example.org/"})
        new QLabel(text, about);
    // Plain filled images serve as the pictures, so converting them to pixmaps is counted but no
    // image file is decoded.
    QImage picture(105, 144, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    (new QLabel(about))->setPixmap(QPixmap::fromImage(picture));
    QImage banner(20, 137, QImage::Format_RGB32);
    banner.fill(Qt::darkRed);
    (new QLabel(about))->setPixmap(QPixmap::fromImage(banner));
    new QPushButton("OK", about);
    new QLabel(" Dorvane", about);

    auto* help = new QDialog;
    auto* text = new QPlainTextEdit(help);
    text->setReadOnly(true);
    text->setPlainText("To use this program you must follow the next steps:\n\n...");
    new QPushButton("OK", help);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The main window, three choice dialogs, the Ke dialog, and the about and help dialogs make
    // the seven.
    QMainWindow* window = MainWindow();
    ChoiceDialog({"First class road", "Second class road", "Third class road"});
    ChoiceDialog({"Perfect gears", "Normal gears", "Threadbare gears"});
    ChoiceDialog({"Dry ", "Wet", "Snow", "Ice"});
    KeDialog();
    AboutAndHelp();
    // Must come before show(), so the filter is in place when the first paint event arrives.
    QuitAfterFirstPaint(window);
    window->show();
    return app.exec();
}
