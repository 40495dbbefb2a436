/*
 * Drives a program's windows as a user would and measures what they show, for the tests that share
 * it. One group needs a running event loop: timers look for modal boxes, run an action inside
 * exec() or pass keys on late, so they must be set up before the call that blocks. Keys go either
 * straight into Qt or through a helper process that talks to the compositor, one command and one
 * answer at a time. The measuring functions change nothing and return text that is empty when all
 * is right, or a contrast ratio. Helpers that use QVERIFY only record a failure and return, so
 * their callers go on unless they check for it.
 */
#include "UiTestSupport.h"

#include "ui/program/Conditions.h"
#include "ui/controls/TextColour.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QFile>
#include <QFontDatabase>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A caption as a button shows it: a desktop's standard button may mark its
// accelerator letter ("&OK" under Qt's GTK theme), which is drawn underlined.
QString ShownCaption(QString caption)
{
    // The character after the mark is kept whatever it is, so "&OK" gives "OK" and "A && B" gives
    // "A & B". A mark at the very end has nothing after it and stays.
    return caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

}  // namespace

// The watcher must exist before the call that opens a box: a modal exec() blocks its caller, and
// only the timer, which its nested event loop serves too, still gets to run.
ModalWatcher::ModalWatcher(std::function<void(QWidget*)> act) : act_(std::move(act))
{
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
    timer_.start(0);
}

// qFail marks the test as failed but does not leave it, so after any count other than one the
// caller goes on with a default SeenBox.
SeenBox ModalWatcher::only() const
{
    if (seen_.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("expected one modal box, saw %1").arg(seen_.size())), __FILE__,
                     __LINE__);
        return {};
    }
    return seen_.front();
}

// Runs at each turn of the event loop and does nothing until a modal box is visible; then it
// records the box, lets act_ work on it and sees that it closes.
void ModalWatcher::Poll()
{
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !box->isVisible())
        return;

    // All is copied out before act_ runs, because act_ may change or close the box.
    SeenBox seen;
    seen.objectName = box->objectName();
    seen.caption = box->windowTitle();
    seen.geometry = box->frameGeometry();
    seen.screen = box->screen()->geometry();
    const QList<QLabel*> labels = box->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        seen.hasPicture = seen.hasPicture || !label->pixmap().isNull();
    // A QMessageBox knows its text and icon. Any other box is read through its child label named
    // "Message", and its icon stays as SeenBox sets it.
    if (const auto* messageBox = qobject_cast<QMessageBox*>(box)) {
        seen.text = messageBox->text();
        seen.icon = messageBox->icon();
    } else if (const auto* message = box->findChild<QLabel*>(QStringLiteral("Message"))) {
        seen.text = message->text();
    }
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        seen.buttons << ShownCaption(button->text());
        if (button->isDefault())
            seen.defaultButton = ShownCaption(button->text());
    }
    seen_ << seen;

    if (act_)
        act_(box);
    // Closes what act_ left open, or the exec() that shows the box would never return and the test
    // would hang. The box is used again here, so act_ may close it but must not delete it.
    if (box->isVisible())
        box->close();
}

bool WaitUntilActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Both the click and the trigger run their handlers before they return. If a handler shows a modal
// box with exec(), this call ends only once that box is closed, so a ModalWatcher has to be in
// place first.
void OpenFromMainWindow(QWidget& mainWindow, const QString& item)
{
    if (item.isEmpty()) {
        // Starts from default conditions, so that nothing set by an earlier test carries over into
        // what the button opens.
        Conditions = {};
        mainWindow.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    } else {
        mainWindow.findChild<QAction*>(item)->trigger();
    }
}

// Returns the code the action made the event loop exit with, or -1 if the loop still ran 5 s after
// the action returned.
int ExitCodeAfter(const std::function<void()>& action)
{
    QTimer start;
    QTimer giveUp;
    start.setSingleShot(true);
    giveUp.setSingleShot(true);
    // giveUp is armed only after the action, so it can fire only if the action left the loop running:
    // the close a window manager passes on may come a little after the key or click that asked for it.
    QObject::connect(&start, &QTimer::timeout, &start, [&] {
        // Run from a timer and not before exec(), since a request to quit made while no loop runs
        // would be lost.
        action();
        giveUp.start(5000);
    });
    QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] { QCoreApplication::exit(-1); });
    start.start(0);
    return QCoreApplication::exec();
}

