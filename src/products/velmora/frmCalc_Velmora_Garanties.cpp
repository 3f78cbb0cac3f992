// The illness and payment options, the riders and what the client's age leaves available of them.
#include "frmCalc_Velmora.h"

#include "Money.h"
#include "Posting.h"
#include "frmCalc_Velmora_Saisie.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

using Money::formatDevise;
using namespace Saisie_Velmora;

// ---------------------------------------------------------------------------------------------
// The option buttons and the rider boxes

void frmCalc_Velmora::opt_Mal_Grave_Click(int Index)
{
    // The code is stored before CALC_Tout because calculerPrimes reads m_s_Cd_MalGrave for the
    // base premium and for the first two riders.
    modUtil::Trap(
        Module, QStringLiteral("opt_Mal_Grave_Click"),
        [&] {
            // While m_b_Posting is set the form is writing to its own controls, so the event is
            // not taken as a user's choice and nothing is recalculated.
            if (m_b_Posting)
                return;
            m_s_Cd_MalGrave = CodesMalGrave.value(Index);
            CALC_Tout();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        NoIcon);
}

// Follows the same steps as the illness option. The payment code goes into the same rate calls,
// and the waiver changes with it because it is priced on those premiums.
void frmCalc_Velmora::opt_Paiement_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("opt_Paiement_Click"),
        [&] {
            if (m_b_Posting)
                return;
            m_s_CdPaiement = CodesPaiement.value(Index);
            CALC_Tout();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        NoIcon);
}

// Index 0 is the AssVie rider, 1 is RPDeces and 2 is ExoPrimes; the premium boxes use the same
// positions. The SetUp method stores the choice and zeroes the premium, then the CALC method
// prices it.
void frmCalc_Velmora::chk_Gar_Click(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("chk_Gar_Click"),
        [&] {
            if (m_b_Posting)
                return;
            const bool chosen = chk_Gar[Index]->isChecked();
            if (Index == 0)
                SetUp_Gar_VIE(chosen);
            else if (Index == 1)
                SetUp_Gar_RPDeces(chosen);
            else if (Index == 2)
                SetUp_Gar_ExoPrimes(chosen);
            if (!chosen) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
            }
            // The first two riders exclude each other, so their boxes are updated once the SetUp
            // method has stored the flag that the exclusion reads. ExoPrimes takes no part in this
            // and goes straight to its own pricing.
            if (Index == 0 || Index == 1) {
                Set_Gar_AssVie_RPDeces_MutExclus();
                if (Index == 0)
                    CALC_Gar_AssVie();
                else
                    CALC_GAR_RPDeces();
            }
            // The waiver is priced on the other premiums.
            CALC_GAR_ExoPrimes();
            Afficher_FormaterCalculs();
            Set_Save_Print_Selon_Err();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// Records the choice without pricing it; CALC_Gar_AssVie does that afterwards from m_bGar_AssVie.
void frmCalc_Velmora::SetUp_Gar_VIE(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_VIE"),
        [&] {
            m_AssVie_curPrime_Ann = Currency();
            m_AssVie_curPrime_Mens = Currency();
            {
                // The inner braces end the life of this guard before processEvents runs, so events
                // handled there are not covered by it.
                const Posting posting(m_b_Posting);
                m_bGar_AssVie = bChoisi;
                // The rider has no amount of its own: the box repeats the critical-illness amount,
                // which calculerPrimes also uses as the amount to price.
                if (bChoisi)
                    txt_GarVie_Mt->setText(formatDevise(m_cur_MtMalGrave, 0));
                else
                    txt_GarVie_Mt->clear();
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::SetUp_Gar_RPDeces(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_RPDeces"),
        [&] {
            // Zeroed first, so that the old premium cannot enter a total before CALC_GAR_RPDeces
            // has run.
            m_RPDeces_curPrime_Ann = Currency();
            m_RPDeces_curPrime_Mens = Currency();
            {
                const Posting posting(m_b_Posting);
                m_bGar_RPDeces = bChoisi;
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

void frmCalc_Velmora::SetUp_Gar_ExoPrimes(bool bChoisi)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_ExoPrimes"),
        [&] {
            m_ExoPrimes_curPrime_Ann = Currency();
            m_ExoPrimes_curPrime_Mens = Currency();
            {
                const Posting posting(m_b_Posting);
                // CALC_GAR_ExoPrimes tests this flag and not the box, so it must be up to date
                // before the pricing call.
                m_bGar_ExoPrimes = bChoisi;
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Availability

void frmCalc_Velmora::Set_Gar_AssVie_RPDeces_MutExclus()
{
    // The order matters: unlock both boxes if neither rider is chosen, lock the rival of the
    // chosen one, then apply availability. With AssVie chosen, box 1 is locked while box 0 is left
    // alone so that it can be unticked; unticking it unlocks both.
    modUtil::Trap(
        Module, QStringLiteral("Set_Gar_AssVie_RPDeces_MutExclus"),
        [&] {
            if (!m_bGar_AssVie && !m_bGar_RPDeces) {
                chk_Gar[0]->setEnabled(true);
                chk_Gar[1]->setEnabled(true);
            }
            if (m_bGar_AssVie)
                chk_Gar[1]->setEnabled(false);
            if (m_bGar_RPDeces)
                chk_Gar[0]->setEnabled(false);
            // Availability comes last so that it overrides the unlocking above.
            if (!m_bGar_AssVie_Disp)
                chk_Gar[0]->setEnabled(false);
            if (!m_bGar_RPDeces_Disp)
                chk_Gar[1]->setEnabled(false);
        },
        NoIcon);
}

void frmCalc_Velmora::Set_GAR_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Disponibles"),
        [&] {
            const qint16 a = m_AEC.iAge;
            // Both ends are included: the waiver is offered at 18 and at 55, but not at 17 or 56.
            m_bGar_ExoPrimes_Disp = a >= 18 && a <= 55;
            if (m_bGar_ExoPrimes_Disp) {
                chk_Gar[2]->setEnabled(true);
            } else {
                // Remembers whether a chosen waiver is being withdrawn, so it must be read before
                // the flag is cleared below.
                m_bExoPrimes_Retiree = m_bGar_ExoPrimes;
                chk_Gar[2]->setChecked(false);
                chk_Gar[2]->setEnabled(false);
                m_bGar_ExoPrimes = false;
            }
            // These two riders have no age limit here. Both flags are set before the call below
            // because it reads them.
            m_bGar_AssVie_Disp = true;
            m_bGar_RPDeces_Disp = true;
            Set_Gar_AssVie_RPDeces_MutExclus();
        },
        NoIcon);
}

void frmCalc_Velmora::Set_Paiements_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Paiements_Disponibles"),
        [&] {
            const qint16 a = m_AEC.iAge;
            // Both ends are included: 45 keeps the option, while 46 and 0 lose it.
            m_bPaie_65ans_Disp = a >= 1 && a <= 45;
            if (m_bPaie_65ans_Disp) {
                opt_Paiement[2]->setEnabled(true);
            } else {
                opt_Paiement[2]->setEnabled(false);
                // Only a client who had chosen this option is moved, to the first one. The code
                // and the button change together, and m_bPaie_65ans_Retiree records the forced
                // change. The premiums are not recalculated here.
                if (m_s_CdPaiement == CodesPaiement[2]) {
                    m_bPaie_65ans_Retiree = true;
                    m_s_CdPaiement = CodesPaiement[0];
                    selectOption(opt_Paiement, 0);
                } else {
                    m_bPaie_65ans_Retiree = false;
                }
            }
        },
        NoIcon);
}
