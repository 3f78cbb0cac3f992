// Rider availability and eligibility, the refund-duration and children-amount lists.
#include "frmCalc_T100.h"

#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "Posting.h"
#include "WidgetHelpers.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <QLabel>
#include <QLineEdit>

namespace {

// Decides which of the eight optional riders an insured and an owner may hold, and keeps the check
// boxes, amount boxes, lists and stored choices in step with that. Availability comes from ages
// and the presence of an owner, and a rider that stops being available is stripped of its choice
// and premiums. A user's tick goes through chkGarantie_Click, which asks the matching rule check,
// then either puts the box back or stores the choice, adjusts the neighbouring inputs and
// reprices. The m_b_Posting flag marks changes made by the form itself, so that the click handlers
// ignore them. The two lists must be filled before they can be positioned on a stored value.
const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::NoIcon;
using modUtil::WithIcon;

// Joins rule messages with an empty line between them, so that several broken rules stay readable
// in one box.
const QString DeuxLignes = QStringLiteral("\r\n\r\n");

// The values double as positions in chkGarantie and as the Index received by chkGarantie_Click, so
// they must match the form's boxes. The enum is unscoped so that a value can serve directly as an
// int index. No rider has the value 8.
enum Rider { EPP = 1, EPA = 2, EPP25 = 3, DIMTI = 4, DID = 5, RIP = 6, GA = 7, AE = 9 };

// Both bounds are included: with 18 and 55, the ages 18 and 55 pass while 17 and 56 fail.
bool entre(qint16 age, int min, int max)
{
    return age >= min && age <= max;
}

// An amount or choice box is open and white while its rider is chosen, locked and grey otherwise.
void ouvrir(QWidget *input, bool on)
{
    input->setEnabled(on);
    Colors::setBackColor(input, on ? Colors::white() : Colors::menuBarColor());
}

// An amount equal to a default Currency counts as no base at all, and an amount already flagged in
// error is refused too. Both the rule checks and the removal of riders after an owner change
// depend on this test.
bool baseValide(const frmCalc_T100 &f)
{
    return f.m_curMtBase != Currency() && !f.m_bErr_Mt_Base;
}

// Availability of the three riders that follow the owner.
bool dispEPP(const frmCalc_T100 &f)
{
    return f.m_b_Preneur && entre(f.m_iPrAgePlusProcheAniv, 18, 55);
}
// Two people are tested here: the owner's nearest-birthday age must lie from 18 to 54 and the
// insured must be 17 or younger. An owner of 40 with an insured of 17 passes; the same owner with
// an insured of 18 does not.
bool dispEPP25(const frmCalc_T100 &f)
{
    return f.m_b_Preneur && entre(f.m_iPrAgePlusProcheAniv, 18, 54) && f.m_AEC.iAge <= 17;
}
// The reverse of the two owner riders: this one needs the absence of an owner and looks at the
// insured's own age.
bool dispAE(const frmCalc_T100 &f)
{
    return !f.m_b_Preneur && entre(f.m_AEC.iAge, 18, 65);
}

// Returns a reference, so callers can both read and assign the stored choice of a rider from its
// index. This keeps the loops and the shared switch branches free of one case per flag.
bool &choisi(frmCalc_T100 &f, int index)
{
    switch (index) {
    case EPP:
        return f.m_bGarEPP;
    case EPA:
        return f.m_bGarEPA;
    case EPP25:
        return f.m_bGarEPP25;
    case DIMTI:
        return f.m_bGarDIMTI;
    case DID:
        return f.m_bGarDID;
    case RIP:
        return f.m_bGarRIP;
    case GA:
        return f.m_bGarGA;
    // AE lands here, and so would an index outside the enum. Callers must therefore pass only
    // Rider values, otherwise the AE choice would be changed.
    default:
        return f.m_bGarAE;
    }
}

// A rider the insured or the owner can no longer have: its box unticked and locked, its input
// emptied and locked, its choice, amount or duration and premiums gone. The box changes as the
// form's own doing, never as a click.
void retirer(frmCalc_T100 &f, int index)
{
    {
        // The guard lives only for this block, so m_b_Posting covers the unticking but not the
        // clearing of inputs further down. Without it the unticking would enter chkGarantie_Click,
        // which may refuse the change or open a message.
        const Posting posting(f.m_b_Posting);
        f.chkGarantie[index]->setChecked(false);
        f.chkGarantie[index]->setEnabled(false);
    }
    // Only the rider's own choice and figures are reset from here on. Nothing that depends on the
    // premiums is recomputed, so a caller that needs fresh totals has to ask for them, as
    // Set_GAR_Disp_SelonPreneurChangement does.
    choisi(f, index) = false;
    switch (index) {
    case EPP:
        f.m_cur_MtEPP_PrimeA = f.m_cur_MtEPP_PrimeM = Currency();
        break;
    case EPA:
        f.m_cur_MtEPA_PrimeA = f.m_cur_MtEPA_PrimeM = Currency();
        break;
    case EPP25:
        f.m_cur_MtEPP25_PrimeA = f.m_cur_MtEPP25_PrimeM = Currency();
        break;
    case DIMTI:
        f.txtMtDIMTI->clear();
        ouvrir(f.txtMtDIMTI, false);
        f.m_cur_MtDIMTI = f.m_cur_MtDIMTI_PrimeA = f.m_cur_MtDIMTI_PrimeM = Currency();
        break;
    case DID:
        f.txtMtDID->clear();
        ouvrir(f.txtMtDID, false);
        f.m_cur_MtDID = f.m_cur_MtDID_PrimeA = f.m_cur_MtDID_PrimeM = Currency();
        break;
    case RIP: {
        ouvrir(f.cboRIP_NbDuree, false);
        // Emptying the list is a change of selection, so it is done under its own guard, the first
        // one having ended with its block.
        const Posting posting(f.m_b_Posting);
        f.cboRIP_NbDuree->setCurrentIndex(-1);
        f.m_iRIP_NbDuree = 0;
        f.m_cur_MtRIP_PrimeA = f.m_cur_MtRIP_PrimeM = Currency();
        break;
    }
    case GA:
        f.txtMtGA->clear();
        ouvrir(f.txtMtGA, false);
        f.m_cur_MtGA = f.m_cur_MtGA_PrimeA = f.m_cur_MtGA_PrimeM = Currency();
        break;
    // AE is the remaining rider. Its list is locked and emptied the same way as the RIP one, and
    // the chosen amount goes along with the premiums.
    default: {
        ouvrir(f.cboAEmontant, false);
        const Posting posting(f.m_b_Posting);
        f.cboAEmontant->setCurrentIndex(-1);
        f.m_cur_MtAE = f.m_cur_MtAE_PrimeA = f.m_cur_MtAE_PrimeM = Currency();
        break;
    }
    }
}

// The common frame of the rule checks: no change without a valid base amount; an unticking is
// then always accepted; a ticking must break none of the rider's rules, whose messages stand
// together in one box. A run-time error refuses the change without a word.
template <typename Rules>
bool verifier(frmCalc_T100 &f, bool b_Checked, Rules rules)
{
    try {
        // The base is tested before the direction of the change, so without a valid base even an
        // unticking is refused. Code that must drop a rider in that state has to call retirer
        // instead of relying on the click.
        if (!baseValide(f)) {
            MessageBox::show(&f, QString(), QStringLiteral(" Erreur - Montant d'assurance désirée "),
                             MessageBox::Warning);
            return false;
        }
        if (!b_Checked)
            return true;
        QStringList messages;
        // The rules only append texts, and an empty list means acceptance. They run to the end
        // rather than stopping at the first failure, so the user sees every broken rule at once.
        rules(messages);
        if (messages.isEmpty())
            return true;
        MessageBox::show(&f, QString(), messages.join(DeuxLignes), MessageBox::Warning);
        return false;
    } catch (...) {
        return false;
    }
}

// Entering a list without a choice chooses its first entry, as the user would, and drops it open.
void choisirPremier(QComboBox *list, const std::function<void()> &click)
{
    try {
        // A list that already has a choice is left alone, so coming back to it does not overwrite
        // the chosen entry. An empty list has no first entry to choose.
        if (list->currentIndex() >= 0 || list->count() == 0)
            return;
        list->setCurrentIndex(0);
        // Runs after the index is set, because the handlers passed in read the current entry and
        // return at once when there is none.
        click();
        WidgetHelpers::clickThroughDropDown(list);
    } catch (...) {
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Availability

QWidget *frmCalc_T100::Libelle_Garantie(int Index)
{
    // When the rider has no label of its own, because the label list is too short or holds a null
    // there, the check box stands in for it. Callers can then colour the result without testing
    // for a missing label.
    if (Index < lblGar.size() && lblGar[Index])
        return lblGar[Index];
    return chkGarantie[Index];
}

void frmCalc_T100::Set_GAR_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Disponibles"),
        [&] {
            const qint16 age = m_AEC.iAge;
            // Each row ties a box index to its availability flag and the new value. The values are
            // computed while the table is built, so stripping one rider in the loop cannot alter
            // the verdict on another.
            const struct {
                int index;
                bool *disp;
                bool value;
            } regles[] = {
                {EPP, &m_bGarEPP_Disp, dispEPP(*this)},       {EPA, &m_bGarEPA_Disp, entre(age, 18, 55)},
                {EPP25, &m_bGarEPP25_Disp, dispEPP25(*this)}, {DIMTI, &m_bGarDIMTI_Disp, entre(age, 0, 60)},
                {DID, &m_bGarDID_Disp, entre(age, 0, 60)},    {RIP, &m_bGarRIP_Disp, entre(age, 0, 55)},
                {GA, &m_bGarGA_Disp, entre(age, 0, 37)},      {AE, &m_bGarAE_Disp, dispAE(*this)},
            };
            for (const auto &r : regles) {
                *r.disp = r.value;
                // An available rider only has its box unlocked; its choice, amount and premiums
                // stay as they were.
                if (r.value) {
                    chkGarantie[r.index]->setEnabled(true);
                    continue;
                }
                // Of the riders dropped here only GA is announced.
                if (r.index == GA && m_bGarGA) {
                    // The message depends on m_bGarGA still being set, so it has to come before
                    // retirer, which clears that flag. The red label and the amount error are
                    // reset here because retirer does not touch them.
                    MessageBox::show(
                        this, QString(),
                        QStringLiteral(" La Garantie G.A. n'est plus Disponible. Client âgé de plus de 37 ans"),
                        MessageBox::NoIcon);
                    m_bGarGA = false;
                    Colors::setRed(Libelle_Garantie(GA), false);
                    m_bErr_Mt_GA = false;
                }
                retirer(*this, r.index);
            }
        },
        NoIcon);
}

// Re-evaluates only the three riders whose availability depends on the owner. A rider that is lost
// leaves either through the ordinary click handling or through retirer, and totals are recomputed
// at the end if retirer was used.
void frmCalc_T100::Set_GAR_Disp_SelonPreneurChangement()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_Disp_SelonPreneurChangement"),
        [&] {
            bool retire = false;
            const struct {
                int index;
                bool *disp;
                bool value;
            } regles[] = {
                {EPP, &m_bGarEPP_Disp, dispEPP(*this)},
                {EPP25, &m_bGarEPP25_Disp, dispEPP25(*this)},
                {AE, &m_bGarAE_Disp, dispAE(*this)},
            };
            // The availability flag is stored before any unticking, because the click handling
            // reaches Set_Gar_EPP_EPA_EPP25_Disponible, which reads these flags to decide what to
            // unlock. Storing it later could unlock a box on an outdated value.
            for (const auto &r : regles) {
                *r.disp = r.value;
                QCheckBox *box = chkGarantie[r.index];
                if (r.value) {
                    box->setEnabled(true);
                    continue;
                }
                // With a valid base the unticking goes through the click handling, which reprices.
                if (box->isChecked() && !m_b_Posting && baseValide(*this))
                    box->setChecked(false);
                // Without one the click would be refused and the rider kept, to be saved and
                // printed although forbidden: it is dropped all the same.
                if (choisi(*this, r.index) || box->isChecked()) {
                    // After a normal unticking both the choice and the box are already clear, so
                    // this branch is skipped. It is reached when the base is invalid or the form
                    // is posting, and also when the stored choice and the box disagree.
                    retirer(*this, r.index);
                    retire = true;
                }
                // Locks the box even when the rider was never chosen, a case in which retirer is
                // not called.
                box->setEnabled(false);
            }
            // One recomputation after the loop serves all the riders removed by retirer. While the
            // form is posting it is left out.
            if (retire && !m_b_Posting)
                CALC_CeQuiDepend_desPrimes();
        },
        NoIcon);
}