// entered_ is true only if the directory was made and also became the current one; if it was not
// made, the current directory is left alone.
TemporaryWorkingDirectory::TemporaryWorkingDirectory()
    : previous_(QDir::currentPath()), entered_(directory_.isValid() && QDir::setCurrent(directory_.path()))
{
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory()
{
    // The body runs before the members are destroyed, so the process has already left the
    // directory when directory_ goes. Windows would not remove a directory that is still current.
    QDir::setCurrent(previous_);
}

void TemporaryWorkingDirectory::Write(const QString& fileName, const QByteArray& contents) const
{
    // The path is built from the directory itself, so the file lands there even if the test has
    // changed the current directory since. An existing file is replaced.
    QFile file(QDir(directory_.path()).filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
}

void TemporaryWorkingDirectory::Remove(const QString& fileName) const
{
    QVERIFY(QDir(directory_.path()).remove(fileName));
}

void PressKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        // Looked up anew for each key, as the key before may have opened or closed a menu. An open
        // popup comes first, by its focused widget if it has one, then the widget with the focus.
        QWidget* target = QApplication::activePopupWidget();
        if (target != nullptr && target->focusWidget() != nullptr)
            target = target->focusWidget();
        if (target == nullptr)
            target = QApplication::focusWidget();
        // A single character is typed as text, so "a" and "A" stay different; longer names such as
        // "Return" or "Alt+F" are read as key combinations.
        if (key.size() == 1) {
            QTest::keyClicks(target, key);
            continue;
        }
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
}

namespace {

// The remote of the run's compositor (CompositorRemote.cpp), started at its
// first use and kept for the whole run, as a remote-desktop client keeps its
// session; ended before the application goes.
QProcess* CompositorRemote(const QString& program)
{
    // Started once only: the program named in the first call counts, and later calls get the same
    // process whatever they name.
    static QProcess* process = [&program] {
        auto* started = new QProcess(qApp);
        started->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        started->start(program, QStringList{});
        // Post routines run before the application deletes its children, so the process object is
        // still there. The remote sees the end of its input and has 5 s to finish.
        qAddPostRoutine([] {
            process->closeWriteChannel();
            process->waitForFinished(5000);
        });
        return started;
    }();
    return process;
}

// Sends `command` to the remote and fails the test unless it answers "ok" within 10 s.
void TellRemote(const QString& program, const QString& command)
{
    QProcess* process = CompositorRemote(program);
    // start() returns at once, so a program that cannot be started shows only when the state
    // leaves Starting.
    QVERIFY2(QTest::qWaitFor([process] { return process->state() != QProcess::Starting; }) &&
                 process->state() == QProcess::Running,
             qPrintable(program + QStringLiteral(": ") + process->errorString()));
    process->write(command.toUtf8() + '\n');
    // The wait also ends when the remote dies, so that this does not cost the full 10 s; the
    // answer is then empty and the check for "ok" below fails.
    QVERIFY2(QTest::qWaitFor([process] { return process->canReadLine() || process->state() != QProcess::Running; },
                             10000),
             qPrintable(QStringLiteral("the compositor did not take \"%1\" in 10 s").arg(command)));
    const QByteArray answer = process->readLine().trimmed();
    QVERIFY2(answer == "ok", qPrintable(QStringLiteral("%1 %2: %3").arg(program, command, answer)));
}

// Counts the key presses of one key that come from the window system, as a
// shortcut (which Qt offers first) or as a key press.
class SpontaneousPresses : public QObject {
public:
    // Installed on the application, the filter sees the events of every object, so it does not
    // matter which window or widget the key reaches.
    explicit SpontaneousPresses(Qt::Key key) : key_(key) { qApp->installEventFilter(this); }
    ~SpontaneousPresses() override { qApp->removeEventFilter(this); }

    bool seen() const { return seen_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->spontaneous() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress))
            seen_ = seen_ || static_cast<QKeyEvent*>(event)->key() == key_;
        // The event is only watched and still goes on to its target.
        return false;
    }

private:
    Qt::Key key_;
    bool seen_ = false;
};

}  // namespace

