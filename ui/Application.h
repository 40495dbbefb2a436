#pragma once

#include <QApplication>

// The program's application object.
//  - Top-level handler: a dorvane::Error or any other std::exception that
//    escapes an event handler is shown in the error box (ShowErrorBox with the
//    exception's what()); the failed handler is abandoned and the program goes
//    on with the next event. So an event handler never catches the core's
//    errors itself. (An exception thrown from a direct call, outside any event,
//    is not seen here.)
//  - On Qt's locale-change notification it reads the user's decimal separator
//    again (dorvane::RefreshDecimalSeparator).
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};