// Opens at most one of the two amount boxes, following the stored choices, then locks the check
// box opposite a ticked one. The choice must therefore be stored before the call. Check boxes are
// only locked here; chkGarantie_Click unlocks the other one when a rider is unticked.
void frmCalc_T100::Set_Gar_DID_DIMTI_Disponible()
{
    try {
        if (m_bGarDIMTI) {
            ouvrir(txtMtDIMTI, true);
            ouvrir(txtMtDID, false);
        } else if (m_bGarDID) {
            ouvrir(txtMtDID, true);
            ouvrir(txtMtDIMTI, false);
        } else {
            ouvrir(txtMtDIMTI, false);
            ouvrir(txtMtDID, false);
        }
        if (chkGarantie[DID]->isChecked())
            chkGarantie[DIMTI]->setEnabled(false);
        if (chkGarantie[DIMTI]->isChecked())
            chkGarantie[DID]->setEnabled(false);
    } catch (...) {
    }
}

// EPP and EPA may be held together, but EPP25 excludes both. Locks are set first, then boxes free
// of conflict are unlocked if their rider is available. For example, with EPP and EPA ticked,
// unticking EPP leaves EPP25 locked because EPA still stands; unticking EPA as well frees it. The
// ticks are read from the boxes, not from the stored choices.
void frmCalc_T100::Set_Gar_EPP_EPA_EPP25_Disponible()
{
    try {
        const bool epp = chkGarantie[EPP]->isChecked();
        const bool epa = chkGarantie[EPA]->isChecked();
        const bool epp25 = chkGarantie[EPP25]->isChecked();
        if (epp || epa)
            chkGarantie[EPP25]->setEnabled(false);
        if (epp25) {
            chkGarantie[EPP]->setEnabled(false);
            chkGarantie[EPA]->setEnabled(false);
        }
        if (!epp && !epa && m_bGarEPP25_Disp && m_b_Preneur)
            chkGarantie[EPP25]->setEnabled(true);
        if (!epp25 && m_bGarEPP_Disp && m_b_Preneur)
            chkGarantie[EPP]->setEnabled(true);
        if (!epp25 && m_bGarEPA_Disp)
            chkGarantie[EPA]->setEnabled(true);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Rule checks

bool frmCalc_T100::Valider_GAR_EPP_Change(bool b_Checked)
{
    // The rules read the stored choices, which chkGarantie_Click updates only after acceptance.
    // They therefore describe the riders held before this tick, and this holds for the other rule
    // checks too.
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (m_bGarEPP25)
            m << QStringLiteral("La garantie E.P.P. ne peut-être combinée à E.P.P. 25");
        if (!entre(m_iPrAgePlusProcheAniv, 18, 54))
            m << QStringLiteral("Le preneur doit avoir entre 18 et 54 ans");
    });
}

