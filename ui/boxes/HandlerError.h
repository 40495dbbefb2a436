#pragma once

#include <exception>
#include <string>

class QWidget;

// An error that escapes an event handler: a dorvane::Error or any other
// std::exception is shown in the error box (ShowErrorBox with the exception's
// what()), owned by the window of the handler that failed; the failed handler
// is abandoned and the program goes on with the next event. So an event
// handler never catches the core's errors itself. Handlers connected through
// Guarded hand their error over before it reaches the toolkit's own code;
// TApplication::notify() runs every event through RunHandler as the last
// resort for any other. (An exception thrown from a direct call, outside any
// event, is not seen here.)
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
