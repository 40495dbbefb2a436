#include "ui/Unit6.h"

#include "ui/FormFont.h"
#include "ui/Platform.h"
#include "ui/WebAddress.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

TForm6* Form6 = nullptr;

namespace {

// FormFont() is Arial already; the link and the title differ from it in size and weight only.
QFont ArialOfHeight(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = dorvane::FormFont();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QLabel* PlaceLabel(QWidget* form, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

// Drawn at its own size from the control's top-left corner and clipped to the
// control; where the picture does not reach, what lies below shows through.
// The picture itself is decoded when the window is first shown.
QLabel* PlacePicture(QWidget* form, const char* name, const QRect& geometry)
{
    QLabel* picture = PlaceLabel(form, name, geometry, QString());
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

}  // namespace

// The pictures live in a static library, whose resource initialiser no linker
// keeps unless it is called; Q_INIT_RESOURCE must be used outside any
// namespace. Registering again does nothing.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

TForm6::TForm6(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("About"));
    UseFixedBorder(QSize(308, 154));
    RegisterPictures();
    CreateControls();
    Button1->setFocus();
}

void TForm6::CreateControls()
{
    Label1 = PlaceLabel(this, "Label1", QRect(184, 70, 117, 13), QStringLiteral("By Dorvane developers"));
    Label2 = PlaceLabel(this, "Label2", QRect(232, 86, 68, 13), QStringLiteral("Anytown, Earth"));

    Label3 = PlaceLabel(this, "Label3", QRect(184, 46, 113, 15), dorvane::WebAddress());
    Label3->setFont(ArialOfHeight(12));
    SetTextColour(Label3, Qt::blue);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);

    // Image1 comes second, so it lies over the left edge of Image2.
    Image2 = PlacePicture(this, "Image2", QRect(20, 8, 107, 137));
    Image1 = PlacePicture(this, "Image1", QRect(4, 8, 27, 137));

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(226, 118, 75, 27);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);

    StaticText1 = PlaceLabel(this, "StaticText1", QRect(184, 10, 122, 23), QStringLiteral(" Dorvane"));
    StaticText1->setFont(ArialOfHeight(16, QFont::Bold));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(StaticText1, QColor(128, 0, 0));
    StaticText1->setAutoFillBackground(true);
}

void TForm6::showEvent(QShowEvent* event)
{
    // Most runs never open this window: the JPEG decoder is loaded and the
    // pictures decoded only when it is first shown.
    if (Image2->pixmap().isNull()) {
        Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/road.jpg")));
        Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/banner.jpg")));
    }
    TDialogForm::showEvent(event);
}

void TForm6::keyPressEvent(QKeyEvent* event)
{
    // With the focus on a control that takes no characters, the letter of OK's
    // accelerator presses it without Alt, in either case.
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->key() == Qt::Key_O && (event->modifiers() & commandKeys) == 0) {
        Button1->click();
        return;
    }
    TDialogForm::keyPressEvent(event);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return Label3Mouse(static_cast<QMouseEvent*>(event));
        default:
            break;
        }
    }
    return TDialogForm::eventFilter(watched, event);
}

// A click on the link: the left button pressed over it and released over it.
// The label keeps the mouse from the press on, so it sees a release anywhere.
bool TForm6::Label3Mouse(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        label3Pressed_ = true;
        return true;
    }
    const bool click = label3Pressed_ && Label3->rect().contains(event->position().toPoint());
    label3Pressed_ = false;
    if (click)
        Label3Click();
    return true;
}

void TForm6::Label3Click()
{
    // A browser that cannot start reports that itself; the window stays open either way.
    dorvane::OpenWithShell(*this, dorvane::WebAddress());
}

void TForm6::Button1Click()
{
    close();
}