bool frmCalc_T100::Valider_GAR_EPA_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (m_bGarEPP25)
            m << QStringLiteral("La garantie E.P.A. ne peut-être combinée à E.P.P. 25");
        if (!entre(m_AEC.iAge, 18, 55))
            m << QStringLiteral("Garantie E.P.A. - Le client doit avoir entre 18 et 55 ans");
    });
}

// Up to four messages can stand together. With EPP already chosen, an owner of 56 and an insured
// of 20, three rules fail: the combination with EPP, the owner's age and the insured's age.
bool frmCalc_T100::Valider_GAR_EPP25_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (m_bGarEPP)
            m << QStringLiteral("La garantie E.P.P.25 ne peut-être combinée à E.P.P.");
        if (m_bGarEPA)
            m << QStringLiteral("La garantie E.P.P.25 ne peut-être combinée à E.P.A.");
        if (!entre(m_iPrAgePlusProcheAniv, 18, 54))
            m << QStringLiteral("Le preneur doit être âgé entre 18 et 54 ans pour la garantie E.P.P.25");
        if (m_AEC.iAge > 17)
            m << QStringLiteral(" Le client doit avoir moins de 18 ans pour la garantie E.P.P.25");
    });
}

// The exclusion with DID is tested here as well as being shown by the locked box, so the rule does
// not rest on the state of the screen alone.
bool frmCalc_T100::Valider_GAR_DIMTI_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (!entre(m_AEC.iAge, 0, 60))
            m << QStringLiteral("Le client doit avoir entre 0 et 60 ans pour la garantie D.I.M.T.I.");
        if (m_bGarDID)
            m << QStringLiteral("La garantie D.I.M.T.I. ne peut-être combinée à D.I.D.");
    });
}

