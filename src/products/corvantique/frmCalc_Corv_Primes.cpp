// The Corvantique form's bookkeeping: input errors, the change state, the gate of Save and
// View/Print, the status bar, and the premiums, sub-totals and totals the user sees.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "Colors.h"
#include "ErrorGate.h"
#include "Primes.h"
#include "ProductToolBar.h"
#include "StatusBar.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

// The sum starts from a default Currency, which is zero, so an empty list gives zero.
Currency somme(std::initializer_list<Currency> termes)
{
    Currency total;
    for (Currency c : termes)
        total += c;
    return total;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Errors and changes

void frmCalc_Corv::Set_Erreurs_a_Nil()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Erreurs_a_Nil"),
        [&] {
            // Must be true before Afficher_Labels_Noir is called below, as that method leaves the
            // labels alone while the form is in error.
            m_bSaveEnabled = true;
            // Clearing the errors does not make the form valid: the class still has to be
            // validated, and Set_Save_Print_Selon_Err counts an invalid class as an error.
            m_bClasseValide = false;
            m_bSalaireValide = false;
            // The addresses let one loop lower the members themselves. A new error flag has to be
            // added here, and also to the list in Set_Save_Print_Selon_Err if it is to block
            // saving.
            for (bool *flag : {&m_bErr_Salaire,
                               &m_bErr_Conj_Nom,
                               &m_bErr_Conj_DtNais,
                               &m_bErr_Conjoint,
                               &m_bErr_NbPAC,
                               &m_bErr_VIE_Obligatoire,
                               &m_bErr_VIE_T1_Mt,
                               &m_bErr_VIE_T1_BAGA_Mt,
                               &m_bErr_VIE_T100_Mt,
                               &m_bErr_VIE_T100_BAGA_Mt,
                               &m_bErr_VIE_MMA_Mt,
                               &m_bErr_VIE_Conj_T1_Mt,
                               &m_bErr_VIE_Conj_MMA_Mt,
                               &m_bErr_VIE_Conj_T100_Mt,
                               &m_bErr_Inval_1_Mt,
                               &m_bErr_Inval_2_Mt,
                               &m_bErr_Inval_1_BAGA_Mt,
                               &m_bErr_Inval_2_BAGA_Mt,
                               &m_bErr_Inval_FGE_Mt,
                               &m_bErr_Inval_1_NbDuree,
                               &m_bErr_Inval_2_NbDuree,
                               &m_bErr_Inval_1_NbCarence,
                               &m_bErr_Inval_2_NbCarence,
                               &m_bErr_Inval_1_NbOccPropre,
                               &m_bErr_Inval_2_NbOccPropre,
                               &m_bErr_Inval_1_CdIndex,
                               &m_bErr_Inval_2_CdIndex,
                               &m_bErr_MAL_Redoute_Mt})
                *flag = false;
            m_Conj_bAgeValide = true;
            Afficher_Labels_Noir();
        },
        WithIcon);
}

void frmCalc_Corv::Evaluer_DataChanged()
{
    modUtil::Trap(
        Module, QStringLiteral("Evaluer_DataChanged"),
        [&] {
            // Either sign is enough. The counter catches edits that leave the annual total alone,
            // and the comparison catches a total that moved without a counted edit: 500 saved
            // against 520 now is a change even with the counter at zero. The total is written by
            // Afficher_FormaterCalculs, so that method has to run first.
            m_bDataChanged = m_iNbModifs > 0 || m_curTotalAnnSauve != m_Tot_curPrime_Ann;
            lblSaveAfaire->setVisible(m_bDataChanged);
        },
        WithIcon);
}

// Makes the present state the reference for Evaluer_DataChanged. The annual total must be current
// when this is called, because it is copied as the saved one. The label is not touched here; it
// follows at the next evaluation.
void frmCalc_Corv::Set_DataChanged_False()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_DataChanged_False"),
        [&] {
            m_bDataChanged = false;
            m_iNbModifs = 0;
            m_curTotalAnnSauve = m_Tot_curPrime_Ann;
        },
        WithIcon);
}

