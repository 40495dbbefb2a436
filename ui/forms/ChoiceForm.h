#pragma once

#include "ui/forms/ParameterForm.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>

class QPushButton;
class QRadioButton;

// Base of the three dialogs that choose one condition with radio buttons:
// the radio buttons RadioButton1, RadioButton2, ... in tab order, then OK
// (Button1), the default button, whose click runs the dialog's Button1Click.
class TChoiceForm : public TParameterForm {
    Q_OBJECT

public:
    explicit TChoiceForm(QWidget* parent = nullptr);

protected:
    struct Choice {
        QRect geometry;
        QString caption;
    };

    // Creates the radio buttons, numbered from 1 in the order given, and OK,
    // which starts with the focus: nothing is checked yet, so it is the only tab stop.
    void CreateControls(std::initializer_list<Choice> choices, const QRect& okGeometry, const QString& okCaption);

    // Writes the code of the first checked radio button (RadioButton1 gives 1)
    // to `member` and closes the dialog; with none checked, shows `message`
    // and leaves the dialog open and `member` as it was.
    void AcceptChoice(std::uint8_t& member, const QString& message);

    QPushButton* Button1 = nullptr;

private slots:
    virtual void Button1Click() = 0;

private:
    QList<QRadioButton*> radioButtons_;
};