void PressKeysOnDesktop(const QStringList& keys)
{
    static const QString remote = qEnvironmentVariable("DORVANE_COMPOSITOR_REMOTE");
    if (remote.isEmpty()) {
        PressKeys(keys);
        return;
    }
    for (const QString& key : keys) {
        // The size is tested first so that "+" itself counts as a plain key. "Return" is sent as
        // one "key" command, "Alt+F" as "down", a wait and "up".
        if (key.size() == 1 || !key.contains(u'+')) {
            TellRemote(remote, QStringLiteral("key ") + key);
            // A failed check inside TellRemote returns only from there, so the remaining keys are
            // stopped here.
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        // A chord is held, as a hand holds it, until the program has taken
        // it: a compositor may refuse a menu the chord opens once its keys
        // are up (mutter 48 takes a popup's grab only with the serial of a
        // key still down or of the last release, and Qt 6.8 asks with the
        // serial of the last press).
        const SpontaneousPresses presses(QKeySequence::fromString(key)[0].key());
        TellRemote(remote, QStringLiteral("down ") + key);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitFor([&presses] { return presses.seen(); }),
                 qPrintable(QStringLiteral("the program took no %1 from the compositor in 5 s").arg(key)));
        TellRemote(remote, QStringLiteral("up ") + key);
    }
}

namespace {

// Whether Return presses a focused push button that is no default one.
bool ReturnPressesFocusedButton()
{
    QPushButton button;
    // A push button with auto-default on clicks on Return by itself, which would hide what the
    // platform theme decides.
    button.setAutoDefault(false);
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, &button, [&clicked] { clicked = true; });
    QTest::keyClick(&button, Qt::Key_Return);
    return clicked;
}

QString DesktopFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Judged by behaviour, not by any name Qt reports. If Return presses the button, the font
// Cantarell means "gtk" and any other "gnome"; if it does not, Noto Sans means "kde" and any other
// "generic".
QString ThemeOfRun()
{
    if (ReturnPressesFocusedButton())
        return DesktopFont() == QLatin1String("Cantarell") ? QStringLiteral("gtk") : QStringLiteral("gnome");
    return DesktopFont() == QLatin1String("Noto Sans") ? QStringLiteral("kde") : QStringLiteral("generic");
}

#ifdef Q_OS_WIN
// What a UI Automation client (Narrator, NVDA) asks a window first: its
// provider of the root element (WM_GETOBJECT for UiaRootObjectId, -25 in
// uiautomationcoreapi.h). Qt turns its accessibility on at that request.
void AskForAutomationProvider()
{
    constexpr LPARAM uiaRootObjectId = -25;
    QWidget window;
    // The answer is not used, as the request alone has the effect. winId() makes the native window
    // without showing it.
    SendMessageW(reinterpret_cast<HWND>(window.winId()), WM_GETOBJECT, 0, uiaRootObjectId);
}
#endif

}  // namespace

// A variable that is not set asks for nothing, so a run with neither passes at once. The reason
// for a refusal goes to stderr.
bool RunIsAsNamed()
{
    const QString theme = qEnvironmentVariable("DORVANE_TEST_PLATFORM_THEME");
    if (!theme.isEmpty() && ThemeOfRun() != theme) {
        std::fprintf(stderr,
                     "This run is made for the %s platform theme, but Qt made another: Return %s a focused button, "
                     "and the desktop's font is %s.\n",
                     qPrintable(theme), ReturnPressesFocusedButton() ? "presses" : "does not press",
                     qPrintable(DesktopFont()));
        return false;
    }
    if (qEnvironmentVariable("DORVANE_TEST_ACCESSIBILITY") != QLatin1String("on"))
        return true;
#ifdef Q_OS_WIN
    AskForAutomationProvider();
#endif
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
        std::fprintf(stderr, "This run is made with Qt's accessibility on, but it did not come on in 10 s.\n");
        return false;
    }
    return true;
}

