// The policy owner, when he is not the insured: the owner tab, its checks and the header line.
#include "frmCalc_T100.h"

#include "BirthDate.h"
#include "Clock.h"
#include "Colors.h"
#include "MessageBox.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::NoIcon;
using modUtil::WithIcon;

// The owner's name is one field of at most this many characters.
constexpr int MaxPrNom = 50;

}  // namespace

// Ticking or unticking the owner box empties the owner's fields and updates the gate. While
// m_b_Posting is set nothing happens, so fields being filled at that time are not emptied from
// here.
void frmCalc_T100::chkPreneur_Click()
{
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chkPreneur_Click"),
        [&] {
            // A new owner is in error until his name and birth date have passed their checks.
            m_b_Preneur = chkPreneur->isChecked();
            m_bErr_Preneur = m_b_Preneur;
            // Reads m_b_Preneur, so the flag must be set first.
            Set_Preneur_Check_Oui_Non();
            // Unticking clears the owner error, yet the gate stays closed when an owner is
            // obligatory, because it also tests m_bPreneurOblige with m_b_Preneur false.
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

// The controls are emptied whichever way the box goes. The stored owner is reset when there is
// none; with a new owner it waits for Remplir_Variables_Preneur and the date check.
void frmCalc_T100::Set_Preneur_Check_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Check_Oui_Non"),
        [&] {
            Set_Preneur_Enabled_Oui_Non();
            txtPr_Nom->clear();
            txtPr_DtNais->clear();
            txtPr_Age->clear();
            // Option 0 is "H" here and "Non" for the smoker, the same defaults as the variables
            // get below.
            optPr_Sexe[0]->setChecked(true);
            optPr_Fumeur[0]->setChecked(true);
            if (m_b_Preneur) {
                // The variables keep the owner applied last until the premium tab applies this one.
                Colors::setTextColor(lblInfPreneur[0], Colors::red());
                Colors::setTextColor(lblInfPreneur[1], Colors::red());
                // The focus moves only if the form is on screen, so this can also run while it is
                // hidden.
                if (isVisible())
                    txtPr_Nom->setFocus(Qt::OtherFocusReason);
            } else {
                Colors::setTextColor(lblInfPreneur[0], Colors::black());
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                Colors::setTextColor(lblPr_DtNaisAuLong, Colors::black());
                lblPr_DtNaisAuLong->clear();
                m_PrNom.clear();
                // These letters and words are compared literally elsewhere: "H" or "F" for the
                // sex, "Oui" or "Non" for the smoker.
                m_PrSexe = QStringLiteral("H");
                m_PrFumeur = QStringLiteral("Non");
                m_iPrAgePlusProcheAniv = 0;
                m_PrDtNais = Clock::today();
            }
        },
        NoIcon);
}

void frmCalc_T100::Set_Preneur_Enabled_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Enabled_Oui_Non"),
        [&] {
            // An obligatory owner has his fields open even before the box is ticked.
            const bool on = m_bPreneurOblige || m_b_Preneur;
            for (QGroupBox *frame : fraPreneur)
                frame->setEnabled(on);
            // Qt keeps a widget that was disabled explicitly disabled when its group box is
            // enabled again, so the boxes are set both ways and not left to the frames.
            for (QLineEdit *box : {txtPr_Nom, txtPr_DtNais}) {
                box->setEnabled(on);
                Colors::setBackColor(box, on ? Colors::white() : Colors::menuBarColor());
            }
            // The age is only shown: never enabled, only coloured.
            Colors::setBackColor(txtPr_Age, on ? Colors::toolTipColor() : Colors::menuBarColor());
            for (QRadioButton *option : {optPr_Sexe[0], optPr_Sexe[1], optPr_Fumeur[0], optPr_Fumeur[1]})
                option->setEnabled(on);
        },
        NoIcon);
}

// Errors are swallowed here and in the date's handler: failing to select the text must not
// interrupt the entry.
void frmCalc_T100::txtPr_Nom_GotFocus()
{
    try {
        modMain::Selectionner_Texte(txtPr_Nom);
    } catch (...) {
    }
}

void frmCalc_T100::txtPr_DtNais_GotFocus()
{
    try {
        modMain::Selectionner_Texte(txtPr_DtNais);
    } catch (...) {
    }
}

// The focus always leaves the box: the owner is checked again, whole, when the premium tab is
// chosen.
void frmCalc_T100::txtPr_Nom_Validate(bool &Cancel)
{
    // The check's result is dropped too; what remains of it is m_bErr_Preneur, the caption's
    // colour and, after a refusal, the closed gate.
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_Nom_Validate"), [&] { Valider_Preneur_Nom(); }, WithIcon);
}

