/*
 * Reports the state of a running Qt program to a text file from inside its process, as a generic
 * plugin. create() answers to one key and returns a Probe, whose timer calls Write() for as long
 * as events are processed, also while a modal dialog runs. Each call gathers the text anew from
 * the top-level windows and replaces the file.
 */
#include <QApplication>
#include <QDir>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QStyle>
#include <QTimer>
#include <QWidget>

// Five times a second writes to the file named after the plugin's key
// ("dorvaneprobe:FILE") what the program shows:
//   cwd=<current folder>
//   style=<name of the style the program draws with>
//   box=<caption of a modal window shown, if any>|<its message>
//   Form1 visible=<0|1> state=<normal|maximized|minimized> caption=<caption>
//   Edit1=<text of the speed field>
//   Edit2=<text of the result field>
class Probe : public QObject {
public:
    explicit Probe(const QString& file) : file_(file)
    {
        connect(&timer_, &QTimer::timeout, this, &Probe::Write);
        timer_.start(200);
    }

private:
    void Write()
    {
        QString text = QStringLiteral("cwd=") + QDir::toNativeSeparators(QDir::currentPath()) + u'\n';
        text += QStringLiteral("style=") + QApplication::style()->name() + u'\n';
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isModal()) {
                QString message;
                // A modal window that is no QMessageBox is asked for a label named Message;
                // without one, nothing follows the bar.
                if (auto* box = qobject_cast<QMessageBox*>(window))
                    message = box->text();
                else if (auto* label = window->findChild<QLabel*>(QStringLiteral("Message")))
                    message = label->text();
                text += QStringLiteral("box=") + window->windowTitle() + u'|' + message + u'\n';
            }
            if (window->objectName() != QLatin1String("Form1"))
                continue;
            const Qt::WindowStates state = window->windowState();
            // Window states are flags: a maximized window that is then minimized can carry both,
            // and counts as minimized.
            const char* stateName = state.testFlag(Qt::WindowMinimized)   ? "minimized"
                               : state.testFlag(Qt::WindowMaximized) ? "maximized"
                                                                     : "normal";
            // State and caption go in with one arg() call, so a "%3" inside either is not taken
            // for a place marker.
            text += QStringLiteral("Form1 visible=%1 state=%2 caption=%3\n")
                        .arg(window->isVisible() ? 1 : 0)
                        .arg(QLatin1String(stateName), window->windowTitle());
            for (const char* name : {"Edit1", "Edit2"})
                if (auto* field = window->findChild<QLineEdit*>(QLatin1String(name)))
                    text += QLatin1String(name) + u'=' + field->text() + u'\n';
        }
        // QSaveFile puts the new content in place only on commit(), so a reader finds the previous
        // report or the whole new one. If opening fails, this turn is skipped.
        QSaveFile out(file_);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(text.toUtf8());
            out.commit();
        }
    }

    QString file_;
    QTimer timer_;
};

class DorvaneProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "DorvaneProbe.json")

public:
    QObject* create(const QString& key, const QString& argument) override
    {
        // Null tells Qt that this plugin does not serve the key.
        if (key.compare(QLatin1String("dorvaneprobe"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Probe(argument);
    }
};

#include "DorvaneProbe.moc"