bool frmCalc_Corv::Valider_Rapport_Save()
{
    // Starts as false, so the answer is a refusal unless accepter is reached and says otherwise.
    bool valide = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Rapport_Save"),
        [&] {
            QString message;
            // One of the two life coverages, T1 or T100, is enough. The zero total is looked at
            // only when one of them is present, so at most one of the two messages is given.
            if (!m_b_Gar_VIE_T1 && !m_b_Gar_VIE_T100) {
                // The flag also counts in Set_Save_Print_Selon_Err, so the lack of life coverage
                // weighs on the gate at its next evaluation.
                m_bErr_VIE_Obligatoire = true;
                message += QStringLiteral("\r\n") + QStringLiteral(" Assurance Vie Obligatoire ( T1 ) ");
            } else if (m_Tot_curPrime_Ann == Currency()) {
                message += QStringLiteral("\r\n") + QStringLiteral(" La prime totale est a zéro ");
            }
            valide = accepter(this, message);
        },
        WithIcon);
    return valide;
}

// Turns the error flags into the single m_bSaveEnabled that the display methods read. After a flag
// changes, this has to run before Afficher_FormaterCalculs; otherwise premiums would be shown or
// blanked according to the earlier state.
void frmCalc_Corv::Set_Save_Print_Selon_Err()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Save_Print_Selon_Err"),
        [&] {
            // Each entry means an error when true, so the validity of the class is passed
            // inverted.
            m_bSaveEnabled = Appliquer_Erreurs({m_bErr_Conjoint,          m_bErr_NbPAC,
                                                m_bErr_Salaire,           !m_bClasseValide,
                                                m_bErr_VIE_Obligatoire,   m_bErr_VIE_T1_Mt,
                                                m_bErr_VIE_T1_BAGA_Mt,    m_bErr_VIE_T100_Mt,
                                                m_bErr_VIE_T100_BAGA_Mt,  m_bErr_VIE_MMA_Mt,
                                                m_bErr_VIE_Conj_T1_Mt,    m_bErr_VIE_Conj_MMA_Mt,
                                                m_bErr_VIE_Conj_T100_Mt,  m_bErr_Inval_1_Mt,
                                                m_bErr_Inval_1_BAGA_Mt,   m_bErr_Inval_2_Mt,
                                                m_bErr_Inval_2_BAGA_Mt,   m_bErr_Inval_FGE_Mt,
                                                m_bErr_MAL_Redoute_Mt,    m_bErr_Inval_1_NbDuree,
                                                m_bErr_Inval_1_NbCarence, m_bErr_Inval_1_NbOccPropre,
                                                m_bErr_Inval_1_CdIndex,   m_bErr_Inval_2_NbDuree,
                                                m_bErr_Inval_2_NbCarence, m_bErr_Inval_2_NbOccPropre,
                                                m_bErr_Inval_2_CdIndex},
                                               cmdToolBar[4], cmdToolBar[3], lblInvalide);
        },
        WithIcon);
}

void frmCalc_Corv::ToolBar_Enable_Disable(bool bEnable)
{
    modUtil::Trap(
        Module, QStringLiteral("ToolBar_Enable_Disable"), [&] { picToolBar->ToolBar_Enable_Disable(bEnable); }, NoIcon);
}

void frmCalc_Corv::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// ---------------------------------------------------------------------------------------------
// Premiums and totals

QString frmCalc_Corv::Formatter_UnMontant(Currency curMt)
{
    // The leading :: selects the free function of the same name. Without it the call would find
    // this one-argument member and not compile.
    return ::Formatter_UnMontant(Module, curMt);
}