void frmCalc_T100::txtPr_DtNais_Validate(bool &Cancel)
{
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_DtNais_Validate"), [&] { Valider_Preneur_DtNais(); }, WithIcon);
}

// Checks the name in the box without storing it: m_PrNom is filled by Remplir_Variables_Preneur.
bool frmCalc_T100::Valider_Preneur_Nom()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_Nom"),
        [&] {
            QCoreApplication::processEvents();
            // Outer spaces do not count: 50 characters followed by spaces pass, 51 characters are
            // refused, and spaces alone are a blank name.
            const QString nom = txtPr_Nom->text().trimmed();
            // Written back only when trimming changed something, so that a name already in order
            // is not reset in the box.
            if (nom != txtPr_Nom->text())
                txtPr_Nom->setText(nom);
            QString message;
            if (nom.isEmpty())
                message = QStringLiteral(" - Le nom du preneur ne peut être à blanc ");
            else if (nom.length() > MaxPrNom)
                message = QStringLiteral(" - Le nom ne peut dépasser ") + QString::number(MaxPrNom)
                          + QStringLiteral(" charactères ");
            if (message.isEmpty()) {
                // Save and View/Print follow when the premium tab is chosen again.
                ok = true;
                // The name and date checks share this flag, which holds the verdict of whichever
                // ran last; Valider_Preneur sets it from both.
                m_bErr_Preneur = false;
                Colors::setTextColor(lblInfPreneur[0], Colors::black());
                // Leaves the lambda, not the method: `ok` is still returned below.
                return;
            }
            MessageBox::show(this, QString(), message, MessageBox::Warning);
            m_bErr_Preneur = true;
            Colors::setTextColor(lblInfPreneur[0], Colors::red());
            // Needs the flag set just above, since the gate is computed from it.
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

// Unlike the name, the date is stored by its check, together with the age that the waivers EPP and
// EPP25 are priced on.
bool frmCalc_T100::Valider_Preneur_DtNais()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_DtNais"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            // The status separates text that is no date, which leaves the stored date as it was,
            // from a date in the future, which is stored and then refused.
            const BirthDate::Entry entry = BirthDate::read(txtPr_DtNais->text());
            // A date in the future is kept all the same, as is one refused for the age.
            if (entry.status != BirthDate::Status::Invalid)
                m_PrDtNais = entry.date;
            else
                message = QStringLiteral(" - La date de naissance est invalide ");
            if (message.isEmpty() && entry.status == BirthDate::Status::Future)
                message = QStringLiteral("- La date de naissance est plus grande que la date du jour ");
            // After an invalid entry this works on the date stored before; the result is not kept,
            // as the refusal below sets the age to 0.
            m_iPrAgePlusProcheAniv = modAssure::Calcul_AgePlusProcheAniv(m_PrDtNais);
            if (message.isEmpty()) {
                // Both limits are inclusive: 18 and 100 pass, 17 and 101 are refused. The age is
                // judged only if the date itself raised no message.
                if (m_iPrAgePlusProcheAniv < 18)
                    message = QStringLiteral("- Le preneur (") + QString::number(m_iPrAgePlusProcheAniv)
                              + QStringLiteral("ans), a moins de 18 ans ");
                else if (m_iPrAgePlusProcheAniv > 100)
                    message = QStringLiteral("- Le preneur a plus de 100 ans ");
            }
            if (message.isEmpty()) {
                ok = true;
                m_bErr_Preneur = false;
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                Set_DateCalculAgeAffiche(true, m_PrDtNais);
                return;
            }
            MessageBox::show(this, QString(), message, MessageBox::Warning);
            m_bErr_Preneur = true;
            Colors::setTextColor(lblInfPreneur[1], Colors::red());
            // Sets the age to 0 once the message has quoted it: an owner of 15 is reported as 15,
            // then his age becomes 0 while his date stays in m_PrDtNais.
            Set_DateCalculAgeAffiche(false, QDate());
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

// Keeps the stored age, the age box and the long date in step by writing all three together.
// DateNais is not read when the flag is false, so a null date may be passed.
void frmCalc_T100::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DateCalculAgeAffiche"),
        [&] {
            if (bDtNaisVAlide) {
                m_iPrAgePlusProcheAniv = modAssure::Calcul_AgePlusProcheAniv(DateNais);
                txtPr_Age->setText(QString::number(m_iPrAgePlusProcheAniv));
                lblPr_DtNaisAuLong->setText(BirthDate::longDate(DateNais));
                Colors::setTextColor(lblPr_DtNaisAuLong, Colors::black());
            } else {
                m_iPrAgePlusProcheAniv = 0;
                txtPr_Age->clear();
                // The form is French only, whatever the session's language.
                lblPr_DtNaisAuLong->setText(QStringLiteral(" Date invalide ! "));
                Colors::setTextColor(lblPr_DtNaisAuLong, Colors::red());
            }
        },
        NoIcon);
}

