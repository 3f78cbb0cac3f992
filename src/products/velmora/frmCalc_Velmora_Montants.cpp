// The critical-illness amount: entry and validation, its minimum and the policy fee it sets.
#include "frmCalc_Velmora.h"

#include "AmountBox.h"
#include "Colors.h"
#include "Langue.h"
#include "Money.h"
#include "frmCalc_Velmora_Saisie.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

using Money::formatDevise;
using namespace Saisie_Velmora;

namespace {

// The maximum itself is accepted, since the range test refuses only what is above it.
const Currency MtMax = Currency::fromUnits(1000000);
const Currency MtTranche = Currency::fromUnits(1000);
const Currency MtMinSansRabais = Currency::fromUnits(25000);
// Serves twice: as the minimum when the discount applies, and as the threshold in CALC_Frais_Admin
// where the policy fee drops. Changing it moves both.
const Currency MtMinAvecRabais = Currency::fromUnits(50000);
const Currency FacteurMensuel = Currency::fromRaw(900);  // 0.09

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entering and leaving the box

void frmCalc_Velmora::txt_Mal_Grave_Mt_GotFocus()
{
    AmountBox::Editer(txt_Mal_Grave_Mt);
}

// Tests for a blank, then the range, then the multiple, and reports the first failure. It sets the
// error flag but does not store the amount; txt_Mal_Grave_Mt_LostFocus does that from the result.
bool frmCalc_Velmora::Valider_Mal_Grave_Montant(const QString &sMontant)
{
    auto t = Texte_Langue_Connue;
    // Starts false and turns true only once the amount has passed, so leaving the lambda early
    // counts as a refusal.
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Mal_Grave_Montant"),
        [&] {
            const QString blank =
                t(" Maladie grave - le montant est à blanc ", " Critical illness - the amount is blank ");
            const QString range = t("  Le montant doit être situé entre ", "  The amount must be between ");
            const QString joining = t(" et ", " and ");
            const QString multiple =
                t("Le montant doit être un multiple de 1 000 $", " The amount must be a multiple of 1 000 $");
            QCoreApplication::processEvents();
            QString message;
            bool invalid = false;
            if (sMontant.trimmed().isEmpty()) {
                message = blank;
                invalid = true;
            } else {
                const Currency value = AmountBox::LireContreBornes(sMontant);
                // Both bounds are accepted. Without the discount, 25,000 passes and 24,999 is
                // refused. The minimum is the one last set by CALC_Mal_Grave_Mt_MIN, which
                // therefore has to run after m_b_Rabais changes.
                if (value > MtMax || value < m_cur_MtMalGrave_MIN) {
                    message = range + formatDevise(m_cur_MtMalGrave_MIN, 0) + joining + formatDevise(MtMax, 0);
                    invalid = true;
                } else {
                    // To a whole number, halves to the even one.
                    qint64 whole = value.raw() / Currency::Scale;
                    // The remainder is doubled to compare it with one half without leaving
                    // integers. 30,000.75 becomes 30,001, and 25,001.50 lies halfway and becomes
                    // 25,002, the even neighbour.
                    const qint64 rest = value.raw() % Currency::Scale;
                    if (2 * rest > Currency::Scale || (2 * rest == Currency::Scale && whole % 2 != 0))
                        ++whole;
                    // The range test has already held the value to 1,000,000 at most, so it fits
                    // the narrower type.
                    if (!modUtil::Verifier_Modulo_x(qint32(whole), qint16(MtTranche.raw() / Currency::Scale))) {
                        message = multiple;
                        invalid = true;
                    }
                }
            }
            if (invalid) {
                m_bErr_Mt_MalGrave = true;
                showMessage(message);
                ok = false;
            } else {
                m_bErr_Mt_MalGrave = false;
                ok = true;
            }
            // The message is still empty when the amount is accepted, so this also clears an
            // earlier error from panel 1.
            Set_StatusBar(message, 1);
        },
        WithIcon);
    return ok;
}

void frmCalc_Velmora::txt_Mal_Grave_Mt_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Mal_Grave_Mt_LostFocus"),
        [&] {
            const bool ok = Valider_Mal_Grave_Montant(txt_Mal_Grave_Mt->text());
            m_bErr_Mt_MalGrave = !ok;
            if (!ok) {
                // A refused amount is replaced by zero along with the base premiums, so the former
                // amount does not stay behind the rejected text.
                m_cur_MtMalGrave = Currency();
                m_MalGrave_curPrime_Ann = Currency();
                m_MalGrave_curPrime_Mens = Currency();
                Colors::setTextColor(lbl_Mal_Montant, Colors::red());
                txt_GarVie_Mt->clear();
            } else {
                m_cur_MtMalGrave = AmountBox::Lire(txt_Mal_Grave_Mt->text());
                txt_Mal_Grave_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
                Colors::setTextColor(lbl_Mal_Montant, Colors::black());
                QCoreApplication::processEvents();
                // CALC_Tout does not compute the policy fee, so it is worked out here from the new
                // amount, before the totals are displayed.
                CALC_Frais_Admin();
                // This text lasts only during the computation: FinCalcul empties panel 1 when
                // CALC_Tout ends.
                Set_StatusBar(QStringLiteral(" CALC TOUT - ... txt...LostFocus "), 1);
                CALC_Tout();
                // The life rider follows the critical-illness amount, so its box must be rewritten
                // when that amount changes.
                if (m_bGar_AssVie)
                    txt_GarVie_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
            }
            // The gate is refreshed before the display, because Afficher_FormaterCalculs blanks
            // the premiums when m_bSaveEnabled is false.
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The minimum and the policy fee

void frmCalc_Velmora::CALC_Mal_Grave_Mt_MIN()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_Mal_Grave_Mt_MIN"),
        [&] {
            // Only the bound and the tooltip change; an amount already entered is not checked
            // again here.
            m_cur_MtMalGrave_MIN = m_b_Rabais ? MtMinAvecRabais : MtMinSansRabais;
            txt_Mal_Grave_Mt->setToolTip(
                QStringLiteral(" Min = ") + formatDevise(m_cur_MtMalGrave_MIN, 0) + QStringLiteral(" / Max = ")
                + formatDevise(MtMax, 0)
                + (Langue_Anglaise() ? QStringLiteral(" / Multiples of ") : QStringLiteral(" / Tranches de "))
                + formatDevise(MtTranche, 0));
        },
        NoIcon);
}

void frmCalc_Velmora::CALC_Frais_Admin()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_Frais_Admin"),
        [&] {
            // The fee is 100 below 50,000 and 75 from 50,000 upwards: 49,000 pays 100, and 50,000
            // pays 75.
            m_FraisAdm_cur_Ann =
                m_cur_MtMalGrave < MtMinAvecRabais ? Currency::fromUnits(100) : Currency::fromUnits(75);
            // The monthly fee is 9.00 for an annual 100 and 6.75 for an annual 75.
            m_FraisAdm_cur_Mens = m_FraisAdm_cur_Ann * FacteurMensuel;
            // Afficher_FormaterCalculs adds the fee to the totals but does not write these two
            // boxes, so they are filled here.
            txt_FraisAdm_A->setText(formatDevise(m_FraisAdm_cur_Ann));
            txt_FraisAdm_M->setText(formatDevise(m_FraisAdm_cur_Mens));
        },
        NoIcon);
}