HeldKeys::HeldKeys(std::chrono::milliseconds delay) : delay_(delay)
{
    qApp->installEventFilter(this);
}

HeldKeys::~HeldKeys()
{
    qApp->removeEventFilter(this);
}

// Holds back the presses and releases that come from the window system. The copies sent later are
// posted, hence not spontaneous, and so pass this filter instead of being held again.
bool HeldKeys::eventFilter(QObject* target, QEvent* event)
{
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A copy is needed because the event belongs to Qt and is gone once the filter returns.
    held_.emplace_back(target, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                       key->nativeScanCode(), key->nativeVirtualKey(),
                                                       key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                                                       key->count()));
    // One timer for each held key, so SendOldest never finds the queue empty. The timers are bound
    // to this object: keys still held when it is destroyed are not sent.
    QTimer::singleShot(delay_, this, &HeldKeys::SendOldest);
    return true;
}

void HeldKeys::SendOldest()
{
    // Each timer sends the oldest key, so the keys keep their order whichever timer fires first.
    auto [target, key] = std::move(held_.front());
    held_.pop_front();
    // postEvent takes ownership of the event, hence the release. Without a target the key is
    // dropped and freed here.
    if (target)
        QCoreApplication::postEvent(target, key.release());
}

void TypeAtOnce(const QStringList& keys)
{
    for (const QString& key : keys) {
        const QKeyCombination combination =
            key == QLatin1String("Alt") ? QKeyCombination(Qt::Key_Alt) : QKeySequence::fromString(key)[0];
        // Sent to the focused window and not to a widget, so Qt itself picks the receiver of each
        // key. Nothing waits between keys.
        QTest::keyClick(QGuiApplication::focusWindow(), combination.key(), combination.keyboardModifiers());
    }
}

QByteArray FiDatOf(const QByteArray& value)
{
    QByteArray contents;
    // Each line ends in CR LF, the last one too: a value of one byte gives 36 times 3, or 108
    // bytes.
    for (int i = 0; i < 36; ++i)
        contents += value + "\r\n";
    return contents;
}

namespace {

struct Caption {
    QString text;
    QRect room;  // where the control draws it, in the control's coordinates
    int flags = 0;
};

// Labels give their own contents rectangle, buttons the one their style sets aside beside the
// indicator or within the bevel. A button that is neither radio button nor check box is taken as a
// push button; any other control yields an empty caption.
Caption CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->text(), label->contentsRect(), int(label->alignment())};
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (button == nullptr)
        return {};
    QStyleOptionButton option;
    // Fills in the control's rectangle, state and font metrics, from which the style works out the
    // contents rectangle.
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QRadioButton*>(button) != nullptr)
        return {button->text(), button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button),
                Qt::AlignLeft | Qt::AlignVCenter};
    if (qobject_cast<const QCheckBox*>(button) != nullptr)
        return {button->text(), button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button),
                Qt::AlignLeft | Qt::AlignVCenter};
    return {button->text(), button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
            Qt::AlignCenter};
}

}  // namespace

