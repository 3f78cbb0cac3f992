// The Corvantique form's disability codes brought back into their lists, the states of the
// coverage inputs after a reload, and the underwriting requirements the illustration states.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "Colors.h"
#include "MessageBox.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Saisie_Corv;

// ---------------------------------------------------------------------------------------------
// Saved codes in their lists

bool frmCalc_Corv::Afficher_Code(QComboBox *liste, const QVariant &code, bool &erreur, const QString &libelle,
                                 const QString &texteCode, const QString &procedure)
{
    // Declared outside the trapped block, so a list row that raises leaves the answer false. The
    // code is looked up in the rows' item data; the outcome goes to the list's selection, to the
    // caller's error flag through the reference, and to the result.
    bool trouve = false;
    modUtil::Trap(
        Module, procedure,
        [&] {
            const int lignes = liste->count();
            int ligne = -1;
            // The loop ends at the first match: with duplicate codes the upper row wins, and the
            // rows below a match are not read.
            for (int r = 0; r < lignes && ligne < 0; ++r) {
                const QVariant cellule = liste->itemData(r);
                // The type held in code picks the comparison: text must match exactly, capitals
                // included, while a number is compared by value, so a row holding "024" matches
                // 24.
                if (code.typeId() == QMetaType::QString) {
                    if (cellule.toString() == code.toString())
                        ligne = r;
                } else {
                    bool ok = false;
                    const int valeur = cellule.toString().toInt(&ok);
                    // Row codes must be numbers that fit 16 bits, like the numeric codes the
                    // callers pass. A row that is not raises even if a matching row follows, and
                    // the selection and erreur then stay as they were.
                    if (!ok || valeur < -32768 || valeur > 32767)
                        throw modUtil::rt::error(modUtil::rt::TypeMismatch);
                    if (valeur == code.toInt())
                        ligne = r;
                }
            }
            trouve = ligne >= 0;
            if (trouve) {
                liste->setCurrentIndex(ligne);
            } else {
                // The code no list row carries stays in the form, shown as such, to be chosen again.
                liste->setCurrentIndex(-1);
                // With index -1, a list that is not editable shows its placeholder text.
                liste->setPlaceholderText(QStringLiteral("<Nil>"));
                ++m_iNbModifs;
            }
            // Written for both outcomes, so a code that is found clears an earlier error. It comes
            // before Set_Save_Print_Selon_Err so that the new error already stands when that
            // method runs.
            erreur = !trouve;
            if (trouve)
                return;
            if (m_bSaveEnabled) {
                m_bSaveEnabled = false;
                Set_Save_Print_Selon_Err();
            }
            // The label passed in opens the parenthesis closed here: " Durée (" and "24" give a
            // text ending in "Durée (24) non trouvée".
            MessageBox::show(this, QString(),
                             QStringLiteral(" Invalidité - ") + libelle + texteCode + QStringLiteral(") non trouvée"),
                             MessageBox::Warning);
        },
        WithIcon);
    return trouve;
}

void frmCalc_Corv::Afficher_CBO_cbo_Inval_Duree_Texte(qint16 iDuree, int Index)
{
    // Index 0 belongs to the first disability coverage and 4 to the second; another index is
    // ignored without a message, before the array is read.
    if (Index != 0 && Index != 4)
        return;
    // The cast to int puts a number in the variant, which selects the comparison by value in
    // Afficher_Code.
    Afficher_Code(cbo_Inval_Duree[Index], int(iDuree), Index == 0 ? m_bErr_Inval_1_NbDuree : m_bErr_Inval_2_NbDuree,
                  QStringLiteral(" Durée ("), QString::number(iDuree),
                  QStringLiteral("Afficher_CBO_cbo_Inval_Duree_Texte"));
}

void frmCalc_Corv::Afficher_CBO_cbo_Inval_Carence_Texte(qint16 iCarence, int Index)
{
    if (Index != 0 && Index != 4)
        return;
    Afficher_Code(cbo_Inval_Carence[Index], int(iCarence),
                  Index == 0 ? m_bErr_Inval_1_NbCarence : m_bErr_Inval_2_NbCarence, QStringLiteral(" Carence ("),
                  QString::number(iCarence), QStringLiteral("Afficher_CBO_cbo_Inval_Carence_Texte"));
}

void frmCalc_Corv::Afficher_CBO_cbo_Inval_OccProp_Texte(qint16 iOccPropre, int Index)
{
    if (Index != 0 && Index != 4)
        return;
    Afficher_Code(cbo_Inval_OccProp[Index], int(iOccPropre),
                  Index == 0 ? m_bErr_Inval_1_NbOccPropre : m_bErr_Inval_2_NbOccPropre,
                  QStringLiteral(" Occupation Propre ("), QString::number(iOccPropre),
                  QStringLiteral("Afficher_CBO_cbo_Inval_OccProp_Texte"));
}

void frmCalc_Corv::Afficher_CBO_cbo_Inval_Index_Texte(const QString &sProtect, int Index)
{
    // The inflation lists sit two places after their coverage's own row: 2 for row 0, 6 for row 4.
    if (Index != 2 && Index != 6)
        return;
    // The code is passed as text, so a row must carry exactly the same text: "a" does not find
    // "A".
    Afficher_Code(cbo_Inval_Index[Index], sProtect, Index == 2 ? m_bErr_Inval_1_CdIndex : m_bErr_Inval_2_CdIndex,
                  QStringLiteral(" Protection contre inflation ("), sProtect,
                  QStringLiteral("Afficher_CBO_cbo_Inval_Index_Texte"));
}