bool frmCalc_T100::Valider_GAR_DID_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (!entre(m_AEC.iAge, 0, 60))
            m << QStringLiteral("Le client doit avoir entre 0 et 60 ans pour la garantie D.I.D.");
        if (m_bGarDIMTI)
            m << QStringLiteral("La garantie D.I.D. ne peut-être combinée à D.I.M.T.I.");
    });
}

bool frmCalc_T100::Valider_GAR_RIP_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (!entre(m_AEC.iAge, 0, 55))
            m << QStringLiteral("Le client doit avoir entre 0 et 55 ans pour la garantie R.I.P.");
    });
}

bool frmCalc_T100::Valider_GAR_GA_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (!entre(m_AEC.iAge, 0, 37))
            m << QStringLiteral("Le client doit avoir entre 0 et 37 ans pour la garantie G.A.");
    });
}

// Age and owner are tested separately, so an insured of 70 with an owner gets both messages,
// whereas availability combines the two into one yes or no.
bool frmCalc_T100::Valider_GAR_AE_Change(bool b_Checked)
{
    return verifier(*this, b_Checked, [&](QStringList &m) {
        if (!entre(m_AEC.iAge, 18, 65))
            m << QStringLiteral("Le client doit être âgé entre 18 et 65 ans pour la garantie A.E.");
        if (m_b_Preneur)
            m << QStringLiteral("La garantie A.E. n'est pas disponible lorsqu'il y a un preneur ");
    });
}