// The check of the whole owner, from the text now in the boxes.
bool frmCalc_T100::Valider_Preneur()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur"),
        [&] {
            // Both checks run, so that both messages can be seen.
            const bool nom = Valider_Preneur_Nom();
            const bool dtNais = Valider_Preneur_DtNais();
            // Combined from stored results: joining the two calls directly with && would skip the
            // date check after a refused name.
            ok = nom && dtNais;
            // Overrides what the two checks left: with a refused name and a good date, the date
            // check has just cleared the flag, and this sets it again.
            m_bErr_Preneur = !ok;
            // Needed on success as well, because the single checks update the gate only when they
            // refuse.
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

// Copies name, sex and smoker status from the controls to the variables. The birth date and age
// are absent because Valider_Preneur_DtNais has already stored them.
void frmCalc_T100::Remplir_Variables_Preneur()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Variables_Preneur"),
        [&] {
            m_PrNom = txtPr_Nom->text().trimmed();
            m_PrSexe = optPr_Sexe[0]->isChecked() ? QStringLiteral("H") : QStringLiteral("F");
            m_PrFumeur = optPr_Fumeur[0]->isChecked() ? QStringLiteral("Non") : QStringLiteral("Oui");
        },
        NoIcon);
}

// Builds the line from the stored variables, not from the boxes, so it shows newly entered values
// only after Remplir_Variables_Preneur. A woman of 45 who smokes gives her name followed by "45
// ans", "Femme" and "Fumeur"; without an owner the line is empty.
void frmCalc_T100::Afficher_Preneur_Label()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Preneur_Label"),
        [&] {
            if (!m_b_Preneur) {
                lblPreneur->clear();
                return;
            }
            lblPreneur->setText(
                QStringLiteral("Preneur: ") + m_PrNom + QStringLiteral(", ") + QString::number(m_iPrAgePlusProcheAniv)
                + QStringLiteral(" ans, ")
                + (m_PrSexe == QLatin1String("H") ? QStringLiteral("Homme, ") : QStringLiteral("Femme, "))
                + (m_PrFumeur == QLatin1String("Oui") ? QStringLiteral(" Fumeur ") : QStringLiteral(" Non-Fumeur ")));
        },
        NoIcon);
}

// The way back, from the stored owner to the controls; m_b_Preneur and the owner's variables must
// be loaded before the call.
void frmCalc_T100::Afficher_PreneurSoumisExistante()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_PreneurSoumisExistante"),
        [&] {
            Set_Preneur_Enabled_Oui_Non();
            const QList<QLabel *> labels{lblInfPreneur[0], lblInfPreneur[1], lblPr_DtNaisAuLong};
            if (m_b_Preneur) {
                chkPreneur->setChecked(true);
                for (QLabel *label : labels)
                    Colors::setTextColor(label, Colors::black());
                // The reverse of Remplir_Variables_Preneur: "H" selects option 0 and any other
                // value option 1; the smoker line does the same with "Non".
                optPr_Sexe[m_PrSexe == QLatin1String("H") ? 0 : 1]->setChecked(true);
                optPr_Fumeur[m_PrFumeur == QLatin1String("Non") ? 0 : 1]->setChecked(true);
                txtPr_Nom->setText(m_PrNom);
                // Valider_Preneur_DtNais reads this text again later, so the format written must
                // remain one that BirthDate::read accepts.
                txtPr_DtNais->setText(QLocale().toString(m_PrDtNais, QLocale::ShortFormat));
                // The stored age is shown as it is, not computed again from the birth date.
                txtPr_Age->setText(QString::number(m_iPrAgePlusProcheAniv));
                lblPr_DtNaisAuLong->setText(BirthDate::longDate(m_PrDtNais));
            } else {
                // An obligatory owner keeps his ticked box and red captions: he is still to enter.
                if (!m_bPreneurOblige) {
                    chkPreneur->setChecked(false);
                    for (QLabel *label : labels)
                        Colors::setTextColor(label, Colors::black());
                }
                // Only the controls are reset here; the stored variables are left alone.
                optPr_Sexe[0]->setChecked(true);
                optPr_Fumeur[0]->setChecked(true);
                txtPr_Nom->clear();
                txtPr_DtNais->clear();
                txtPr_Age->clear();
                lblPr_DtNaisAuLong->clear();
            }
        },
        WithIcon);
    // Stands after the trapped body and applies to both branches. This method sets no hourglass or
    // status text itself; it clears what was showing before.
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}
