// The disability section of the Corvantique form: availability by age and class, opening and
// reset, the tiers' option lists, and the maxima by salary.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "Colors.h"
#include "MessageBox.h"
#include "WidgetHelpers.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

using namespace Saisie_Corv;

namespace {

// What a list shows: its row, or the text it keeps without one ("<Nil>" for a code it lacks).
QString texteAffiche(const QComboBox *liste)
{
    // An index below 0 means no row is current. The text then lives in the placeholder, which is
    // how a list can go on showing a value that none of its rows carries.
    return liste->currentIndex() >= 0 ? liste->currentText() : liste->placeholderText();
}

// Both halves have to go: with the index alone reset, texteAffiche would fall back on the old
// placeholder and the list would still count as filled. The rows themselves stay.
void effacer(QComboBox *liste)
{
    liste->setCurrentIndex(-1);
    liste->setPlaceholderText(QString());
}

// Here a box is locked before it is unticked, the other way round from the other sections, as
// this section always did. False when the box was refused.
bool offrirVerrouille(QCheckBox *box, bool permis)
{
    box->setEnabled(permis);
    // A box that is permitted keeps whatever tick it had; only a refusal changes the choice
    // itself.
    if (!permis)
        box->setChecked(false);
    return permis;
}

// The code in the hidden column of the row the user picked.
QVariant codeChoisi(const QComboBox *liste)
{
    // A null list, a list without a current row and a row without data all end as an invalid
    // QVariant, so they raise the same error instead of passing for code 0.
    const QVariant code = liste ? liste->itemData(liste->currentIndex()) : QVariant();
    if (!code.isValid())
        throw modUtil::rt::error(modUtil::rt::InvalidUseOfNull);
    return code;
}

// Narrows the picked code to the qint16 the tier fields use. 55 comes back as 55, while 40000 or a
// text that is not a number raises TypeMismatch rather than being cut to fit.
qint16 codeEntier(const QComboBox *liste)
{
    bool ok = false;
    // codeChoisi throws first when nothing is picked, so a missing pick is reported as a null and
    // not as a wrong type.
    const int valeur = codeChoisi(liste).toInt(&ok);
    if (!ok || valeur < -32768 || valeur > 32767)
        throw modUtil::rt::error(modUtil::rt::TypeMismatch);
    return qint16(valeur);
}

// Where a tier's pick goes: the code, its error flag, and the premium it moves.
struct Palier {
    // Pointers to members let stocker serve both tiers and the three numeric lists; the handler
    // that knows the Index supplies the right trio.
    qint16 frmCalc_Corv::*code;
    bool frmCalc_Corv::*erreur;
    void (frmCalc_Corv::*calcul)();
};

// The order matters. If codeEntier throws, the field keeps its old value, the error flag stays as
// it was and no premium is computed. Otherwise the new code and the lowered flag are in place
// before the calculation reads them.
void stocker(frmCalc_Corv *f, const QComboBox *liste, const Palier &p)
{
    f->*p.code = codeEntier(liste);
    f->*p.erreur = false;
    (f->*p.calcul)();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Availability, opening and reset

void frmCalc_Corv::Set_GAR_INVAL_Disponibles()
{
    // Works in three passes: the availability flags from age and class, then the boxes in
    // dependency order, then a wipe of the stored data of every tier, partial or BAGA cover that
    // age or class has ruled out.
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_INVAL_Disponibles"),
        [&] {
            const qint16 age = m_AEC.iAge;
            m_b_Gar_INVAL_FGE_Disp = entre(age, 18, 59) && m_bClassePro;
            m_b_Gar_INVAL_1_Disp = m_b_Gar_INVAL_2_Disp = entre(age, 18, 59);
            // The partial cover follows the tiers' age range but also needs a professional class,
            // so at 40 outside those classes the tiers are offered and the partial boxes are
            // locked.
            m_b_Gar_INVAL_1_Partiel_Disp = m_b_Gar_INVAL_2_Partiel_Disp = entre(age, 18, 59) && m_bClassePro;
            // Deals with boxes 2 and 6, which is why the sequence below skips them. It reads the
            // durations before they are reset further down; the outcome agrees because it applies
            // the same age range as the tiers.
            Set_GAR_Inval_Index_Disponible();
            // The upper age is lower here: at 55 both tiers are still on offer, but this cover is
            // refused and its amount is wiped below.
            m_b_Gar_INVAL_1_BAGA_Disp = m_b_Gar_INVAL_2_BAGA_Disp = entre(age, 18, 50);

            // Each condition is read at its turn: unticking a box may close a tier's riders.
            offrirVerrouille(chk_Inval[8], m_b_Gar_INVAL_FGE_Disp);
            offrirVerrouille(chk_Inval[0], m_b_Gar_INVAL_1_Disp);
            offrirVerrouille(chk_Inval[1], m_b_Gar_INVAL_1_Partiel_Disp && m_b_INVAL_1_Ctrl_Gar_Accessibles);
            // The explicit SetUp call is needed because Qt signals a change only when the tick
            // really changes. A box that was already unticked would otherwise leave its controls
            // as they were.
            if (!offrirVerrouille(chk_Inval[3], m_b_Gar_INVAL_1_BAGA_Disp && m_b_INVAL_1_Ctrl_Gar_Accessibles))
                SetUp_Gar_INVAL_1_BAGA(false);
            // Tier 2 itself hangs on tier 1's accessibility flag, while its own riders in 5 and 7
            // hang on tier 2's. Box 4 therefore has to be settled before them.
            offrirVerrouille(chk_Inval[4], m_b_Gar_INVAL_2_Disp && m_b_INVAL_1_Ctrl_Gar_Accessibles);
            offrirVerrouille(chk_Inval[5], m_b_Gar_INVAL_2_Partiel_Disp && m_b_INVAL_2_Ctrl_Gar_Accessibles);
            if (!offrirVerrouille(chk_Inval[7], m_b_Gar_INVAL_2_BAGA_Disp && m_b_INVAL_2_Ctrl_Gar_Accessibles))
                SetUp_Gar_INVAL_2_BAGA(false);

            // The overhead is left to its own box's unticking.
            if (!m_b_Gar_INVAL_1_Disp) {
                // The wipe tests availability only. A cover that is locked merely because its tier
                // is closed is not reset by these blocks; that is left to the unticking and the
                // SetUp calls above.
                m_b_Gar_INVAL_1 = false;
                m_Inval_1_iNbDuree = m_Inval_1_iNbCarence = m_Inval_1_iNbOccPropre = 0;
                zero({&m_Inval_1_curMtIndem, &m_Inval_1_curPrime_Ann, &m_Inval_1_curPrime_Mens});
                // The flag and the label colour are put back together, so a tier that can no
                // longer be held does not keep an error mark.
                m_bErr_Inval_1_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[0], Colors::black());
            }
            if (!m_b_Gar_INVAL_1_Partiel_Disp) {
                m_b_Gar_INVAL_1_Partiel = false;
                zero({&m_Inval_1_Partiel_curPrime_Ann, &m_Inval_1_Partiel_curPrime_Mens});
            }
            if (!m_b_Gar_INVAL_1_BAGA_Disp) {
                m_b_Gar_INVAL_1_BAGA = false;
                zero({&m_Inval_1_BAGA_curMt, &m_Inval_1_BAGA_curPrime_Ann, &m_Inval_1_BAGA_curPrime_Mens});
                m_bErr_Inval_1_BAGA_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[3], Colors::black());
            }
            if (!m_b_Gar_INVAL_2_Disp) {
                m_b_Gar_INVAL_2 = false;
                m_Inval_2_iNbDuree = m_Inval_2_iNbCarence = m_Inval_2_iNbOccPropre = 0;
                zero({&m_Inval_2_curMtIndem, &m_Inval_2_curPrime_Ann, &m_Inval_2_curPrime_Mens});
                m_bErr_Inval_2_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[4], Colors::black());
            }
            if (!m_b_Gar_INVAL_2_Partiel_Disp) {
                m_b_Gar_INVAL_2_Partiel = false;
                zero({&m_Inval_2_Partiel_curPrime_Ann, &m_Inval_2_Partiel_curPrime_Mens});
            }
            if (!m_b_Gar_INVAL_2_BAGA_Disp) {
                m_b_Gar_INVAL_2_BAGA = false;
                // This amount is held as text, unlike tier 1's, which sits in the list given to
                // zero. It needs its own reset, and to "0" rather than to an empty string.
                m_Inval_2_BAGA_curMt = QStringLiteral("0");
                zero({&m_Inval_2_BAGA_curPrime_Ann, &m_Inval_2_BAGA_curPrime_Mens});
                m_bErr_Inval_2_BAGA_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[7], Colors::black());
            }
        },
        WithIcon);
}

