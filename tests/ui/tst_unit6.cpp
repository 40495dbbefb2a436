/*
 * Checks the About window, TForm6, against fixed expectations: geometry, captions, fonts, keyboard
 * and mouse behaviour, and its two JPEG pictures down to the pixel. init() builds a fresh form
 * before each test or data row and routes http and https addresses to a UrlCatcher, so a click on
 * the link ends in a list instead of a browser. Tests of plain properties look the controls up by
 * object name; those of focus, keys and clicks run the form with exec() and act on it from a
 * ModalWatcher callback. What the callback records is compared after exec() returns.
 */
#include "UiTestSupport.h"

#include "ui/Unit6.h"

#include <QDesktopServices>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

// The address given to CMake, passed to this test on its own path.
const QString ConfiguredWebAddress = QStringLiteral(DORVANE_CONFIGURED_WEB_ADDRESS);
// The credit line, naming the developers as CMake names them.
const QString ConfiguredCredit = QStringLiteral("By " DORVANE_CONFIGURED_DEVELOPERS);

using LinkAction = std::function<void(QWidget* link)>;
// addColumn() and QFETCH pass the mouse actions of link_data() through Qt's meta-type system. The
// macro specialises a Qt template, so it has to stay at global scope.
Q_DECLARE_METATYPE(LinkAction)

// Stands in for the browser: collects what QDesktopServices::openUrl was given.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // In order of arrival with repeats kept, so link() can tell two openings from one. The catcher
    // lives as long as the test object, so init() has to empty the list.
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this by the string "open" given in init(), so it must remain a slot
    // of that name taking one QUrl.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// The markers of a JPEG file up to its first scan: 0xE0 for APP0, 0xC0 for a
// baseline frame and so on; empty unless the file begins as a JPEG file does.
QList<int> JpegMarkers(const QByteArray& file, QByteArray* app0 = nullptr)
{
    QList<int> markers;
    if (!file.startsWith("\xFF\xD8"))
        return markers;
    // A segment is 0xFF, the marker byte, two length bytes and the payload. The walk stops where
    // no 0xFF stands or fewer than four bytes are left, which keeps the reads below inside the
    // array.
    for (qsizetype at = 2; at + 4 <= file.size() && uchar(file[at]) == 0xFF;) {
        const int marker = uchar(file[at + 1]);
        // Big-endian, counting its own two bytes but not the two of the marker. Bytes 00 10 give
        // 16: the payload is the 14 bytes from at + 4, and the next marker lies at at + 18.
        const int length = uchar(file[at + 2]) << 8 | uchar(file[at + 3]);
        markers << marker;
        if (marker == 0xE0 && app0 != nullptr)
            *app0 = file.mid(at + 4, length - 2);
        // Compressed data follows the scan header without lengths to step by, so 0xDA is the last
        // marker listed.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return markers;
}

// Gives expected pixels in the format the grabs are converted to; QImage's comparison treats
// images of different formats as unequal.
QImage Decoded(const QString& file)
{
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestUnit6 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void controlsInCreationOrder();
    void fontsAndColours_data();
    void fontsAndColours();
    void captionsFullyVisible();
    void focusStaysOnOk();
    void keys_data();
    void keys();
    void link_data();
    void link();
    void pictures_data();
    void pictures();
    void picturesDrawnAtOwnSizeAndClipped();

private:
    template <typename T = QWidget>
    T* Find(const QString& name) const
    {
        // The name and the type must both match: a child of that name but another class gives
        // null.
        return form_->findChild<T*>(name);
    }

    // Built anew by init(), so no row inherits focus, visibility or decoded pictures. pictures()
    // depends on this when it expects a null pixmap first.
    std::unique_ptr<TForm6> form_;
    // QDesktopServices holds a pointer to this object from init() until cleanup() unregisters it.
    UrlCatcher browser_;
};

void TestUnit6::init()
{
    browser_.opened.clear();
    // The address comes from the build configuration, so either scheme may turn up.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser_, "open");
    form_ = std::make_unique<TForm6>();
}

void TestUnit6::cleanup()
{
    form_.reset();
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestUnit6::window()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form6"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("About"));
    // Comparing the helper's answer with an empty string, rather than testing a bool, puts its
    // text into the failure message.
    QCOMPARE(FixedFrameMismatch(form_.get(), QSize(308, 154)), QString());
}

void TestUnit6::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1 credit") << "Label1" << QRect(184, 70, 117, 13) << ConfiguredCredit;
    QTest::newRow("Label2 town and country") << "Label2" << QRect(232, 86, 68, 13) << "Town, Earth";
    QTest::newRow("Label3 link") << "Label3" << QRect(184, 46, 113, 15) << ConfiguredWebAddress;
    // Image2 spans x 20 to 126 and Image1 x 4 to 30, so they share columns 20 to 30.
    // picturesDrawnAtOwnSizeAndClipped() repeats both rectangles, so change them together.
    QTest::newRow("Image2") << "Image2" << QRect(20, 8, 107, 137) << "";
    QTest::newRow("Image1") << "Image1" << QRect(4, 8, 27, 137) << "";
    QTest::newRow("Button1") << "Button1" << QRect(226, 118, 75, 27) << "&OK";
    QTest::newRow("StaticText1 leading blank") << "StaticText1" << QRect(184, 10, 122, 23) << " Dorvane";
}

