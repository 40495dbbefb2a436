/*
 * Numbers a set of radio buttons from 1 and turns the checked one into that number. CreateControls
 * fills radioButtons_ in the order given, and AcceptChoice later walks the same list, so a
 * button's position is its code.
 */
#include "ui/forms/ChoiceForm.h"

#include "ui/boxes/MessageBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/keys/WindowKeys.h"

#include <QPushButton>
#include <QRadioButton>

TChoiceForm::TChoiceForm(QWidget* parent) : TParameterForm(parent) {}

void TChoiceForm::CreateControls(std::initializer_list<Choice> choices, const QRect& okGeometry,
                                 const QString& okCaption)
{
    for (const Choice& choice : choices) {
        const QByteArray name = "RadioButton" + QByteArray::number(radioButtons_.size() + 1);
        auto* radio = CreateNextControl<TRadioButton>(name.constData(), choice.geometry);
        radio->setText(choice.caption);
        radioButtons_.append(radio);
    }
    // OK follows the radio buttons so that it is last in tab order, and precedes AddWindowKeys,
    // which watches only the controls that exist when it is called.
    Button1 = CreateNextControl<QPushButton>("Button1", okGeometry);
    Button1->setText(okCaption);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TChoiceForm::Button1Click);
    // Also on a radio button, which some desktops' themes make press itself on Enter.
    dorvane::AddWindowKeys(*this, dorvane::EnterPressesButton(*this));
    Button1->setFocus();
}

void TChoiceForm::AcceptChoice(std::uint8_t& member, const QString& message)
{
    for (qsizetype index = 0; index < radioButtons_.size(); ++index) {
        if (radioButtons_.at(index)->isChecked()) {
            // The third button, index 2, stores 3.
            member = static_cast<std::uint8_t>(index + 1);
            accept();
            return;
        }
    }
    dorvane::ShowMessage(this, message);
}
