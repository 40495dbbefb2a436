#pragma once

#include <QApplication>

// The part of the program's application object (TApplication) that follows
// the user's regional settings, kept here so that a window can listen to it.
//  - From its construction on, every notice of the system that the user's
//    settings changed reaches it as Qt's locale-change notification
//    (dorvane::WatchRegionalSettings).
//  - On that notification it reads the user's decimal separator again
//    (dorvane::RefreshDecimalSeparator) and, when it differs from the one in
//    use before, emits DecimalSeparatorChanged().
class TRegionalApplication : public QApplication {
    Q_OBJECT

public:
    TRegionalApplication(int& argc, char** argv);

signals:
    // The decimal separator is a new one; texts shown with it are due for rewriting.
    void DecimalSeparatorChanged();

protected:
    bool event(QEvent* event) override;
};