void TestUnit6::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    QCOMPARE(PlacementMismatch(form_.get(), name, geometry), QString());
    // Read as a property, so one line serves the labels and the button. The ampersand of "&OK" is
    // part of the raw text, and a label showing a picture has an empty text.
    QCOMPARE(Find(name)->property("text").toString(), text);
}

void TestUnit6::controlsInCreationOrder()
{
    // Creation order is also the order of drawing: a later control lies over an earlier one.
    QStringList order;
    // children() lists children in the order they were added, but raise() or lower() on a child
    // moves it in the list as well. Children that are not widgets are passed over.
    for (const QObject* child : form_->children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    QCOMPARE(order, (QStringList{"Label1", "Label2", "Label3", "Image2", "Image1", "Button1", "StaticText1"}));
    QVERIFY(Find<QPushButton>(QStringLiteral("Button1"))->isDefault());
}

void TestUnit6::fontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");  // invalid: the window's text colour
    QTest::addColumn<Qt::CursorShape>("cursor");

    const QColor plain;
    QTest::newRow("Label1") << "Label1" << 10 << false << plain << Qt::ArrowCursor;
    QTest::newRow("Label2") << "Label2" << 10 << false << plain << Qt::ArrowCursor;
    // Arial 9 pt and 12 pt are 12 and 16 pixels high at 96 dots per inch.
    QTest::newRow("Label3 link: blue, hand") << "Label3" << 12 << false << QColor(0, 0, 255) << Qt::PointingHandCursor;
    QTest::newRow("StaticText1 title: bold maroon")
        << "StaticText1" << 16 << true << QColor(128, 0, 0) << Qt::ArrowCursor;
    QTest::newRow("Button1") << "Button1" << 10 << false << plain << Qt::ArrowCursor;
}

void TestUnit6::fontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(Qt::CursorShape, cursor);

    const QWidget* control = Find(name);
    QCOMPARE(control->font().families().value(0), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font set in points, so this also requires the size to have been set
    // in pixels.
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->palette().color(QPalette::WindowText),
             colour.isValid() ? colour : form_->palette().color(QPalette::WindowText));
    QCOMPARE(control->cursor().shape(), cursor);
}

void TestUnit6::captionsFullyVisible()
{
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    for (const char* name : {"Label1", "Label2", "Label3", "StaticText1", "Button1"}) {
        const QString overflow = CaptionOverflow(Find(QLatin1String(name)));
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
}

void TestUnit6::focusStaysOnOk()
{
    QList<QWidget*> focus;
    // exec() blocks until the form closes, so the watcher must exist before it. A failing QVERIFY
    // leaves only the callback; the list then stays short and the last comparison fails too.
    ModalWatcher watcher([&](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        focus << QApplication::focusWidget();
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        focus << QApplication::focusWidget();
    });
    form_->exec();

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form6"));
    // The title and the link are no tab stops, so Tab finds no other control.
    const QList<QWidget*> ok(2, Find(QStringLiteral("Button1")));
    QCOMPARE(focus, ok);
}

void TestUnit6::keys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Stands for more than the window going away: keys() also expects exactly one click of Button1
    // where this is true and none where it is false.
    QTest::addColumn<bool>("closes");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Enter") << Qt::Key_Return << none << true;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << Qt::Key_Space << none << true;
    QTest::newRow("Alt+O") << Qt::Key_O << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // No control takes characters, so the accelerator's letter alone is enough, in either case.
    QTest::newRow("plain O") << Qt::Key_O << none << true;
    QTest::newRow("Shift+O") << Qt::Key_O << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+O is no accelerator") << Qt::Key_O << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Escape") << Qt::Key_Escape << none << false;
    QTest::newRow("another letter") << Qt::Key_K << none << false;
    QTest::newRow("Alt with another letter") << Qt::Key_K << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void TestUnit6::keys()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);

    const QSignalSpy clicks(Find<QPushButton>(QStringLiteral("Button1")), &QPushButton::clicked);
    // Set inside the callback, because exec() also returns in the rows whose key closes nothing,
    // and by then the form no longer tells what the key did.
    bool closedByKey = false;
    ModalWatcher watcher([&](QWidget* box) {
        // Alt+O is a shortcut of the window, which works only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box->focusWidget(), key, modifiers);
        // A button's accelerator presses it visibly, so the click comes a moment later.
        if (closes)
            QTRY_VERIFY(box->isHidden());
        // Rows that expect the window to stay open do not wait above. Handling pending events lets
        // an unexpected close take effect before the state is read.
        QCoreApplication::processEvents();
        closedByKey = box->isHidden();
    });
    form_->exec();

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form6"));
    QCOMPARE(closedByKey, closes);
    QCOMPARE(clicks.count(), closes ? 1 : 0);
    // No key of the table may open the link, whether it closes the window or not.
    QVERIFY(browser_.opened.isEmpty());
}