void frmCalc_Corv::Afficher_FormaterCalculs()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_FormaterCalculs"),
        [&] {
            // While an input is wrong nothing is shown, and the totals stay those of the last
            // valid state: the change state compares that one.
            if (!m_bSaveEnabled) {
                Afficher_Primes_aBlanc();
                return;
            }
            m_VIE_S_Tot_curPrime_Ann =
                somme({m_VIE_T1_curPrime_Ann, m_VIE_T1_BAGA_curPrime_Ann, m_VIE_T100_curPrime_Ann,
                       m_VIE_T100_BAGA_curPrime_Ann, m_VIE_MMA_curPrime_Ann, m_Vie_Conj_T1_curPrime_Ann,
                       m_Vie_Conj_MMA_curPrime_Ann, m_Vie_Conj_T100_curPrime_Ann, m_VIE_PAC_curPrime_Ann});
            // The monthly figures are added from the monthly premiums, not converted from the
            // annual sum, so they agree with the lines on screen however each premium was rounded.
            m_VIE_S_Tot_curPrime_Mens =
                somme({m_VIE_T1_curPrime_Mens, m_VIE_T1_BAGA_curPrime_Mens, m_VIE_T100_curPrime_Mens,
                       m_VIE_T100_BAGA_curPrime_Mens, m_VIE_MMA_curPrime_Mens, m_Vie_Conj_T1_curPrime_Mens,
                       m_Vie_Conj_MMA_curPrime_Mens, m_Vie_Conj_T100_curPrime_Mens, m_VIE_PAC_curPrime_Mens});
            m_Inval_S_Tot_curPrime_Ann =
                somme({m_Inval_1_curPrime_Ann, m_Inval_1_Partiel_curPrime_Ann, m_Inval_1_Index_curPrime_Ann,
                       m_Inval_1_BAGA_curPrime_Ann, m_Inval_2_curPrime_Ann, m_Inval_2_Partiel_curPrime_Ann,
                       m_Inval_2_Index_curPrime_Ann, m_Inval_2_BAGA_curPrime_Ann, m_Inval_FGE_curPrime_Ann});
            m_Inval_S_Tot_curPrime_Mens =
                somme({m_Inval_1_curPrime_Mens, m_Inval_1_Partiel_curPrime_Mens, m_Inval_1_Index_curPrime_Mens,
                       m_Inval_1_BAGA_curPrime_Mens, m_Inval_2_curPrime_Mens, m_Inval_2_Partiel_curPrime_Mens,
                       m_Inval_2_Index_curPrime_Mens, m_Inval_2_BAGA_curPrime_Mens, m_Inval_FGE_curPrime_Mens});
            m_MAL_S_Tot_curPrime_Ann =
                somme({m_MAL_Base_curPrime_Ann, m_MAL_Dentaire_curPrime_Ann, m_MAL_Redoute_curPrime_Ann});
            m_MAL_S_Tot_curPrime_Mens =
                somme({m_MAL_Base_curPrime_Mens, m_MAL_Dentaire_curPrime_Mens, m_MAL_Redoute_curPrime_Mens});
            // The grand totals are built from the three sub-totals, so those must be computed
            // first. Evaluer_DataChanged and Valider_Rapport_Save both rely on this annual total.
            m_Tot_curPrime_Ann =
                somme({m_VIE_S_Tot_curPrime_Ann, m_Inval_S_Tot_curPrime_Ann, m_MAL_S_Tot_curPrime_Ann});
            m_Tot_curPrime_Mens =
                somme({m_VIE_S_Tot_curPrime_Mens, m_Inval_S_Tot_curPrime_Mens, m_MAL_S_Tot_curPrime_Mens});

            txtTotal_A->setText(Formatter_UnMontant(m_Tot_curPrime_Ann));
            txtTotal_M->setText(Formatter_UnMontant(m_Tot_curPrime_Mens));
            // Called after the sums because it reads the monthly sub-total of the tab in view.
            Afficher_SousTotal();

            // The options are shown with the life line they belong to.
            txt_Vie_MtPrime_Mens[0]->setText(Formatter_UnMontant(m_VIE_T1_BAGA_curPrime_Mens + m_VIE_T1_curPrime_Mens));
            txt_Vie_MtPrime_Mens[2]->setText(Formatter_UnMontant(m_VIE_MMA_curPrime_Mens));
            txt_Vie_MtPrime_Mens[3]->setText(
                Formatter_UnMontant(m_Vie_Conj_MMA_curPrime_Mens + m_Vie_Conj_T1_curPrime_Mens));
            txt_Vie_MtPrime_Mens[5]->setText(Formatter_UnMontant(m_VIE_PAC_curPrime_Mens));
            // The position in this array is the index of the box that shows the amount: the first
            // four entries belong to tier 1, the next four to tier 2, and the last is the FGE. An
            // added entry needs its box and a higher loop bound.
            const Currency inval[] = {
                m_Inval_1_curPrime_Mens,       m_Inval_1_Partiel_curPrime_Mens, m_Inval_1_Index_curPrime_Mens,
                m_Inval_1_BAGA_curPrime_Mens,  m_Inval_2_curPrime_Mens,         m_Inval_2_Partiel_curPrime_Mens,
                m_Inval_2_Index_curPrime_Mens, m_Inval_2_BAGA_curPrime_Mens,    m_Inval_FGE_curPrime_Mens};
            for (int i = 0; i < 9; ++i)
                txt_Inval_MtPrimeMens[i]->setText(Formatter_UnMontant(inval[i]));
            // Same order as the boxes of the section: base, dental, critical illness.
            const Currency mal[] = {m_MAL_Base_curPrime_Mens, m_MAL_Dentaire_curPrime_Mens,
                                    m_MAL_Redoute_curPrime_Mens};
            for (int i = 0; i < 3; ++i)
                txt_Mal_MtPrime_Mens[i]->setText(Formatter_UnMontant(mal[i]));
        },
        NoIcon);
}