// ---------------------------------------------------------------------------------------------
// The rider boxes

void frmCalc_T100::chkGarantie_Click(int Index)
{
    // The box being put back after a refusal.
    if (m_bIgnorer_Click) {
        // The flag serves for one call only: it is cleared at once so that the user's next click
        // is handled normally.
        m_bIgnorer_Click = false;
        return;
    }
    if (m_b_Posting)
        return;
    modUtil::ErrorReport how = NoIcon;
    how.message = QStringLiteral(" Index = ") + QString::number(Index) + QStringLiteral(" Msg ...");
    modUtil::Trap(
        Module, QStringLiteral("chkGarantie_Click"),
        [&] {
            QCheckBox *box = chkGarantie[Index];
            // The box has already changed when this runs, so this is the state being asked for,
            // not the previous one. A refusal has to turn it back.
            const bool b_Checked = box->isChecked();
            bool accepte = false;
            switch (Index) {
            case EPP:
                accepte = Valider_GAR_EPP_Change(b_Checked);
                break;
            case EPA:
                accepte = Valider_GAR_EPA_Change(b_Checked);
                break;
            case EPP25:
                accepte = Valider_GAR_EPP25_Change(b_Checked);
                break;
            case DIMTI:
                accepte = Valider_GAR_DIMTI_Change(b_Checked);
                break;
            case DID:
                accepte = Valider_GAR_DID_Change(b_Checked);
                break;
            case RIP:
                accepte = Valider_GAR_RIP_Change(b_Checked);
                break;
            case GA:
                accepte = Valider_GAR_GA_Change(b_Checked);
                break;
            case AE:
                accepte = Valider_GAR_AE_Change(b_Checked);
                break;
            // An index that belongs to no rider ends the handling here, before choisi could take
            // it for AE.
            default:
                return;
            }

            if (!accepte) {
                // Must be set before the box is turned back, since setChecked enters this method
                // again while it runs. Otherwise the reversal would be checked as a new request.
                m_bIgnorer_Click = true;
                box->setChecked(!b_Checked);
            } else {
                switch (Index) {
                case EPP:
                case EPA:
                case EPP25:
                    // These three riders have no amount or list to fill in, so ticking and
                    // unticking are both priced immediately.
                    choisi(*this, Index) = b_Checked;
                    Set_Gar_EPP_EPA_EPP25_Disponible();
                    if (Index == EPP)
                        CALC_GarEPP();
                    else if (Index == EPA)
                        CALC_GarEPA();
                    else
                        CALC_GarEPP25();
                    Afficher_FormaterCalculs();
                    break;
                case DIMTI:
                case DID: {
                    const bool dimti = Index == DIMTI;
                    const int autre = dimti ? DID : DIMTI;
                    QLineEdit *montant = dimti ? txtMtDIMTI : txtMtDID;
                    // Stored before Set_Gar_DID_DIMTI_Disponible, which opens the amount box
                    // according to this choice.
                    choisi(*this, Index) = b_Checked;
                    if (b_Checked) {
                        // Ticking only opens the amount box and moves the focus there; no premium
                        // is calculated in this branch.
                        chkGarantie[autre]->setEnabled(false);
                        Set_Gar_DID_DIMTI_Disponible();
                        montant->setFocus();
                    } else {
                        // The other rider can be unlocked without consulting its availability
                        // flag, because DIMTI and DID share the same age range, 0 to 60.
                        chkGarantie[autre]->setEnabled(true);
                        montant->clear();
                        Set_Gar_DID_DIMTI_Disponible();
                        Colors::setRed(Libelle_Garantie(Index), false);
                        (dimti ? m_bErr_Mt_DIMTI : m_bErr_Mt_DID) = false;
                        Set_Save_Print_Selon_Err();
                        dimti ? CALC_GarDIMTI() : CALC_GarDID();
                        CALC_CeQuiDepend_desPrimes();
                        Afficher_FormaterCalculs();
                    }
                    break;
                }
                case RIP:
                case AE: {
                    QComboBox *list = Index == RIP ? cboRIP_NbDuree : cboAEmontant;
                    choisi(*this, Index) = b_Checked;
                    ouvrir(list, b_Checked);
                    // Focus goes to the list so that a first entry can be chosen there; pricing is
                    // then done by the list's own click handler. Unticking has no such later step,
                    // so it reprices right here.
                    if (b_Checked) {
                        list->setFocus();
                    } else {
                        // Emptying the selection does not count as a choice, since both list
                        // handlers ignore a negative index.
                        list->setCurrentIndex(-1);
                        Colors::setRed(Libelle_Garantie(Index), false);
                        Set_Save_Print_Selon_Err();
                        Index == RIP ? CALC_GarRIP() : CALC_GarAE();
                        CALC_CeQuiDepend_desPrimes();
                        Afficher_FormaterCalculs();
                    }
                    break;
                }
                case GA:
                    m_bGarGA = b_Checked;
                    ouvrir(txtMtGA, b_Checked);
                    if (b_Checked) {
                        txtMtGA->setFocus();
                    } else {
                        txtMtGA->clear();
                        Colors::setRed(Libelle_Garantie(GA), false);
                        m_bErr_Mt_GA = false;
                        Set_Save_Print_Selon_Err();
                        CALC_GarGA();
                        CALC_CeQuiDepend_desPrimes();
                        Afficher_FormaterCalculs();
                    }
                    break;
                default:
                    break;
                }
            }
            // Runs after a refusal as well as after an acceptance.
            Evaluer_DataChanged();
        },
        how);
}

