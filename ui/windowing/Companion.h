#pragma once

#include <QObject>

namespace dorvane {

// The child of `window` of the class T that keeps state beside it (its place,
// its held size), made on first asking. Such classes are private to their
// file and have no Q_OBJECT, so Qt's findChild cannot tell them apart.
template <typename T, typename Window>
T& Companion(Window& window)
{
    for (QObject* child : window.children()) {
        if (auto* companion = dynamic_cast<T*>(child))
            return *companion;
    }
    return *new T(window);
}

}  // namespace dorvane
