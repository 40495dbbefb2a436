// Loaded into Dorvane with LD_PRELOAD by calculate.sh: writes every text that
// the result field Edit2 shows, one per line, to the file named by
// DORVANE_RESULT_PROBE. It only reads; the program is the one being checked. Processes without a QApplication (make, cmake, ninja) never start it.
#include <QApplication>
#include <QFile>
#include <QLineEdit>

namespace {

// Connects to Edit2 at the first event it gets, which comes before any text.
class ResultWatcher : public QObject {
public:
    explicit ResultWatcher(QString path) : path_(std::move(path)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit != nullptr && !connected_ && edit->objectName() == QLatin1String("Edit2")) {
            connected_ = true;
            connect(edit, &QLineEdit::textChanged, this, &ResultWatcher::Write);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Write(const QString& text) const
    {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(text.toUtf8() + '\n');
    }

    QString path_;
    bool connected_ = false;
};

void StartWatching()
{
    const QString path = qEnvironmentVariable("DORVANE_RESULT_PROBE");
    if (path.isEmpty())
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ResultWatcher(path));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)
