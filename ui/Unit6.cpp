#include "ui/Unit6.h"

#include "ui/forms/FormFont.h"
#include "ui/controls/LinkLabel.h"
#include "ui/forms/Place.h"
#include "ui/keys/WindowKeys.h"
#include "ui/platform/Platform.h"
#include "ui/controls/TextColour.h"
#include "ui/program/WebAddress.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

TForm6* Form6 = nullptr;

namespace {

template <typename Label = QLabel>
Label* PlaceLabel(QWidget* form, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = dorvane::Place<Label>(form, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The colour is kept readable on the window's colour, whatever the desktop's palette.
void SetTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, dorvane::ReadableOn(colour, palette.color(QPalette::Window)));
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
    Label1 = PlaceLabel(this, "Label1", QRect(184, 70, 117, 13), QStringLiteral("By " DORVANE_DEVELOPERS));
    // Short enough to fit its 68 pixels with room to spare whatever the face's hinting.
    Label2 = PlaceLabel(this, "Label2", QRect(232, 86, 68, 13), QStringLiteral("Town, Earth"));

    // The link and the title use the form's face too, only larger.
    Label3 = PlaceLabel<TLinkLabel>(this, "Label3", QRect(184, 46, 113, 15), dorvane::WebAddress());
    Label3->setFont(dorvane::FormFont(12));
    connect(Label3, &TLinkLabel::clicked, this, &TForm6::Label3Click);

    // Image1 comes second, so it lies over the left edge of Image2.
    Image2 = PlacePicture(this, "Image2", QRect(20, 8, 107, 137));
    Image1 = PlacePicture(this, "Image1", QRect(4, 8, 27, 137));

    Button1 = dorvane::Place<QPushButton>(this, "Button1", QRect(226, 118, 75, 27));
    Button1->setText(QStringLiteral("&OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);

    StaticText1 = PlaceLabel(this, "StaticText1", QRect(184, 10, 122, 23), QStringLiteral(" Dorvane"));
    StaticText1->setFont(dorvane::FormFont(16, QFont::Bold));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setAutoFillBackground(true);
    SetTextColours();

    // No control here takes typed letters, so a plain O presses OK as well,
    // in either case, as the accelerator letter does.
    Button1->setShortcut(QKeySequence());
    dorvane::AddWindowKeys(*this, {{dorvane::AcceleratorKeys(Qt::Key_O), [this] { Button1->click(); }}});
}

void TForm6::SetTextColours()
{
    SetTextColour(Label3, Qt::blue);
    SetTextColour(StaticText1, QColor(128, 0, 0));  // maroon
}

void TForm6::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        SetTextColours();
    TDialogForm::changeEvent(event);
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

void TForm6::Label3Click()
{
    // A browser that cannot start reports that itself; the window stays open either way.
    dorvane::OpenWithShell(*this, dorvane::WebAddress());
}

void TForm6::Button1Click()
{
    close();
}
