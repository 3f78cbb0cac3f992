// Premium computation with the head-office discount, premium display and totals, and the save/print gate.
#include "frmCalc_Velmora.h"

#include "Colors.h"
#include "ErrorGate.h"
#include "Primes.h"
#include "frmCalc_Velmora_Saisie.h"
#include "modUtil.h"
#include "mod_Velmora.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Saisie_Velmora;

namespace {

// Multiplying by this keeps 90 percent of the price, a discount of 10 percent.
const Currency FacteurRabais = Currency::fromRaw(9000);  // 0.90

Currency round2(Currency amount)
{
    return modUtil::ArondirCurrency_2decimales(amount);
}

// The end of every premium computation, also after an error: default pointer, panel 1 cleared.
struct FinCalcul {
    // Not owned: each instance is a local variable in a method of this same form, which therefore
    // outlives it.
    frmCalc_Velmora *form;
    ~FinCalcul()
    {
        // Computations nest, so an inner one already restores the pointer and empties panel 1
        // before the outer one ends. Text put in that panel before a computation does not survive
        // it.
        form->unsetCursor();
        form->Set_StatusBar(QString(), 1);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Errors and the save/print gate

void frmCalc_Velmora::Set_Save_Print_Selon_Err()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Save_Print_Selon_Err"),
        [&] {
            // Any of the three errors counts, whether it concerns the amount or the payor. The
            // result is kept because CALC_Tout and Afficher_FormaterCalculs both decide by it.
            m_bSaveEnabled = Appliquer_Erreurs({m_bErr_Mt_MalGrave, m_bErr_PrNom, m_bErr_PrDtNais}, cmdToolBar[4],
                                               cmdToolBar[3], lblInvalide);
        },
        WithIcon);
}

bool frmCalc_Velmora::Valider_Rapport_Save()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Rapport_Save"),
        [&] {
            // An insured aged 18 or over needs no payor check. At 17 or less a payor becomes
            // mandatory and must pass Valider_Preneur. The flag is not lowered here, and while it
            // is set Set_Preneur_Enabled_Oui_Non keeps the payor fields open.
            if (m_AEC.iAge > 17) {
                ok = true;
            } else {
                m_bPreneurOblige = true;
                ok = Valider_Preneur();
            }
        },
        WithIcon);
    return ok;
}

void frmCalc_Velmora::Set_Erreurs_a_Nil()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Erreurs_a_Nil"),
        [&] {
            // Only the state and the label colours are reset; the buttons are not touched until
            // Set_Save_Print_Selon_Err next runs.
            m_bSaveEnabled = true;
            m_bErr_Mt_MalGrave = false;
            m_bErr_PrNom = false;
            m_bErr_PrDtNais = false;
            Afficher_Labels_Noir();
        },
        WithIcon);
}

