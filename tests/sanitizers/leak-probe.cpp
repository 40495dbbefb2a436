// Leaks a copy of a key press where the screen-reader suppressions must hide
// it, in an application-wide event filter as Qt's accessibility bridge does,
// or where they must not, in a control's own key handler. The key comes as
// the window system sends it, through QtGui.
// Usage: dorvane_leak_probe filter|handler

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <cstring>

namespace {

void LeakCopyOf(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Nothing keeps the copy: it is lost the moment it is made.
    static_cast<void>(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->text()));
}

class LeakingFilter : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            LeakCopyOf(event);
        return false;
    }
};

class LeakingEdit : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        LeakCopyOf(event);
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 || (std::strcmp(argv[1], "filter") != 0 && std::strcmp(argv[1], "handler") != 0))
        return 2;
    const bool inFilter = std::strcmp(argv[1], "filter") == 0;

    QLineEdit plain;
    LeakingEdit leaking;
    QLineEdit& edit = inFilter ? plain : leaking;
    LeakingFilter filter;
    if (inFilter)
        application.installEventFilter(&filter);
    edit.show();
    edit.activateWindow();
    if (!QTest::qWaitForWindowActive(&edit))
        return 3;
    QTest::keyClick(edit.windowHandle(), Qt::Key_A);
    return edit.text() == QLatin1String("a") ? 0 : 4;
}