QString CaptionOverflow(const QWidget* control)
{
    const Caption caption = CaptionOf(control);
    if (caption.text.isEmpty())
        return QStringLiteral("%1 has no caption").arg(control->objectName());

    // Draw the caption unclipped, as the control does and at its scale, then look for ink outside its room.
    constexpr int Margin = 20;
    const qreal scale = control->devicePixelRatioF();
    const QRectF room = QRectF(caption.room).translated(Margin, Margin);
    // Sized in device pixels: a control of 100 x 30 at scale 1.5 gives (140 x 70) * 1.5, or 210 x
    // 105. The margin leaves room for ink beyond the control's own edges.
    QImage canvas((control->size() + QSize(2 * Margin, 2 * Margin)) * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        painter.setFont(control->font());
        painter.setPen(Qt::black);
        painter.drawText(room, caption.flags | Qt::TextDontClip, caption.text);
    }
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // The pixel's centre in logical pixels, as room is: at scale 1.5, x = 30 gives 30.5 /
            // 1.5, about 20.33, which is 0.33 within the control once the margin is taken off.
            const QPointF centre((x + 0.5) / scale, (y + 0.5) / scale);
            if (qAlpha(canvas.pixel(x, y)) != 0 && !room.contains(centre))
                return QStringLiteral("%1 \"%2\": ink at %3,%4 outside %5,%6 %7x%8")
                    .arg(control->objectName(), caption.text)
                    .arg(centre.x() - Margin)
                    .arg(centre.y() - Margin)
                    .arg(caption.room.x())
                    .arg(caption.room.y())
                    .arg(caption.room.width())
                    .arg(caption.room.height());
        }
    }
    return {};
}

QString PlacementMismatch(const QWidget* parent, const QString& name, const QRect& geometry)
{
    const QWidget* control = parent->findChild<QWidget*>(name);
    if (control == nullptr)
        return QStringLiteral("no %1").arg(name);
    // findChild also looks in nested widgets, but geometry() counts from the control's own parent,
    // so the comparison below holds only for a direct child.
    if (control->parentWidget() != parent)
        return QStringLiteral("%1 is not a direct child").arg(name);
    if (control->geometry() != geometry) {
        const QRect at = control->geometry();
        return QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    }
    return {};
}

QString FixedFrameMismatch(const QWidget* window, QSize client)
{
    QStringList problems;
    // Qt keeps a window at a fixed size by equal minimum and maximum sizes, so both must match.
    if (window->minimumSize() != client || window->maximumSize() != client)
        problems << QStringLiteral("client size not held at %1 x %2").arg(client.width()).arg(client.height());
    // These are the hints the window asks for, not what a window manager draws. Every problem is
    // gathered, so one failure names them all.
    const Qt::WindowFlags flags = window->windowFlags();
    if (!flags.testFlag(Qt::WindowCloseButtonHint))
        problems << QStringLiteral("no close box");
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        problems << QStringLiteral("a minimise box");
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        problems << QStringLiteral("a maximise box");
    if (flags.testFlag(Qt::WindowContextHelpButtonHint))
        problems << QStringLiteral("a help box");
    return problems.join(QStringLiteral("; "));
}

void AddPaletteRows()
{
    QTest::addColumn<QPalette>("palette");

    QTest::newRow("default palette") << QPalette();
    // Made from the button colour alone; Qt works out the other roles from it.
    QTest::newRow("dark palette") << QPalette(QColor(53, 53, 53));
}

// Takes the most frequent colour as the background and returns the strongest contrast any other
// drawn colour has with it. Smoothed letter edges lie between the two and do not win. Whatever
// else is drawn in the area counts as well.
double DrawnTextContrast(QWidget* control)
{
    // Two pixels are left off at each side to keep the control's border out of the count.
    const QImage image = control->grab(control->rect().adjusted(2, 2, -2, -2)).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double contrast = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, dorvane::ContrastRatio(QColor(it.key()), QColor(background)));
    return contrast;
}

// Reads the colours from the palette without drawing. The active group stands for every enabled
// control, so the result does not depend on whether its window is active.
double PaletteTextContrast(const QWidget* control)
{
    const QPalette& palette = control->palette();
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole text = QPalette::WindowText;
    QPalette::ColorRole background = QPalette::Window;
    if (qobject_cast<const QPushButton*>(control) != nullptr) {
        text = QPalette::ButtonText;
        background = QPalette::Button;
    } else if (qobject_cast<const QLineEdit*>(control) != nullptr ||
               qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
               qobject_cast<const QComboBox*>(control) != nullptr) {
        text = QPalette::Text;
        background = QPalette::Base;
    }
    return dorvane::ContrastRatio(palette.color(group, text), palette.color(group, background));
}
