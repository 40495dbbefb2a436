// The keyboard and the camera of a desktop's own compositor, for the window
// tests on GNOME's and KDE's: keys pressed through the interface a remote
// desktop uses, so that they reach the windows as a user's keyboard does,
// through the compositor's own keymap and keyboard focus; and the screen taken
// through the compositor's screenshot interface.
//   gnome-shell  keys through org.gnome.Mutter.RemoteDesktop, the screen
//                through org.gnome.Shell.Screenshot (which answers a caller
//                that owns org.gnome.Screenshot, as GNOME's screenshot tool does)
//   kwin         keys through the Wayland protocol org_kde_kwin_fake_input, the
//                screen through org.kde.KWin.ScreenShot2
// The compositor is named by DORVANE_COMPOSITOR, which the scripts that start
// one set (scripts/testing/with-gnome-shell.sh, with-kwin.sh); the session
// bus and the Wayland display are those of the environment.
//
// Usage: compositor_remote COMMAND...
//   key KEY...   each KEY pressed and released, in turn, as QKeySequence writes
//                it: "Alt+D" is Alt held while D is pressed; "Return", "Enter"
//                (the keypad's), "Down", "Tab", "Escape", "F1"; a single
//                letter, digit, ',' or '.' is that key, unshifted
//   down KEY     KEY's keys pressed and held, as "key" presses them
//   up KEY       and released, the last pressed first
//   shot FILE    the whole screen, as a PNG file
//   shot-window FILE
//                the window that has the keyboard, with its frame, as the
//                compositor sees it (so the picture's size is the window's
//                outer size), as a PNG file
//   hold         the keyboard plugged in, and kept until the program is ended:
//                the keyboard a desktop has from its start (headless,
//                gnome-shell has none until a remote-desktop session brings
//                one, and the windows' programs take a new keyboard up only
//                after its first keys have gone by)
// With no command, the commands come from standard input, one a line; each is
// answered on standard output with "ok" once the compositor has taken it, or
// "error: WHY". Given as arguments, a failure is said on standard error and
// the program exits with 1.

#include "fake-input-client-protocol.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <QVariantMap>

#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// One key on the keyboard, by its Linux input code (the same on every layout).
struct Key {
    int code = 0;
    bool pressed = false;
};

// The Linux codes of the keys the tests press, by the name QKeySequence gives them.
int CodeOf(const QString& name)
{
    static const QHash<QString, int> named{
        {"Return", KEY_ENTER}, {"Enter", KEY_KPENTER}, {"Escape", KEY_ESC},     {"Tab", KEY_TAB},
        {"Space", KEY_SPACE},  {"Backspace", KEY_BACKSPACE}, {"Up", KEY_UP},    {"Down", KEY_DOWN},
        {"Left", KEY_LEFT},    {"Right", KEY_RIGHT},   {"Home", KEY_HOME},      {"End", KEY_END},
        {"Alt", KEY_LEFTALT},  {"Shift", KEY_LEFTSHIFT}, {"Ctrl", KEY_LEFTCTRL}, {",", KEY_COMMA},
        {".", KEY_DOT},        {"-", KEY_MINUS},
    };
    static const QString letters = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM");
    static const int letterCodes[] = {KEY_Q, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U, KEY_I, KEY_O,
                                      KEY_P, KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J, KEY_K,
                                      KEY_L, KEY_Z, KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_M};
    if (const auto it = named.constFind(name); it != named.cend())
        return *it;
    if (name.size() == 1 && letters.contains(name.front().toUpper()))
        return letterCodes[letters.indexOf(name.front().toUpper())];
    // KEY_1 to KEY_9 follow each other, and KEY_0 comes after them.
    if (name.size() == 1 && name.front() >= u'1' && name.front() <= u'9')
        return KEY_1 + (name.front().unicode() - u'1');
    if (name == QLatin1String("0"))
        return KEY_0;
    bool number = false;
    const int function = name.startsWith(u'F') ? name.mid(1).toInt(&number) : 0;
    if (number && function >= 1 && function <= 10)
        return KEY_F1 + function - 1;
    return 0;
}

