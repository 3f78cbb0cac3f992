// The payor, when he is not the insured: the payor tab, its checks and the header line.
#include "frmCalc_Velmora.h"

#include "BirthDate.h"
#include "Clock.h"
#include "Colors.h"
#include "Langue.h"
#include "frmCalc_Velmora_Saisie.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace Saisie_Velmora;

namespace {

// The limit is inclusive and is compared with the trimmed name: 50 characters pass, 51 are
// refused.
constexpr int MaxPrNom = 50;

}  // namespace

// Opens or closes the payor fields without emptying the name, the birth date or the age. It paints
// both labels black, so a caller that wants them red must do so afterwards.
void frmCalc_Velmora::Set_Preneur_Enabled_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Enabled_Oui_Non"),
        [&] {
            lblPr_DtNaisAuLong->clear();
            Colors::setTextColor(lblInfPreneur[1], Colors::black());
            Colors::setTextColor(lblInfPreneur[2], Colors::black());
            // The fields open when a payor is required as well as when the user has ticked one.
            const bool on = m_bPreneurOblige || m_b_Preneur;
            fraPreneur->setEnabled(on);
            chk_Preneur_Cie->setEnabled(on);
            chk_Preneur_Cie->setChecked(false);
            txtPr_Nom->setEnabled(on);
            txtPr_DtNais->setEnabled(on);
            const QColor back = on ? Colors::white() : Colors::menuBarColor();
            Colors::setBackColor(txtPr_Nom, back);
            Colors::setBackColor(txtPr_DtNais, back);
            Colors::setBackColor(txtPr_Age, on ? Colors::toolTipColor() : Colors::menuBarColor());
        },
        NoIcon);
}

// Resets the tab after the payor box changes. It reads m_b_Preneur, which must already hold the
// new choice.
void frmCalc_Velmora::Set_Preneur_Check_Oui_Non()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Preneur_Check_Oui_Non"),
        [&] {
            Set_Preneur_Enabled_Oui_Non();
            txtPr_Nom->clear();
            txtPr_DtNais->clear();
            txtPr_Age->clear();
            if (m_b_Preneur) {
                // Painted after Set_Preneur_Enabled_Oui_Non, which has just turned these labels
                // black. Red marks the name and the birth date as still to be entered.
                Colors::setTextColor(lblInfPreneur[1], Colors::red());
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
                chk_Preneur_Cie->setChecked(false);
                // The focus moves only when the form is on screen, so resetting a hidden form
                // leaves it alone.
                if (isVisible())
                    txtPr_Nom->setFocus(Qt::OtherFocusReason);
            } else {
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                Colors::setTextColor(lblInfPreneur[2], Colors::black());
                Colors::setTextColor(lblPr_DtNaisAuLong, Colors::black());
                lblPr_DtNaisAuLong->clear();
                // Without a payor the stored values return to neutral ones: no name, age 0 and
                // today's date as the birth date.
                m_PrNom.clear();
                m_iPrAge = 0;
                m_PrDtNais = Clock::today();
            }
        },
        NoIcon);
}

