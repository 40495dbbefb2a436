#pragma once

#include <QApplication>

#include <exception>
#include <string>

// The program's application object.
//  - Top-level handler: a dorvane::Error or any other std::exception that
//    escapes an event handler is shown in the error box (ShowErrorBox with the
//    exception's what()); the failed handler is abandoned and the program goes
//    on with the next event. So an event handler never catches the core's
//    errors itself. Handlers connected through dorvane::Guarded hand their
//    error over before it reaches the toolkit's own code; notify() is the
//    last resort for any other. (An exception thrown from a direct call,
//    outside any event, is not seen here.)
//  - On Qt's locale-change notification it reads the user's decimal separator
//    again (dorvane::RefreshDecimalSeparator) and, when it differs from the
//    one in use before, emits DecimalSeparatorChanged().
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The decimal separator is a new one; texts shown with it are due for rewriting.
    void DecimalSeparatorChanged();

protected:
    bool event(QEvent* event) override;
};

namespace dorvane {

// Shows the error box for an error that escaped an event handler.
void ShowHandlerError(const char* message);

// Runs an event handler. An exception escaping it abandons the handler there
// and is shown in the error box once the handler has been left, before
// control returns into Qt, whose own frames are not built to be unwound by an
// exception. Returns whether the handler ran to its end.
template <class Handler>
bool RunHandler(Handler&& handler)
{
    std::string message;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        message = error.what();
    }
    // Outside the catch block, so the box's own event loop runs with the exception gone.
    ShowHandlerError(message.c_str());
    return false;
}

// A slot for connect() that runs `handler` of `object` through RunHandler:
//   connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
template <class Object>
auto Guarded(Object* object, void (Object::*handler)())
{
    return [object, handler] { RunHandler([object, handler] { (object->*handler)(); }); };
}

}  // namespace dorvane