void frmCalc_Velmora::Afficher_Labels_Noir()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Labels_Noir"),
        [&] {
            Colors::setTextColor(lbl_Mal_Montant, Colors::black());
            Colors::setTextColor(lblInfPreneur[1], Colors::black());
            Colors::setTextColor(lblInfPreneur[2], Colors::black());
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Premiums

void frmCalc_Velmora::CALC_Tout()
{
    // Declared outside the trapped block, so its destructor runs after that block has ended,
    // whichever way it ended.
    FinCalcul fin{this};
    modUtil::Trap(
        Module, QStringLiteral("CALC_Tout"),
        [&] {
            setHourglass(true);
            QCoreApplication::processEvents();
            // Refreshed first so that the test below sees the current errors. If there is one, no
            // premium is recomputed; the members keep their values and Afficher_FormaterCalculs
            // shows blanks instead.
            Set_Save_Print_Selon_Err();
            if (m_bSaveEnabled) {
                // The waiver must come last: it is priced on the sum of the three annual premiums
                // computed before it.
                CALC_Mal_Grave();
                CALC_Gar_AssVie();
                CALC_GAR_RPDeces();
                CALC_GAR_ExoPrimes();
            }
        },
        NoIcon);
}

// With the discount, 200.50 gives 180.45, rounded to cents. Without it the amount is returned as
// it came, with no rounding.
Currency frmCalc_Velmora::CALC_RABAIS(Currency Mt_Brut)
{
    FinCalcul fin{this};
    Currency result;
    modUtil::Trap(
        Module, QStringLiteral("CALC_RABAIS"), [&] { result = m_b_Rabais ? round2(Mt_Brut * FacteurRabais) : Mt_Brut; },
        NoIcon);
    return result;
}

// Shared by the base cover and the first two riders, which differ only in their rate function,
// their active flag and the two members that receive the result. The procedure name is passed on
// to Trap.
void frmCalc_Velmora::calculerPrimes(const QString &procedure, bool bActive, TauxGarantie taux, Currency &annuelle,
                                     Currency &mensuel)
{
    FinCalcul fin{this};
    modUtil::Trap(
        Module, procedure,
        [&] {
            setHourglass(true);
            // Stays at zero when the cover is not chosen or the amount is in error. That zero is
            // still written out below, which removes any earlier premium.
            Currency prime;
            if (bActive && !m_bErr_Mt_MalGrave)
                prime = CALC_RABAIS(
                    taux(m_s_Cd_MalGrave, m_s_CdPaiement, m_AEC.iAge, m_AEC.Fumeur, m_AEC.Sexe, m_cur_MtMalGrave));
            const Currency mens = Prime_Mensuelle(prime);
            // Both results are assigned at the end, so an error in the rate or in the monthly
            // conversion leaves the former pair intact instead of a mismatched one.
            annuelle = prime;
            mensuel = mens;
        },
        NoIcon);
}

void frmCalc_Velmora::CALC_Mal_Grave()
{
    // The base cover is not optional, hence the constant true; only an amount in error brings its
    // premium to zero.
    calculerPrimes(QStringLiteral("CALC_Mal_Grave"), true, &mod_Velmora::CALC_Velmora_MAL_Grave,
                   m_MalGrave_curPrime_Ann, m_MalGrave_curPrime_Mens);
}

void frmCalc_Velmora::CALC_Gar_AssVie()
{
    calculerPrimes(QStringLiteral("CALC_Gar_AssVie"), m_bGar_AssVie, &mod_Velmora::CALC_Velmora_GAR_AssVie,
                   m_AssVie_curPrime_Ann, m_AssVie_curPrime_Mens);
}

void frmCalc_Velmora::CALC_GAR_RPDeces()
{
    calculerPrimes(QStringLiteral("CALC_GAR_RPDeces"), m_bGar_RPDeces, &mod_Velmora::CALC_Velmora_GAR_RPDeces,
                   m_RPDeces_curPrime_Ann, m_RPDeces_curPrime_Mens);
}

void frmCalc_Velmora::CALC_GAR_ExoPrimes()
{
    FinCalcul fin{this};
    modUtil::Trap(
        Module, QStringLiteral("CALC_GAR_ExoPrimes"),
        [&] {
            setHourglass(true);
            // Left at zero when the waiver is not chosen, so unticking it clears both of its
            // premiums.
            Currency annuelle;
            if (m_bGar_ExoPrimes) {
                // Priced on the other premiums as they stand, discount included.
                const Currency base = m_MalGrave_curPrime_Ann + m_AssVie_curPrime_Ann + m_RPDeces_curPrime_Ann;
                // The waiver's own price goes through the discount as well. The policy fee is not
                // part of the base.
                annuelle = CALC_RABAIS(mod_Velmora::CALC_Velmora_GAR_Exo_Primes(m_AEC.iAge, m_AEC.Sexe, base));
            }
            const Currency mens = Prime_Mensuelle(annuelle);
            m_ExoPrimes_curPrime_Ann = annuelle;
            m_ExoPrimes_curPrime_Mens = mens;
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Display and totals

QString frmCalc_Velmora::Formatter_UnMontant(Currency curMontant)
{
    // The leading :: reaches the free function, which this member of the same name would otherwise
    // hide.
    return ::Formatter_UnMontant(Module, curMontant);
}

void frmCalc_Velmora::Afficher_FormaterCalculs()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_FormaterCalculs"),
        [&] {
            // Relies on the gate as last refreshed, so a caller that changes an error flag must
            // run Set_Save_Print_Selon_Err before this.
            if (!m_bSaveEnabled) {
                Afficher_Primes_aBlanc();
                return;
            }
            txt_Base_MtPrime_A->setText(Formatter_UnMontant(m_MalGrave_curPrime_Ann));
            txt_Base_MtPrime_M->setText(Formatter_UnMontant(m_MalGrave_curPrime_Mens));
            txt_Gar_MtPrime_A[0]->setText(Formatter_UnMontant(m_AssVie_curPrime_Ann));
            txt_Gar_MtPrime_M[0]->setText(Formatter_UnMontant(m_AssVie_curPrime_Mens));
            txt_Gar_MtPrime_A[1]->setText(Formatter_UnMontant(m_RPDeces_curPrime_Ann));
            txt_Gar_MtPrime_M[1]->setText(Formatter_UnMontant(m_RPDeces_curPrime_Mens));
            txt_Gar_MtPrime_A[2]->setText(Formatter_UnMontant(m_ExoPrimes_curPrime_Ann));
            txt_Gar_MtPrime_M[2]->setText(Formatter_UnMontant(m_ExoPrimes_curPrime_Mens));
            // The fee enters the total undiscounted, since CALC_Frais_Admin does not pass it
            // through CALC_RABAIS.
            m_Total_Ann = m_MalGrave_curPrime_Ann + m_AssVie_curPrime_Ann + m_RPDeces_curPrime_Ann
                          + m_ExoPrimes_curPrime_Ann + m_FraisAdm_cur_Ann;
            // The sum of the separately rounded months, not 0.09 of the annual total.
            m_Total_Mens = m_MalGrave_curPrime_Mens + m_AssVie_curPrime_Mens + m_RPDeces_curPrime_Mens
                           + m_ExoPrimes_curPrime_Mens + m_FraisAdm_cur_Mens;
            txt_Total_A->setText(Formatter_UnMontant(m_Total_Ann));
            txt_Total_M->setText(Formatter_UnMontant(m_Total_Mens));
        },
        NoIcon);
}

void frmCalc_Velmora::Afficher_Primes_aBlanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Primes_aBlanc"),
        [&] {
            // Only the boxes are emptied. The premium and total members keep their values, so
            // nothing should read a blank box as a zero premium.
            txt_Base_MtPrime_A->clear();
            txt_Base_MtPrime_M->clear();
            for (int i = 0; i < 3; ++i)
                txt_Gar_MtPrime_M[i]->clear();
            for (int i = 0; i < 3; ++i)
                txt_Gar_MtPrime_A[i]->clear();
            txt_FraisAdm_M->clear();
            txt_FraisAdm_A->clear();
            txt_Total_A->clear();
            txt_Total_M->clear();
        },
        NoIcon);
}
