#pragma once

#include <QApplication>

#include <exception>
#include <string>

// The program's application object.
//  - Top-level handler: a dorvane::Error or any other std::exception that
//    escapes an event handler is shown in the error box (ShowErrorBox with the
//    exception's what()), owned by the window of the handler that failed; the
//    failed handler is abandoned and the program goes on with the next event. So an event handler never catches the core's
//    errors itself. Handlers connected through dorvane::Guarded hand their
//    error over before it reaches the toolkit's own code; notify() is the
//    last resort for any other. (An exception thrown from a direct call,
//    outside any event, is not seen here.)
//  - The copy of an Alt press that the accessibility bridge hands on late,
//    once a screen reader has let it pass, is delivered without the shortcut
//    override Qt would send for it a second time: the menu bar took that
//    override for a new Alt press, and with the copy of the release it left
//    the keyboard mode that Alt pressed and released alone had just begun.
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

private:
    bool handingOnAltCopy_ = false;
};

namespace dorvane {

// Shows the error box, owned by `window`, for an error that escaped an event
// handler of that window.
void ShowHandlerError(QWidget* window, const char* message);

// Runs an event handler of `window`. An exception escaping it abandons the
// handler there and is shown in the error box over `window` once the handler
// has been left, before control returns into Qt, whose own frames are not
// built to be unwound by an exception. Returns whether the handler ran to its
// end.
template <class Handler>
bool RunHandler(QWidget* window, Handler&& handler)
{
    std::string message;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        message = error.what();
    }
    // Outside the catch block, so the box's own event loop runs with the exception gone.
    ShowHandlerError(window, message.c_str());
    return false;
}

// A slot for connect() that runs `handler` of the window `object` through RunHandler:
//   connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
template <class Object>
auto Guarded(Object* object, void (Object::*handler)())
{
    return [object, handler] { RunHandler(object->window(), [object, handler] { (object->*handler)(); }); };
}

}  // namespace dorvane