void TestUnit6::link_data()
{
    QTest::addColumn<LinkAction>("mouse");
    QTest::addColumn<int>("opened");

    // Press and release are separate so that a row can let go somewhere else. Points are relative
    // to the label's top left corner.
    const auto press = [](QWidget* link, Qt::MouseButton button, QPoint at) {
        QTest::mousePress(link, button, {}, at);
    };
    const auto release = [](QWidget* link, Qt::MouseButton button, QPoint at) {
        QTest::mouseRelease(link, button, {}, at);
    };
    QTest::newRow("left click") << LinkAction([](QWidget* link) { QTest::mouseClick(link, Qt::LeftButton); }) << 1;
    // The helpers are captured by value: the stored action runs in link(), after link_data() has
    // returned and its locals are gone.
    QTest::newRow("released on the last pixel of the link") << LinkAction([=](QWidget* link) {
        press(link, Qt::LeftButton, QPoint(0, 0));
        // With the 113 by 15 pixels of layout_data() this is (112, 14), still inside. The row that
        // releases at x = 113 is one pixel too far and opens nothing.
        release(link, Qt::LeftButton, QPoint(link->width() - 1, link->height() - 1));
    }) << 1;
    QTest::newRow("two clicks open it twice") << LinkAction([](QWidget* link) {
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::LeftButton);
    }) << 2;
    // The label keeps the mouse from the press on, so a release anywhere comes to it.
    QTest::newRow("released just right of the link") << LinkAction([=](QWidget* link) {
        press(link, Qt::LeftButton, QPoint(5, 5));
        release(link, Qt::LeftButton, QPoint(link->width(), 5));
    }) << 0;
    QTest::newRow("released below the link") << LinkAction([=](QWidget* link) {
        press(link, Qt::LeftButton, QPoint(5, 5));
        release(link, Qt::LeftButton, QPoint(5, link->height() + 20));
    }) << 0;
    // The second release has no press of its own. It opens nothing only if the first one, outside
    // at x = -30, has already ended the press.
    QTest::newRow("a cancelled press does not count later") << LinkAction([=](QWidget* link) {
        press(link, Qt::LeftButton, QPoint(5, 5));
        release(link, Qt::LeftButton, QPoint(-30, 5));
        release(link, Qt::LeftButton, QPoint(5, 5));
    }) << 0;
    QTest::newRow("released over it, pressed elsewhere") << LinkAction([=](QWidget* link) {
        release(link, Qt::LeftButton, QPoint(5, 5));
    }) << 0;
    QTest::newRow("right click") << LinkAction([](QWidget* link) { QTest::mouseClick(link, Qt::RightButton); }) << 0;
    QTest::newRow("middle click") << LinkAction([](QWidget* link) { QTest::mouseClick(link, Qt::MiddleButton); })
                                  << 0;
}