// Runs from the general availability pass and again after each duration pick, since the duration
// decides whether the rider may be sold. It must therefore cope with a tier that has no duration
// yet.
void frmCalc_Corv::Set_GAR_Inval_Index_Disponible()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Inval_Index_Disponible"),
        [&] {
            m_b_Gar_INVAL_1_Index_Disp = m_b_Gar_INVAL_2_Index_Disp = entre(m_AEC.iAge, 18, 59);

            // One row per tier. The number i is the rider's place both in chk_Inval and in
            // cbo_Inval_Index.
            struct Rider {
                bool frmCalc_Corv::*disponible;
                bool frmCalc_Corv::*accessible;
                qint16 frmCalc_Corv::*duree;
                bool frmCalc_Corv::*choisi;
                QString frmCalc_Corv::*code;
                Currency frmCalc_Corv::*primeA;
                Currency frmCalc_Corv::*primeM;
                void (frmCalc_Corv::*setUp)(bool);
                int i;
            };
            const Rider riders[] = {
                {&frmCalc_Corv::m_b_Gar_INVAL_1_Index_Disp, &frmCalc_Corv::m_b_INVAL_1_Ctrl_Gar_Accessibles,
                 &frmCalc_Corv::m_Inval_1_iNbDuree, &frmCalc_Corv::m_b_Gar_INVAL_1_Index,
                 &frmCalc_Corv::m_Inval_1_CdIndex, &frmCalc_Corv::m_Inval_1_Index_curPrime_Ann,
                 &frmCalc_Corv::m_Inval_1_Index_curPrime_Mens, &frmCalc_Corv::SetUp_Gar_INVAL_1_Index, 2},
                {&frmCalc_Corv::m_b_Gar_INVAL_2_Index_Disp, &frmCalc_Corv::m_b_INVAL_2_Ctrl_Gar_Accessibles,
                 &frmCalc_Corv::m_Inval_2_iNbDuree, &frmCalc_Corv::m_b_Gar_INVAL_2_Index,
                 &frmCalc_Corv::m_Inval_2_CdIndex, &frmCalc_Corv::m_Inval_2_Index_curPrime_Ann,
                 &frmCalc_Corv::m_Inval_2_Index_curPrime_Mens, &frmCalc_Corv::SetUp_Gar_INVAL_2_Index, 6}};
            // The duration field mixes years and ages. The codes 2 and 5 are years and fail the
            // test against 55, as does 0 for no duration; 55, 60 and 65 are ages and pass.
            for (const Rider &r : riders) {
                // Inflation protection is sold only on a benefit paid to an age, not for years.
                if (this->*r.disponible && this->*r.accessible && this->*r.duree >= 55) {
                    // Only unlocks the box. Ticking it stays the user's choice, and a tick already
                    // there is kept.
                    chk_Inval[r.i]->setEnabled(true);
                } else {
                    offrirVerrouille(chk_Inval[r.i], false);
                    (this->*r.setUp)(false);
                }
                // Refusal by age also drops the choice, the code, the premiums and the shown text
                // here. When only the duration or a closed tier stands in the way, the setUp call
                // above is all that runs.
                if (!(this->*r.disponible)) {
                    this->*r.choisi = false;
                    (this->*r.code).clear();
                    this->*r.primeA = this->*r.primeM = Currency();
                    effacer(cbo_Inval_Index[r.i]);
                    griser(cbo_Inval_Index[r.i]);
                }
            }
        },
        WithIcon);
}

