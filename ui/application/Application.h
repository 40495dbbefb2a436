#pragma once

#include "ui/program/RegionalApplication.h"

#include <QByteArray>

#include <optional>

// The program's application object.
//  - Top-level handler: notify() delivers every event through
//    dorvane::RunHandler, so an error that escapes an event handler not
//    connected through dorvane::Guarded is shown in the error box, owned by
//    the window the event's receiver belongs to, and the program goes on with
//    the next event (ui/boxes/HandlerError.h tells what becomes of such an
//    error).
//  - The copy of an Alt press that the accessibility bridge hands on late,
//    once a screen reader has let it pass, comes with a shortcut override
//    that Qt sends for it a second time; it is delivered taken by the focused
//    control, as the first was: going on to the window, the menu bar took it
//    for a new Alt press, and with the copy of the release it left the
//    keyboard mode that Alt pressed and released alone had just begun.
//  - GTK's own accessibility bridge stays off: Qt's GTK theme, which GNOME's
//    desktops give Qt, starts GTK inside the program as the application
//    object starts, and GTK would put the program on the accessibility bus a
//    second time, without windows, where a screen reader or a test finding it
//    by its process could take that one; the windows are Qt's, which Qt's
//    bridge tells of. Once the application object has started, the programs
//    it starts (the browser the About window's link opens) have their own
//    bridge again.
//  - It follows the user's regional settings as a TRegionalApplication: on
//    a new decimal separator it emits DecimalSeparatorChanged().
class TApplication : public TRegionalApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool handingOnAltCopy_ = false;
    // Switches GTK's bridge off before the base class starts the toolkit, as
    // the base's first argument; the constructor gives the switch back.
    static int& GtkBridgeOff(int& argc);
    static inline std::optional<QByteArray> bridgeSwitch_;  // the environment's NO_AT_BRIDGE before GtkBridgeOff
};