void TestUnit6::link()
{
#if defined(Q_OS_WIN)
    QSKIP("on Windows the link goes to the shell (ShellExecuteW), not through QDesktopServices; "
          "tst_windows clicks it under Wine with a stand-in browser");
#endif
    QFETCH(LinkAction, mouse);
    QFETCH(int, opened);

    // Following the link must leave the window open, which can only be seen before exec() returns.
    bool openAfterClick = false;
    ModalWatcher watcher([&](QWidget* box) {
        mouse(box->findChild<QLabel*>(QStringLiteral("Label3")));
        openAfterClick = box->isVisible();
    });
    form_->exec();

    QCOMPARE(watcher.only().objectName, QStringLiteral("Form6"));
    QVERIFY(openAfterClick);
    // The expected list is built from the count: 2 gives the address twice and 0 an empty list, so
    // number and target are checked at once.
    QCOMPARE(browser_.opened, QList<QUrl>(opened, QUrl(ConfiguredWebAddress)));
}

void TestUnit6::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("Image1 banner") << "Image1" << ":/pictures/banner.jpg" << QSize(20, 137);
    QTest::newRow("Image2") << "Image2" << ":/pictures/road.jpg" << QSize(105, 144);
}

void TestUnit6::pictures()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QSize, stored);

    // Embedded as the JPEG file itself, a baseline JFIF one, and decoded when the window is shown.
    QFile jpeg(file);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QByteArray app0;
    const QList<int> markers = JpegMarkers(jpeg.readAll(), &app0);
    // value(0) yields 0 for an empty list, so a file that is no JPEG fails here instead of reading
    // out of range.
    QCOMPARE(markers.value(0), 0xE0);
    // The literal's length includes the written zero byte, so five bytes are compared, not four.
    QVERIFY(app0.startsWith(QByteArrayLiteral("JFIF\0")));
    QVERIFY(markers.contains(0xC0));
    for (const int progressiveOrOther : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
        QVERIFY(!markers.contains(progressiveOrOther));

    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArrayLiteral("jpeg"));
    QCOMPARE(reader.size(), stored);

    QVERIFY(Find<QLabel>(name)->pixmap().isNull());  // nothing decoded before it is needed
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QPixmap shown = Find<QLabel>(name)->pixmap();
    // The label keeps the picture at its stored size: Image2 holds 105 by 144 pixels in a control
    // of 107 by 137. Clipping is left to the drawing.
    QCOMPARE(shown.size(), stored);
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32), Decoded(file));
}

void TestUnit6::picturesDrawnAtOwnSizeAndClipped()
{
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // At another scale grab() returns more device pixels than the rectangle has, and these cannot
    // equal an image composed from unscaled pictures.
    if (form_->devicePixelRatioF() != 1.0)
        QSKIP("compares pixels at a scale factor of 1");

    // Everything left of the texts: the window as its style paints it empty
    // (the face colour, and whatever lines a desktop's style draws on it),
    // Image2's picture clipped to its control (two columns short, seven rows
    // cut off), then the banner over Image2's left edge, with Image2 showing
    // through the rest of Image1.
    const QRect pictures(0, 0, 184, 154);
    QImage expected;
    {
        QLabel* const image1 = Find<QLabel>(QStringLiteral("Image1"));
        QLabel* const image2 = Find<QLabel>(QStringLiteral("Image2"));
        // Hiding both labels makes grab() draw the bare window. Showing them again leaves their
        // stacking order as it was.
        image1->hide();
        image2->hide();
        expected = form_->grab(pictures).toImage().convertToFormat(QImage::Format_RGB32);
        image1->show();
        image2->show();
    }
    // The centre is (91, 76), inside Image2's area, so the plain window colour there proves that
    // the pictures were left out of the grab.
    QCOMPARE(expected.pixelColor(pictures.center()), form_->palette().color(QPalette::Window));
    {
        // The block ends the painter before the image is compared. Image2 is painted first and
        // Image1 second, matching their stacking.
        QPainter painter(&expected);
        painter.setClipRect(QRect(20, 8, 107, 137));
        painter.drawImage(QPoint(20, 8), Decoded(QStringLiteral(":/pictures/road.jpg")));
        // The banner is 20 pixels wide in a control of 27: it covers x 4 to 23, and columns 24 to
        // 30 keep the road picture.
        painter.setClipRect(QRect(4, 8, 27, 137));
        painter.drawImage(QPoint(4, 8), Decoded(QStringLiteral(":/pictures/banner.jpg")));
    }
    QCOMPARE(form_->grab(pictures).toImage().convertToFormat(QImage::Format_RGB32), expected);
}

// UrlCatcher and TestUnit6 use Q_OBJECT in a .cpp file, so their generated meta-object code has to
// be included after the classes.
DORVANE_UI_TEST_MAIN(TestUnit6)
#include "tst_unit6.moc"