// ---------------------------------------------------------------------------------------------
// Input states after a reload

void frmCalc_Corv::Set_Input_Ctrl_Gris_ou_Blanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Input_Ctrl_Gris_ou_Blanc"),
        [&] {
            // A coverage not chosen: its inputs locked and its caption black; the captions of the
            // chosen ones keep their colour.
            auto ligne = [](bool choisi, QLabel *libelle, std::initializer_list<QWidget *> inputs) {
                if (!choisi)
                    Colors::setTextColor(libelle, Colors::black());
                // An input follows the coverage both ways: it is opened again when the coverage is
                // chosen, not merely locked when it is not.
                for (QWidget *input : inputs)
                    ouvrir(input, choisi);
            };
            // The BAGA box needs the coverage chosen and its BAGA available. It has a call of its
            // own because ligne would open it on the coverage's flag alone.
            ouvrir(txt_Vie_BAGA[0], m_b_Gar_VIE_T1 && m_b_Gar_VIE_T1_BAGA_Disp);
            ligne(m_b_Gar_VIE_T1, lbl_Gar_Vie[0], {txt_Vie_Mt[0]});
            ouvrir(txt_Vie_BAGA[1], m_b_Gar_VIE_T100 && m_b_Gar_VIE_T100_BAGA_Disp);
            ligne(m_b_Gar_VIE_T100, lbl_Gar_Vie[1], {txt_Vie_Mt[1]});
            ligne(m_b_Gar_VIE_MMA, lbl_Gar_Vie[2], {txt_Vie_Mt[2]});
            ligne(m_b_Gar_Vie_Conj_T1, lbl_Gar_Vie[3], {txt_Vie_Conj_MMA, txt_Vie_Mt[3]});
            ligne(m_b_Gar_Vie_Conj_T100, lbl_Gar_Vie[4], {txt_Vie_Mt[4]});
            ligne(m_b_Gar_INVAL_1, lbl_Gar_Inval[0],
                  {cbo_Inval_Duree[0], cbo_Inval_Carence[0], cbo_Inval_OccProp[0], txt_Inval_Mt[0]});
            // The option has its own flag, so its list can stay locked while the inputs of row 0
            // are open.
            ligne(m_b_Gar_INVAL_1_Index, lbl_Gar_Inval[2], {cbo_Inval_Index[2]});
            ligne(m_b_Gar_INVAL_1_BAGA, lbl_Gar_Inval[3], {txt_Inval_Mt[3]});
            ligne(m_b_Gar_INVAL_2, lbl_Gar_Inval[4],
                  {cbo_Inval_Duree[4], cbo_Inval_Carence[4], cbo_Inval_OccProp[4], txt_Inval_Mt[4]});
            ligne(m_b_Gar_INVAL_2_Index, lbl_Gar_Inval[6], {cbo_Inval_Index[6]});
            ligne(m_b_Gar_INVAL_2_BAGA, lbl_Gar_Inval[7], {txt_Inval_Mt[7]});
            ligne(m_b_Gar_INVAL_FGE, lbl_Gar_Inval[8], {txt_Inval_Mt[8]});
            // The health options change their state only, never their colour.
            for (QRadioButton *option : opt_Mal_Protect)
                option->setEnabled(m_b_Gar_MAL_Base);
            for (QRadioButton *option : opt_Mal_Medic)
                option->setEnabled(m_b_Gar_MAL_Base);
            ligne(m_b_Gar_MAL_Redoute, lbl_Gar_Mal[2], {txt_Mal_MtRedoute});
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Underwriting requirements

namespace {

// A life amount weighs a hundredth of a monthly disability benefit.
Currency centieme(Currency a, Currency b)
{
    // The amounts are added before the division: 250 000 and 150 000 make 400 000, which weighs 4
    // 000.
    return Currency::fromDouble((a + b).toDouble() / 100.0);
}

}  // namespace

// Looks up the requirement for the age and the larger of two figures, not their sum. Life amounts
// of 400 000 in all weigh 4 000; against disability benefits of 2 500, it is 4 000 that is passed
// on. If the lookup raises, the text stays empty.
QString frmCalc_Corv::CALC_Exigence_Proposant()
{
    QString texte;
    modUtil::Trap(
        Module, QStringLiteral("CALC_Exigence_Proposant"),
        [&] {
            const Currency vie = centieme(m_VIE_T1_curMtIndem, m_VIE_T100_curMtIndem);
            const Currency invalidite = m_Inval_1_curMtIndem + m_Inval_2_curMtIndem + m_Inval_FGE_curMtIndem;
            texte = mod_Corv::Calc_Corv_Exigence(m_AEC.iAge, vie > invalidite ? vie : invalidite);
        },
        modUtil::LookupReport);
    return texte;
}

QString frmCalc_Corv::CALC_Exigence_Conjoint()
{
    QString texte;
    modUtil::Trap(
        Module, QStringLiteral("CALC_Exigence_Conjoint"),
        [&] {
            const Currency vie = centieme(m_VIE_Conj_T1_curMtIndem, m_VIE_Conj_T100_curMtIndem);
            // Without a life amount the spouse's text stays empty and nothing is looked up. The
            // proposer's method has no such exit and does its lookup with 0 too.
            if (vie == Currency())
                return;
            // The spouse's figure comes from life amounts alone, so there is no disability benefit
            // to weigh it against.
            texte = mod_Corv::Calc_Corv_Exigence(m_Conj_iAgeDernierAniv, vie);
        },
        modUtil::LookupReport);
    return texte;
}