// The two directions are not symmetrical: false locks every control of the section, while true
// only records the flag and unlocks nothing here.
void frmCalc_Corv::Set_INVAL_Enabled(bool bEnabled)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_INVAL_Enabled"),
        [&] {
            // The tab is the salary's and the life section's to open and close.
            m_b_INVAL_Enabled = bEnabled;
            if (!bEnabled) {
                // With both flags down, a later availability pass keeps tier 2 and the riders
                // locked too, since their conditions include one of these flags.
                m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
                // The boxes are locked without being unticked, unlike in offrirVerrouille.
                for (QCheckBox *box : chk_Inval)
                    box->setEnabled(false);
                // Same numbering as the boxes: 0 and 4 are the tiers' amounts, 3 and 7 the BAGA
                // amounts, 8 the FGE amount. The partial and index riders have no amount to lock
                // here.
                for (int i : {0, 3, 4, 7, 8})
                    griser(txt_Inval_Mt[i]);
                for (int i : {0, 4}) {
                    griser(cbo_Inval_Duree[i]);
                    griser(cbo_Inval_Carence[i]);
                    griser(cbo_Inval_OccProp[i]);
                }
                griser(cbo_Inval_Index[2]);
                griser(cbo_Inval_Index[6]);
            }
            // Pending events are handled before this returns, so the locked state is painted at
            // once. Other handlers may also run at this point, in the middle of the caller's
            // sequence.
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// Resets the choices, the amounts and what was computed from them. The availability flags and the
// maxima are not assigned here.
void frmCalc_Corv::Init_INVAL()
{
    modUtil::Trap(
        Module, QStringLiteral("Init_INVAL"),
        [&] {
            // The fields are emptied before any box is unticked, so whatever an unticking sets off
            // finds a section that is already closed and at zero.
            m_b_INVAL_Enabled = m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
            m_b_Gar_INVAL_1 = m_b_Gar_INVAL_1_Partiel = m_b_Gar_INVAL_1_Index = m_b_Gar_INVAL_1_BAGA = false;
            m_b_Gar_INVAL_2 = m_b_Gar_INVAL_2_Partiel = m_b_Gar_INVAL_2_Index = m_b_Gar_INVAL_2_BAGA = false;
            m_b_Gar_INVAL_FGE = false;

            m_Inval_1_iNbDuree = m_Inval_1_iNbCarence = m_Inval_1_iNbOccPropre = 0;
            m_Inval_2_iNbDuree = m_Inval_2_iNbCarence = m_Inval_2_iNbOccPropre = 0;
            zero({&m_Inval_1_curMtIndem,
                  &m_Inval_1_curTaux,
                  &m_Inval_1_curPrime_Ann,
                  &m_Inval_1_curPrime_Mens,
                  &m_Inval_1_Partiel_curPrime_Ann,
                  &m_Inval_1_Partiel_curPrime_Mens,
                  &m_Inval_1_Index_curPrime_Ann,
                  &m_Inval_1_Index_curPrime_Mens,
                  &m_Inval_1_BAGA_curMt,
                  &m_Inval_1_BAGA_curPrime_Ann,
                  &m_Inval_1_BAGA_curPrime_Mens,
                  &m_Inval_2_curMtIndem,
                  &m_Inval_2_curTaux,
                  &m_Inval_2_curPrime_Ann,
                  &m_Inval_2_curPrime_Mens,
                  &m_Inval_2_Partiel_curPrime_Ann,
                  &m_Inval_2_Partiel_curPrime_Mens,
                  &m_Inval_2_Index_curPrime_Ann,
                  &m_Inval_2_Index_curPrime_Mens,
                  &m_Inval_2_BAGA_curPrime_Ann,
                  &m_Inval_2_BAGA_curPrime_Mens,
                  &m_Inval_FGE_curMtIndem,
                  &m_Inval_FGE_curPrime_Ann,
                  &m_Inval_FGE_curPrime_Mens,
                  &m_Inval_S_Tot_curPrime_Ann,
                  &m_Inval_S_Tot_curPrime_Mens});
            m_Inval_1_CdIndex.clear();
            m_Inval_2_CdIndex.clear();
            m_Inval_2_BAGA_curMt = QStringLiteral("0");

            for (QCheckBox *box : chk_Inval)
                box->setChecked(false);
            Clear_Texte_INVAL_TextBox_Combo();

            // The error flags and label colours come last, so a mark left while the boxes and
            // texts were being cleared does not survive the reset.
            for (bool *erreur :
                 {&m_bErr_Inval_1_Mt, &m_bErr_Inval_1_BAGA_Mt, &m_bErr_Inval_2_Mt, &m_bErr_Inval_2_BAGA_Mt,
                  &m_bErr_Inval_FGE_Mt, &m_bErr_Inval_1_NbDuree, &m_bErr_Inval_1_NbCarence, &m_bErr_Inval_1_NbOccPropre,
                  &m_bErr_Inval_1_CdIndex, &m_bErr_Inval_2_NbDuree, &m_bErr_Inval_2_NbCarence,
                  &m_bErr_Inval_2_NbOccPropre, &m_bErr_Inval_2_CdIndex})
                *erreur = false;
            for (QLabel *libelle : lbl_Gar_Inval)
                Colors::setTextColor(libelle, Colors::black());
        },
        WithIcon);
}

// Clears only what is displayed. The option rows remain in the lists, and the stored codes and
// amounts are the caller's to reset, as Init_INVAL does beforehand.
void frmCalc_Corv::Clear_Texte_INVAL_TextBox_Combo()
{
    modUtil::Trap(
        Module, QStringLiteral("Clear_Texte_INVAL_TextBox_Combo"),
        [&] {
            for (int i : {0, 3, 4, 7, 8})
                txt_Inval_Mt[i]->clear();
            for (int i : {0, 4}) {
                effacer(cbo_Inval_Duree[i]);
                effacer(cbo_Inval_Carence[i]);
                effacer(cbo_Inval_OccProp[i]);
            }
            effacer(cbo_Inval_Index[2]);
            effacer(cbo_Inval_Index[6]);
            for (QLineEdit *box : txt_Inval_MtPrimeMens)
                box->clear();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Option lists

void frmCalc_Corv::Remplir_CBO_Inval_Duree(int NoGarantie)
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_CBO_Inval_Duree"),
        [&] {
            // Only the two tiers have a duration list; another number leaves before the array is
            // indexed.
            if (NoGarantie != 0 && NoGarantie != 4)
                return;
            QComboBox *liste = cbo_Inval_Duree[NoGarantie];
            // Has to be read before clear(), which removes the current row and its text with it.
            const QString affiche = texteAffiche(liste);
            liste->setUpdatesEnabled(false);
            // The guard turns repainting back on however the block is left, including by an
            // exception; otherwise the list would stay frozen on screen.
            const auto reprendre = qScopeGuard([liste] { liste->setUpdatesEnabled(true); });
            liste->clear();
            // The second argument is the code that codeEntier reads back: a number of years for 2
            // and 5, an age for the others.
            liste->addItem(QStringLiteral("2 ans"), 2);
            liste->addItem(QStringLiteral("5 ans"), 5);
            // A benefit paid to 55 is sold only to a client younger than that.
            if (m_AEC.iAge < 55)
                liste->addItem(QStringLiteral("à 55 ans"), 55);
            liste->addItem(QStringLiteral("à 60 ans"), 60);
            liste->addItem(QStringLiteral("à 65 ans"), 65);
            // New rows, same text: the stored duration is shown again by whoever relies on it.
            const int ligne = affiche.isEmpty() ? -1 : liste->findText(affiche);
            // Set even when it is -1, because a combo box can make its first added row current by
            // itself. A client who has turned 55 and had "à 55 ans" finds no such row: the index
            // becomes -1 and the text moves to the placeholder.
            liste->setCurrentIndex(ligne);
            liste->setPlaceholderText(ligne < 0 ? affiche : QString());
        },
        WithIcon);
}

void frmCalc_Corv::cbo_Inval_Duree_Click(int Index)
{
    // While the flag is up, a change in the list is not taken as a pick: nothing is counted,
    // stored or recalculated. The other list handlers follow the same rule.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cbo_Inval_Duree_Click"),
        [&] {
            // Counted before the code is read, so a pick that raises an error still counts as a
            // modification, although the refresh below is then skipped.
            ++m_iNbModifs;
            if (Index == 0)
                stocker(this, cbo_Inval_Duree[0],
                        {&frmCalc_Corv::m_Inval_1_iNbDuree, &frmCalc_Corv::m_bErr_Inval_1_NbDuree,
                         &frmCalc_Corv::CALC_INVAL_Palier_1});
            else if (Index == 4)
                stocker(this, cbo_Inval_Duree[4],
                        {&frmCalc_Corv::m_Inval_2_iNbDuree, &frmCalc_Corv::m_bErr_Inval_2_NbDuree,
                         &frmCalc_Corv::CALC_INVAL_Palier_2});
            // A duration in years takes the inflation protection away, one to an age offers it.
            Set_GAR_Inval_Index_Disponible();
            // Comes after the rider has been offered or closed, so the error state and the
            // displayed totals reflect the new duration and its effect on the rider.
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// Same path as the duration, without the availability pass, since the inflation rider does not
// depend on this value.
void frmCalc_Corv::cbo_Inval_Carence_Click(int Index)
{
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cbo_Inval_Carence_Click"),
        [&] {
            ++m_iNbModifs;
            if (Index == 0)
                stocker(this, cbo_Inval_Carence[0],
                        {&frmCalc_Corv::m_Inval_1_iNbCarence, &frmCalc_Corv::m_bErr_Inval_1_NbCarence,
                         &frmCalc_Corv::CALC_INVAL_Palier_1});
            else if (Index == 4)
                stocker(this, cbo_Inval_Carence[4],
                        {&frmCalc_Corv::m_Inval_2_iNbCarence, &frmCalc_Corv::m_bErr_Inval_2_NbCarence,
                         &frmCalc_Corv::CALC_INVAL_Palier_2});
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Corv::cbo_Inval_OccProp_Click(int Index)
{
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cbo_Inval_OccProp_Click"),
        [&] {
            // Tier 1 is asked for both lists, as the product has always done.
            if (!m_b_Gar_INVAL_1)
                return;
            // Counted only once past the tier 1 test, so a pick that is ignored leaves the count
            // alone.
            ++m_iNbModifs;
            if (Index == 0)
                stocker(this, cbo_Inval_OccProp[0],
                        {&frmCalc_Corv::m_Inval_1_iNbOccPropre, &frmCalc_Corv::m_bErr_Inval_1_NbOccPropre,
                         &frmCalc_Corv::CALC_INVAL_Palier_1});
            else if (Index == 4)
                stocker(this, cbo_Inval_OccProp[4],
                        {&frmCalc_Corv::m_Inval_2_iNbOccPropre, &frmCalc_Corv::m_bErr_Inval_2_NbOccPropre,
                         &frmCalc_Corv::CALC_INVAL_Palier_2});
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Corv::cbo_Inval_Index_Click(int Index)
{
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cbo_Inval_Index_Click"),
        [&] {
            ++m_iNbModifs;
            if (Index == 2 || Index == 6) {
                // The index code is kept as text, so this goes straight to codeChoisi instead of
                // through stocker, whose codes are qint16. It is read before either tier's fields
                // are touched, so a missing pick changes neither.
                const QString code = codeChoisi(cbo_Inval_Index[Index]).toString();
                if (Index == 2) {
                    m_Inval_1_CdIndex = code;
                    m_bErr_Inval_1_CdIndex = false;
                    CALC_INVAL_1_Index();
                } else {
                    m_Inval_2_CdIndex = code;
                    m_bErr_Inval_2_CdIndex = false;
                    CALC_INVAL_2_Index();
                }
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_Corv::cbo_Inval_Index_GotFocus(int Index)
{
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cbo_Inval_Index_GotFocus"),
        [&] {
            if (Index != 2 && Index != 6)
                return;
            QComboBox *liste = cbo_Inval_Index[Index];
            // A placeholder counts as text here: a list showing a code it has no row for keeps it,
            // and only a truly blank list is moved to its first row.
            if (!texteAffiche(liste).isEmpty())
                return;
            // Only shown: the code is the user's pick.
            liste->setCurrentIndex(0);
            WidgetHelpers::clickThroughDropDown(liste);
            ++m_iNbModifs;
        },
        WithIcon);
}

// Brings the own occupation lists into line with the class. Leaving the professional classes with
// 5 stored brings it down to 2, warns the user and recalculates that tier; with 2 stored the list
// is only greyed.
void frmCalc_Corv::Inval_OccPropre_Ajuster()
{
    modUtil::Trap(
        Module, QStringLiteral("Inval_OccPropre_Ajuster"),
        [&] {
            struct Tier {
                int i;
                bool frmCalc_Corv::*choisi;
                qint16 frmCalc_Corv::*occPropre;
                void (frmCalc_Corv::*calcul)();
                const char *texte;
            };
            const Tier tiers[] = {
                {0, &frmCalc_Corv::m_b_Gar_INVAL_1, &frmCalc_Corv::m_Inval_1_iNbOccPropre,
                 &frmCalc_Corv::CALC_INVAL_Palier_1, " Changement de Classe - Invalidité - Palier 1 "},
                {4, &frmCalc_Corv::m_b_Gar_INVAL_2, &frmCalc_Corv::m_Inval_2_iNbOccPropre,
                 &frmCalc_Corv::CALC_INVAL_Palier_2, " Changement de Classe - Invalidité - Palier 2 "}};
            for (const Tier &t : tiers) {
                QComboBox *liste = cbo_Inval_OccProp[t.i];
                // Own occupation is chosen only in the professional classes.
                if (!m_bClassePro)
                    griser(liste);
                else if (this->*t.choisi)
                    ouvrir(liste);
                // Past this point the class is not professional and the tier holds 5, the one
                // value that has to be replaced.
                if (m_bClassePro || this->*t.occPropre != 5)
                    continue;
                // The row, the placeholder and the field are each set here, so the stored value
                // does not wait for a click handler to run.
                liste->setCurrentIndex(0);
                liste->setPlaceholderText(QString());
                this->*t.occPropre = 2;
                // The field already holds 2 when the warning appears, and the premium follows it.
                // The titles are plain char literals with accents, hence the conversion from
                // UTF-8.
                MessageBox::show(this, QString(),
                                 QString::fromUtf8(t.texte) + QStringLiteral("\r\n\r\n")
                                     + QStringLiteral(" Occupation Propre = 5 ans,  n'est plus disponible !"),
                                 MessageBox::Warning);
                (this->*t.calcul)();
            }
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Maxima

void frmCalc_Corv::CALC_MAX_Inval_Selon_Salaire()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_MAX_Inval_Selon_Salaire"),
        [&] {
            // Without a salary nothing is recomputed: the previous maximum and the limits drawn
            // from it stay in force.
            if (m_curMtSalaire == Currency())
                return;
            const Currency precedent = m_cur_Inval_Max_Revenu;
            m_cur_Inval_Max_Revenu = mod_Corv::CALC_Corv_Indemnite_Max_Salaire(m_curMtSalaire, m_b_Conj, m_iNbPAC);
            // Runs even when the maximum comes out unchanged, because the limits also depend on
            // the amounts entered. It precedes the checks below so that they work with the new
            // limits.
            CALC_MAX_Inval_Mt_1_2_FGE();
            if (m_cur_Inval_Max_Revenu == precedent)
                return;
            // The overhead's limit does not depend on the salary: only the tiers are checked again.
            if (m_b_Gar_INVAL_1)
                txt_Inval_Mt_LostFocus(0);
            if (m_b_Gar_INVAL_2)
                txt_Inval_Mt_LostFocus(4);
        },
        WithIcon);
}

// Shares out the room left between the two tiers and the FGE amount. It reads the current amounts,
// so it has to run again once one of them changes.
void frmCalc_Corv::CALC_MAX_Inval_Mt_1_2_FGE()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_MAX_Inval_Mt_1_2_FGE"),
        [&] {
            const Currency m = m_cur_Inval_Max_Revenu;
            const Currency p1 = m_Inval_1_curMtIndem;
            const Currency p2 = m_Inval_2_curMtIndem;
            // What the overall ceiling leaves to the tiers. With a ceiling of 6000, an FGE amount
            // of 2000, a salary maximum of 5000 and 1500 in tier 2, this gives 4000; that is the
            // smaller bound, so tier 1 may reach 2500.
            const Currency sousPlafond = Plafond - m_Inval_FGE_curMtIndem;
            // Not clamped: a room used up reads 0 or less.
            m_curMtMax_Inval_1 = (sousPlafond < m ? sousPlafond : m) - p2;
            m_curMtMax_Inval_2 = m - p1;
            // Only the ceiling counts here, not the salary. With the same 6000 and tiers of 1000
            // and 1500, the FGE amount may reach 3500.
            m_curMtMax_Inval_FGE = Plafond - (p1 + p2);

            // The tooltip gives the joint maximum of both tiers, not the room left to the one
            // under the pointer, so both boxes share the text.
            const QString paliers = QStringLiteral(" Maximum (Palier 1 + Palier 2 )= ") + devise(m);
            txt_Inval_Mt[0]->setToolTip(paliers);
            txt_Inval_Mt[4]->setToolTip(paliers);
            txt_Inval_Mt[8]->setToolTip(QStringLiteral(" Maximum (Palier 1 + Palier 2 + Mt FGE ) = ")
                                        + devise(Plafond));
            // These bounds are fixed and do not move with the salary or the other amounts.
            const QString option =
                QStringLiteral(" Minimum : ") + devise(OptionMin) + QStringLiteral(" / Maximum : ") + devise(OptionMax);
            txt_Inval_Mt[3]->setToolTip(option);
            txt_Inval_Mt[7]->setToolTip(option);
        },
        WithIcon);
}