void frmCalc_Velmora::Afficher_Preneur_Label()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Preneur_Label"),
        [&] {
            const QString before = Texte_Langue_Connue(" Preneur: ", " Policyholder: ");
            const QString after = Texte_Langue_Connue(" ans ", " years old ");
            // The header shows nothing while the name or the date is in error, so a half-checked
            // payor never appears there. A company is shown by name alone; a person aged 42 gets
            // the name followed by the age, as in ", 42 ans".
            if (!m_b_Preneur || m_bErr_PrNom || m_bErr_PrDtNais)
                lblPreneur->clear();
            else if (m_b_Preneur_CIE)
                lblPreneur->setText(before + m_PrNom);
            else
                lblPreneur->setText(before + m_PrNom + QStringLiteral(", ") + QString::number(m_iPrAge) + after);
            // Callers that end with this method need no separate call to refresh the save and
            // print buttons.
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

// Stores the trimmed name only if it passes. On a refusal m_PrNom keeps its earlier value, and
// m_bErr_PrNom keeps that value out of the header.
bool frmCalc_Velmora::Valider_Preneur_Nom()
{
    auto t = Texte_Langue_Connue;
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_Nom"),
        [&] {
            QCoreApplication::processEvents();
            const QString name = txtPr_Nom->text().trimmed();
            QString message;
            if (name.isEmpty())
                message = t(" - Le nom ne peut être à blanc ", " - The name is blank ");
            else if (name.length() > MaxPrNom)
                message = t(" - Le nom ne peut dépasser ", " - The name must have less than ")
                          + QString::number(MaxPrNom) + t(" charactères ", " characters ");
            if (!name.isEmpty() && name.length() <= MaxPrNom) {
                m_PrNom = name;
                m_bErr_PrNom = false;
                Colors::setTextColor(lblInfPreneur[1], Colors::black());
                ok = true;
                // Leaves the lambda only; the method still returns ok. The gate is not refreshed
                // on this path, so the callers do it: Valider_Preneur directly, and
                // txtPr_Nom_Validate through Afficher_Preneur_Label.
                return;
            }
            showMessage(message);
            m_bErr_PrNom = true;
            Colors::setTextColor(lblInfPreneur[1], Colors::red());
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

// Reads the date, then refuses in turn an unreadable date, a future date and an age under 18. The
// age is computed even after a failure, but the age checks are skipped, so the first error is the
// one shown.
bool frmCalc_Velmora::Valider_Preneur_DtNais()
{
    auto t = Texte_Langue_Connue;
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur_DtNais"),
        [&] {
            QCoreApplication::processEvents();
            QString error;
            bool failed = false;
            const BirthDate::Entry entry = BirthDate::read(txtPr_DtNais->text());
            if (entry.status != BirthDate::Status::Invalid) {
                // A future date is stored here too, although it is refused just below. An
                // unreadable one leaves the previous date in place.
                m_PrDtNais = entry.date;
            } else {
                error = t(" - La date de naissance est invalide ", " - The date of birth is invalid ");
                failed = true;
            }
            if (entry.status == BirthDate::Status::Future) {
                error = t("- La date de naissance est plus grande que la date du jour ",
                          " The date of birth is greater than today's date ");
                failed = true;
            }
            // A date never read has no age to count.
            m_iPrAge = m_PrDtNais.isValid() ? modAssure::Calcul_Age_DernierAniversaire(m_PrDtNais) : qint16(0);
            // Age at the last birthday: 18 is accepted and 17 is refused.
            if (!failed && m_iPrAge < 18) {
                error =
                    t("- Le preneur doit être âgé de 18 ans et plus", "- The policyholder must be aged 18 and over");
                failed = true;
            }
            // This is a warning and not an error: at 101 the message appears and the date is still
            // accepted, while 100 gives no message.
            if (!failed && m_iPrAge > 100)
                showMessage(t(" Attention! le preneur a plus de 100 ans ",
                              " Warning! The policyholder is older than 100 years "));
            if (!failed) {
                ok = true;
                // Lowered before Set_DateCalculAgeAffiche, which ends by building the header; with
                // the flag still up, the header would come out empty.
                m_bErr_PrDtNais = false;
                Colors::setTextColor(lblInfPreneur[2], Colors::black());
                Set_DateCalculAgeAffiche(true, m_PrDtNais);
            } else {
                showMessage(error);
                m_bErr_PrDtNais = true;
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
                // The null date makes the method reset the age to 0 and empty the age box.
                Set_DateCalculAgeAffiche(false, QDate());
                ok = false;
            }
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

// Brings the age, its box, the long date and the header into line with one date. When the flag is
// false, DateNais is ignored.
void frmCalc_Velmora::Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DateCalculAgeAffiche"),
        [&] {
            m_iPrAge = bDtNaisVAlide ? modAssure::Calcul_Age_DernierAniversaire(DateNais) : qint16(0);
            if (bDtNaisVAlide)
                txtPr_Age->setText(QString::number(m_iPrAge));
            else
                txtPr_Age->clear();
            BirthDate::showLongDate(lblPr_DtNaisAuLong, bDtNaisVAlide ? DateNais : QDate());
            // Comes last because the header text uses the age set above.
            Afficher_Preneur_Label();
        },
        NoIcon);
}

// Handles only the controls. The flag, the age and the stored date are changed by
// chk_Preneur_Cie_Click, which calls this first.
void frmCalc_Velmora::setPayorIsCompany(bool company)
{
    if (!company) {
        txtPr_DtNais->setEnabled(true);
        Colors::setBackColor(txtPr_DtNais, Colors::white());
        return;
    }
    // A company has no birth date and no age; the box is emptied before it loses the focus.
    txtPr_DtNais->clear();
    txtPr_DtNais->setEnabled(false);
    Colors::setBackColor(txtPr_DtNais, Colors::menuBarColor());
    lblPr_DtNaisAuLong->clear();
    txtPr_Age->clear();
    Colors::setTextColor(lblInfPreneur[2], Colors::black());
}

bool frmCalc_Velmora::Valider_Preneur()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Preneur"),
        [&] {
            // Both checks run before their results are combined, so a bad name does not hide a bad
            // date. A company has no date to check, so dtNais stays true.
            const bool nom = Valider_Preneur_Nom();
            bool dtNais = true;
            if (!m_b_Preneur_CIE)
                dtNais = Valider_Preneur_DtNais();
            ok = nom && dtNais;
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
    return ok;
}

void frmCalc_Velmora::chkPreneur_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("chkPreneur_Click"),
        [&] {
            if (m_b_Posting)
                return;
            const bool on = chkPreneur->isChecked();
            m_b_Preneur = on;
            // A newly ticked payor has neither name nor date, so both errors are raised at once
            // and hold until each field is validated. Unticking lowers both, so that an absent
            // payor blocks nothing.
            m_bErr_PrNom = on;
            m_bErr_PrDtNais = on;
            Set_Preneur_Check_Oui_Non();
            Afficher_Preneur_Label();
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

void frmCalc_Velmora::chk_Preneur_Cie_Click()
{
    modUtil::Trap(
        Module, QStringLiteral("chk_Preneur_Cie_Click"),
        [&] {
            if (m_b_Posting)
                return;
            m_b_Preneur_CIE = chk_Preneur_Cie->isChecked();
            setPayorIsCompany(m_b_Preneur_CIE);
            if (m_b_Preneur_CIE) {
                // The birth date no longer applies, so its error must not keep the gate closed.
                m_bErr_PrDtNais = false;
                m_iPrAge = 0;
                m_PrDtNais = Clock::today();
            } else if (m_b_Preneur) {
                // Back to a person: the date was emptied when the company was ticked, so it counts
                // as missing until it is entered and validated.
                m_bErr_PrDtNais = true;
                Colors::setTextColor(lblInfPreneur[2], Colors::red());
            }
            Set_Save_Print_Selon_Err();
        },
        NoIcon);
}

void frmCalc_Velmora::txtPr_Nom_GotFocus()
{
    // An error while selecting the text is dropped here, with no message, and the field simply
    // receives the focus.
    try {
        modMain::Selectionner_Texte(txtPr_Nom);
    } catch (...) {
    }
}

void frmCalc_Velmora::txtPr_DtNais_GotFocus()
{
    try {
        modMain::Selectionner_Texte(txtPr_DtNais);
    } catch (...) {
    }
}

void frmCalc_Velmora::txtPr_Nom_Validate(bool &Cancel)
{
    // Cancel is left untouched, so this method does not ask to hold the focus on a refused name.
    // The refusal shows through the message, the red label and the closed gate.
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_Nom_Validate"),
        [&] {
            Valider_Preneur_Nom();
            // Must follow the validation, since it reads the error flag just set. It also
            // refreshes the gate, which an accepted name does not do by itself.
            Afficher_Preneur_Label();
        },
        WithIcon);
}

void frmCalc_Velmora::txtPr_DtNais_Validate(bool &Cancel)
{
    // As with the name, a refused date does not set Cancel; m_bErr_PrDtNais carries the refusal.
    Q_UNUSED(Cancel)
    modUtil::Trap(
        Module, QStringLiteral("txtPr_DtNais_Validate"),
        [&] {
            Valider_Preneur_DtNais();
            Afficher_Preneur_Label();
        },
        WithIcon);
}