// ---------------------------------------------------------------------------------------------
// The refund-duration and children-amount lists

void frmCalc_T100::Remplir_Cbo_RIP()
{
    modUtil::Trap(
        Module, QStringLiteral("Remplir_Cbo_RIP"),
        [&] {
            // Clearing comes before the availability test, so an insured who cannot have the rider
            // is left with an empty list instead of durations from another age.
            cboRIP_NbDuree->clear();
            if (!m_bGarRIP_Disp)
                return;
            setHourglass(true);
            Set_StatusBar(QStringLiteral("Lecture des valeurs RIP en cours"), 1);
            // Lets pending events run so that the status text can be painted before the records
            // are read.
            QCoreApplication::processEvents();
            const QString age = QString::number(m_AEC.iAge);
            const QString filtre = QStringLiteral("((RIP_NbAge = ") + age + QStringLiteral("))");
            // The filter is set only when it differs from the current one, which avoids applying
            // the same filter twice. For an insured of 40 it reads ((RIP_NbAge = 40)).
            if (rsRIP_Durees->filter() != filtre)
                rsRIP_Durees->setFilter(filtre);
            if (rsRIP_Durees->RecordCount() == 0)
                throw AppError::rule(QStringLiteral(" Erreur - Âge ( ") + age
                                     + QStringLiteral(" ) pour RIP - non trouvé ! "));
            rsRIP_Durees->MoveFirst();
            while (!rsRIP_Durees->eof()) {
                const qint32 duree = rsRIP_Durees->value(QStringLiteral("RIP_NbDuree")).toInt();
                // The text is for display, while the number travels as item data.
                // Positionner_Cbo_RIP and the click handler use that data and never parse the
                // text.
                cboRIP_NbDuree->addItem(QString::number(duree) + QStringLiteral(" ans"), duree);
                rsRIP_Durees->MoveNext();
            }
            // Qt selects the first entry when items are added to an empty combo box, so the
            // selection is removed again to leave the choice to the user.
            cboRIP_NbDuree->setCurrentIndex(-1);
        },
        WithIcon);
    // Placed after the trapped block, so the early return for an unavailable rider also passes
    // here: it leaves only the lambda, not the method.
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Selects the entry matching the stored duration, so Remplir_Cbo_RIP must have filled the list for
// the current age first. If that age does not offer the duration, the user is told and the rider
// is dropped along with its duration and premiums.
void frmCalc_T100::Positionner_Cbo_RIP()
{
    modUtil::Trap(
        Module, QStringLiteral("Positionner_Cbo_RIP"),
        [&] {
            // The value is converted to qint32, the type stored as item data when the list was
            // filled, so that like is compared with like.
            const int i = cboRIP_NbDuree->findData(qint32(m_iRIP_NbDuree));
            if (i >= 0) {
                cboRIP_NbDuree->setCurrentIndex(i);
                return;
            }
            MessageBox::show(this, QString(), QStringLiteral(" RIP - Durée non trouvé - SVP Re-sélectionner "),
                             MessageBox::Warning);
            cboRIP_NbDuree->setCurrentIndex(-1);
            m_bGarRIP = false;
            chkGarantie[RIP]->setChecked(false);
            m_iRIP_NbDuree = 0;
            m_cur_MtRIP_PrimeA = m_cur_MtRIP_PrimeM = Currency();
            ouvrir(cboRIP_NbDuree, false);
        },
        WithIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Offers ten amounts, from 1000 to 10000 in steps of 1000, the upper bound included. The whole
// number kept as item data is what the other AE methods convert back to Currency.
void frmCalc_T100::Remplir_CboAEmontant()
{
    cboAEmontant->clear();
    for (qint32 montant = 1000; montant <= 10000; montant += 1000)
        cboAEmontant->addItem(Money::formatDevise(Currency::fromUnits(montant), 0), montant);
    cboAEmontant->setCurrentIndex(-1);
}

void frmCalc_T100::Positionner_cboAE()
{
    modUtil::Trap(
        Module, QStringLiteral("Positionner_cboAE"),
        [&] {
            for (int i = 0; i < cboAEmontant->count(); ++i) {
                // The item data is converted to Currency so that the comparison is made in the
                // type of the stored amount. An amount of 3000 selects index 2, while 2500 matches
                // no entry and drops the rider.
                if (Currency::fromUnits(cboAEmontant->itemData(i).toInt()) == m_cur_MtAE) {
                    cboAEmontant->setCurrentIndex(i);
                    return;
                }
            }
            MessageBox::show(this, QString(), QStringLiteral(" Montant AE non trouvé - SVP Re-sélectionner "),
                             MessageBox::NoIcon);
            cboAEmontant->setCurrentIndex(-1);
            m_bGarAE = false;
            chkGarantie[AE]->setChecked(false);
            m_cur_MtAE = m_cur_MtAE_PrimeA = m_cur_MtAE_PrimeM = Currency();
        },
        WithIcon);
    setHourglass(false);
    Set_StatusBar(QString(), 1);
}

// Ignores changes made while the form is posting and the emptying of the list, so only a real
// entry is stored and followed by a recalculation.
void frmCalc_T100::cboRIP_NbDuree_Click()
{
    if (m_b_Posting || cboRIP_NbDuree->currentIndex() < 0)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cboRIP_NbDuree_Click"),
        [&] {
            m_iRIP_NbDuree = qint16(cboRIP_NbDuree->currentData().toInt());
            Set_StatusBar(QStringLiteral(" RIP durée = ") + QString::number(m_iRIP_NbDuree), 1);
            CALC_CeQuiDepend_desPrimes();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// Stores the amount before calling CALC_GarAE, then updates what depends on the premiums and the
// display, in that order.
void frmCalc_T100::cboAEmontant_Click()
{
    if (m_b_Posting || cboAEmontant->currentIndex() < 0)
        return;
    modUtil::Trap(
        Module, QStringLiteral("cboAEmontant_Click"),
        [&] {
            const qint32 montant = cboAEmontant->currentData().toInt();
            m_cur_MtAE = Currency::fromUnits(montant);
            Set_StatusBar(QStringLiteral(" Montant AE = ") + QString::number(montant), 1);
            CALC_GarAE();
            CALC_CeQuiDepend_desPrimes();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

void frmCalc_T100::cboRIP_NbDuree_GotFocus()
{
    // A choice made by code is not signalled as the user's: the click handling is called here.
    choisirPremier(cboRIP_NbDuree, [this] { cboRIP_NbDuree_Click(); });
}

void frmCalc_T100::cboAEmontant_GotFocus()
{
    choisirPremier(cboAEmontant, [this] { cboAEmontant_Click(); });
}