// Only the text on screen is cleared. The premiums and totals in the members stay, so the next
// valid pass of Afficher_FormaterCalculs can fill the boxes again.
void frmCalc_Corv::Afficher_Primes_aBlanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Primes_aBlanc"),
        [&] {
            for (QLineEdit *box : txt_Vie_MtPrime_Mens)
                box->clear();
            for (QLineEdit *box : txt_Inval_MtPrimeMens)
                box->clear();
            for (QLineEdit *box : txt_Mal_MtPrime_Mens)
                box->clear();
            txt_SousTotal->clear();
            txtTotal_A->clear();
            txtTotal_M->clear();
        },
        NoIcon);
}

void frmCalc_Corv::Afficher_SousTotal()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_SousTotal"),
        [&] {
            // Qt gives -1 when no tab is current; neither branch below accepts it, so nothing
            // changes then.
            const int onglet = tabGar->currentIndex();
            if (onglet >= 0 && onglet <= 2) {
                lbl_Sous_Total->setVisible(true);
                // While an input is wrong the box is not written, so it stays blank as
                // Afficher_Primes_aBlanc left it.
                if (m_bSaveEnabled) {
                    // Listed in tab order, since the tab index picks the entry: tab 0 is life, 1
                    // is disability, 2 is health. The test for 0 to 2 above keeps the index inside
                    // the array.
                    const Currency sousTotal[] = {m_VIE_S_Tot_curPrime_Mens, m_Inval_S_Tot_curPrime_Mens,
                                                  m_MAL_S_Tot_curPrime_Mens};
                    txt_SousTotal->setVisible(true);
                    txt_SousTotal->setText(Formatter_UnMontant(sousTotal[onglet]));
                }
            } else if (onglet == 3) {
                // Tab 3 has no sub-total, so the label and the box are both hidden; going back to
                // one of the first three tabs shows them again.
                lbl_Sous_Total->setVisible(false);
                txt_SousTotal->setVisible(false);
            }
        },
        NoIcon);
}

void frmCalc_Corv::Afficher_Labels_Noir()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Labels_Noir"),
        [&] {
            // While an error stands, the labels keep their colours, so one marked in red still
            // points to the entry to correct.
            if (!m_bSaveEnabled)
                return;
            QCoreApplication::processEvents();
            // These three take the button text colour, while the coverage labels below are set to
            // plain black.
            for (QLabel *label : {lbSalaire, lblClasse, lbl_Nb_Pac})
                Colors::setTextColor(label, Colors::buttonTextColor());
            for (const QVector<QLabel *> *labels : {&lbl_Gar_Vie, &lbl_Vie_BAGA, &lbl_Gar_Inval, &lbl_Gar_Mal})
                for (QLabel *label : *labels)
                    Colors::setTextColor(label, Colors::black());
        },
        NoIcon);
}