// The presses and releases of a key as QKeySequence writes it ("Alt+D": Alt
// down, D down, D up, Alt up); empty when a part names no key.
QList<Key> StrokesOf(const QString& sequence)
{
    // "," and "+" alone are keys, not separators.
    const QStringList parts = sequence.size() == 1 ? QStringList{sequence} : sequence.split(u'+');
    QList<Key> strokes;
    for (const QString& part : parts) {
        const int code = CodeOf(part);
        if (code == 0)
            return {};
        strokes.append({code, true});
    }
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        strokes.append({strokes.at(i).code, false});
    return strokes;
}

// Waits until the seat of the compositor on `display` offers a keyboard,
// which a compositor adds a while after the device that brings it; empty
// when it does within 10 s, else why not.
QString WaitForSeatKeyboard(wl_display* display)
{
    struct Seats {
        QList<wl_seat*> seats;
        bool keyboard = false;
    } found;
    static const wl_seat_listener seatListener{
        [](void* data, wl_seat*, uint32_t capabilities) {
            static_cast<Seats*>(data)->keyboard |= (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
        },
        [](void*, wl_seat*, const char*) {},
    };
    static const wl_registry_listener registryListener{
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
            if (std::string(interface) != wl_seat_interface.name)
                return;
            auto* seats = static_cast<Seats*>(data);
            auto* seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
            wl_seat_add_listener(seat, &seatListener, seats);
            seats->seats.append(seat);
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &found);
    QString error = QStringLiteral("the compositor's seat offered no keyboard in 10 s");
    for (int tries = 0; tries < 100; ++tries) {
        if (wl_display_roundtrip(display) < 0) {
            error = QStringLiteral("the Wayland connection failed");
            break;
        }
        if (found.keyboard) {
            error.clear();
            break;
        }
        usleep(100000);
    }
    for (wl_seat* seat : std::as_const(found.seats))
        wl_seat_destroy(seat);
    wl_registry_destroy(registry);
    return error;
}

class Compositor {
public:
    virtual ~Compositor() = default;
    // Each returns an empty string when done, else why not.
    virtual QString PlugIn() = 0;
    virtual QString Press(const QList<Key>& strokes) = 0;
    // The screen, or the window that has the keyboard with its frame.
    virtual QString Shoot(const QString& file, bool window) = 0;
};

QString ErrorOf(const QDBusError& error)
{
    return error.name() + QStringLiteral(": ") + error.message();
}

// GNOME's: a remote-desktop session of mutter's, opened on the first key and
// kept while this program runs, as a remote-desktop client keeps it.
class GnomeShell final : public Compositor {
public:
    ~GnomeShell() override
    {
        if (session_)
            session_->call(QStringLiteral("Stop"));
    }

    QString PlugIn() override
    {
        if (session_)
            return {};
        QDBusInterface remote(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                              QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                              QStringLiteral("org.gnome.Mutter.RemoteDesktop"), bus_);
        const QDBusReply<QDBusObjectPath> created = remote.call(QStringLiteral("CreateSession"));
        if (!created.isValid())
            return QStringLiteral("no remote-desktop session: ") + ErrorOf(created.error());
        session_ = std::make_unique<QDBusInterface>(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                                    created.value().path(),
                                                    QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), bus_);
        const QDBusMessage started = session_->call(QStringLiteral("Start"));
        if (started.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("the remote-desktop session did not start: ") + started.errorMessage();
        // Mutter adds the session's keyboard to the seat with its first key:
        // Shift, pressed and released, which moves nothing anywhere.
        for (const bool pressed : {true, false}) {
            const QDBusMessage sent =
                session_->call(QStringLiteral("NotifyKeyboardKeycode"), uint(KEY_LEFTSHIFT), pressed);
            if (sent.type() == QDBusMessage::ErrorMessage)
                return QStringLiteral("key not taken: ") + sent.errorMessage();
        }
        wl_display* display = wl_display_connect(nullptr);
        if (display == nullptr)
            return QStringLiteral("no Wayland display");
        QString error = WaitForSeatKeyboard(display);
        wl_display_disconnect(display);
        return error;
    }

    QString Press(const QList<Key>& strokes) override
    {
        if (QString error = PlugIn(); !error.isEmpty())
            return error;
        for (const Key& key : strokes) {
            const QDBusMessage sent = session_->call(QStringLiteral("NotifyKeyboardKeycode"), uint(key.code), key.pressed);
            if (sent.type() == QDBusMessage::ErrorMessage)
                return QStringLiteral("key not taken: ") + sent.errorMessage();
        }
        return {};
    }

    QString Shoot(const QString& file, bool window) override
    {
        if (!bus_.registerService(QStringLiteral("org.gnome.Screenshot")))
            return QStringLiteral("could not own org.gnome.Screenshot: ") + ErrorOf(bus_.lastError());
        QDBusInterface shell(QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("/org/gnome/Shell/Screenshot"),
                             QStringLiteral("org.gnome.Shell.Screenshot"), bus_);
        // With the frame; no pointer, no flash.
        const QDBusMessage reply = window ? shell.call(QStringLiteral("ScreenshotWindow"), true, false, false, file)
                                          : shell.call(QStringLiteral("Screenshot"), false, false, file);
        if (reply.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("no screenshot: ") + reply.errorMessage();
        if (reply.arguments().value(0).toBool() != true)
            return QStringLiteral("the shell took no screenshot");
        return {};
    }

private:
    QDBusConnection bus_ = QDBusConnection::sessionBus();
    std::unique_ptr<QDBusInterface> session_;
};

// KDE's: a fake input device of KWin's, on a Wayland connection of this
// program's own.
class KWin final : public Compositor {
public:
    ~KWin() override
    {
        if (input_ != nullptr)
            org_kde_kwin_fake_input_destroy(input_);
        if (display_ != nullptr)
            wl_display_disconnect(display_);
    }

    QString PlugIn() override
    {
        return input_ == nullptr ? Connect() : QString();
    }

    QString Press(const QList<Key>& strokes) override
    {
        if (QString error = PlugIn(); !error.isEmpty())
            return error;
        for (const Key& key : strokes)
            org_kde_kwin_fake_input_keyboard_key(input_, uint32_t(key.code),
                                                 key.pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                             : WL_KEYBOARD_KEY_STATE_RELEASED);
        // Answered once KWin has handled every request before it.
        if (wl_display_roundtrip(display_) < 0)
            return QStringLiteral("the Wayland connection failed");
        return {};
    }

    QString Shoot(const QString& file, bool window) override
    {
        int pipe[2];
        if (pipe2(pipe, O_CLOEXEC) != 0)
            return QStringLiteral("no pipe");
        QDBusInterface screenshot(QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                  QStringLiteral("org.kde.KWin.ScreenShot2"), QDBusConnection::sessionBus());
        // KWin writes the picture into the pipe after it has answered; the
        // end of the picture is the end of the pipe, once no copy of its
        // writing end is open here.
        QDBusReply<QVariantMap> reply;
        {
            const QVariant fd = QVariant::fromValue(QDBusUnixFileDescriptor(pipe[1]));
            close(pipe[1]);
            reply = window ? screenshot.call(QStringLiteral("CaptureActiveWindow"),
                                             QVariantMap{{QStringLiteral("include-decoration"), true},
                                                         {QStringLiteral("include-shadow"), false}},
                                             fd)
                           : screenshot.call(QStringLiteral("CaptureActiveScreen"), QVariantMap{}, fd);
        }
        QFile data;
        if (!data.open(pipe[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            close(pipe[0]);
            return QStringLiteral("the pipe could not be read");
        }
        if (!reply.isValid())
            return QStringLiteral("no screenshot: ") + ErrorOf(reply.error());
        const QByteArray pixels = data.readAll();
        const QVariantMap picture = reply.value();
        const int width = picture.value(QStringLiteral("width")).toInt();
        const int height = picture.value(QStringLiteral("height")).toInt();
        const int stride = picture.value(QStringLiteral("stride")).toInt();
        const auto format = QImage::Format(picture.value(QStringLiteral("format")).toInt());
        if (width <= 0 || height <= 0 || pixels.size() < qsizetype(stride) * height)
            return QStringLiteral("KWin sent %1 bytes for a picture of %2 x %3").arg(pixels.size()).arg(width).arg(height);
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), width, height, stride, format);
        if (!image.save(file, "PNG"))
            return QStringLiteral("could not write ") + file;
        return {};
    }

private:
    QString Connect()
    {
        display_ = wl_display_connect(nullptr);
        if (display_ == nullptr)
            return QStringLiteral("no Wayland display");
        static const wl_registry_listener listener{
            [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
                if (std::string(interface) == org_kde_kwin_fake_input_interface.name && version >= 4)
                    static_cast<KWin*>(data)->input_ = static_cast<org_kde_kwin_fake_input*>(
                        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
            },
            [](void*, wl_registry*, uint32_t) {},
        };
        wl_registry* registry = wl_display_get_registry(display_);
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display_);
        wl_registry_destroy(registry);
        if (input_ == nullptr)
            return QStringLiteral("the compositor offers no org_kde_kwin_fake_input of version 4");
        org_kde_kwin_fake_input_authenticate(input_, "Dorvane's window tests", "types the keyboard road");
        return WaitForSeatKeyboard(display_);
    }

    wl_display* display_ = nullptr;
    org_kde_kwin_fake_input* input_ = nullptr;
};

// Carries out one command; empty when done, else why not.
QString Run(Compositor& compositor, const QStringList& command)
{
    const QString verb = command.value(0);
    if ((verb == QLatin1String("key") && command.size() > 1) ||
        ((verb == QLatin1String("down") || verb == QLatin1String("up")) && command.size() == 2)) {
        for (const QString& key : command.mid(1)) {
            QList<Key> strokes = StrokesOf(key);
            if (strokes.isEmpty())
                return QStringLiteral("no such key: ") + key;
            // The presses come first, then as many releases.
            if (verb == QLatin1String("down"))
                strokes = strokes.first(strokes.size() / 2);
            else if (verb == QLatin1String("up"))
                strokes = strokes.last(strokes.size() / 2);
            if (QString error = compositor.Press(strokes); !error.isEmpty())
                return error;
        }
        return {};
    }
    if ((command.value(0) == QLatin1String("shot") || command.value(0) == QLatin1String("shot-window")) &&
        command.size() == 2)
        return compositor.Shoot(QDir::current().absoluteFilePath(command.at(1)),
                                command.at(0) == QLatin1String("shot-window"));
    if (command == QStringList{QStringLiteral("hold")}) {
        if (QString error = compositor.PlugIn(); !error.isEmpty())
            return error;
        std::cout << "ok" << std::endl;
        // Until a signal ends the program; the compositor unplugs the keyboard when its connection goes.
        for (;;)
            pause();
    }
    return QStringLiteral("usage: key KEY... | down KEY | up KEY | shot FILE | shot-window FILE | hold");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString name = qEnvironmentVariable("DORVANE_COMPOSITOR");
    std::unique_ptr<Compositor> compositor;
    if (name == QLatin1String("gnome-shell"))
        compositor = std::make_unique<GnomeShell>();
    else if (name == QLatin1String("kwin"))
        compositor = std::make_unique<KWin>();
    if (!compositor) {
        std::cerr << "compositor_remote: DORVANE_COMPOSITOR is gnome-shell or kwin, not \"" << name.toStdString()
                  << "\"\n";
        return 2;
    }

    const QStringList arguments = application.arguments().mid(1);
    if (!arguments.isEmpty()) {
        const QString error = Run(*compositor, arguments);
        if (!error.isEmpty())
            std::cerr << "compositor_remote: " << error.toStdString() << '\n';
        return error.isEmpty() ? 0 : 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString error = Run(*compositor, QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts));
        std::cout << (error.isEmpty() ? std::string("ok") : "error: " + error.toStdString()) << std::endl;
    }
    return 0;
}
