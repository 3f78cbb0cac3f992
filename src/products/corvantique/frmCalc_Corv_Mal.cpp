// The health coverages of the Corvantique form (health with travel insurance, dental, critical
// illness), and the recomputation of every premium of the form in its fixed order.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Primes.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The lower and upper bounds of the critical-illness amount. Only Valider_MAL_Redoute_Montant
// reads them, each paired there with its own message.
const Currency RedouteMin = Currency::fromUnits(20000);
const Currency RedouteMax = Currency::fromUnits(500000);
// The step of that amount in dollars. It is held in a qint16, whose largest value is 32 767, so a
// step of 50 000 would need a wider type.
const qint16 Multiple = 10000;

// The protection codes in the order of their option buttons.
const QString Protections[] = {QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("F")};

// These pieces are used twice by SetUp_Gar_MAL_Base: one per line in the message box, and run
// together in lbl_Mal_Pac_5. The blank at the start of each piece keeps the words apart in the
// run-together form.
const QString NoticeLignes[] = {
    QStringLiteral(" Contacter le département des ventes"), QStringLiteral(" d'Ardenix Assurance au 1-800-555-0142"),
    QStringLiteral(" pour confirmer la prime des garanties"), QStringLiteral(" Maladie et Frais dentaires. ")};

// Both ends are included: ages 18 and 64 are offered the coverages, 17 and 65 are not.
bool disponible(qint16 age)
{
    return age >= 18 && age <= 64;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The section

void frmCalc_Corv::Set_GAR_MAL_Disponibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_MAL_Disponibles"),
        [&] {
            // One age test feeds the three flags, yet each coverage keeps its own, and the blocks
            // below react to each flag separately. m_AEC.iAge must be up to date before the call.
            m_b_Gar_MAL_Base_Disp = m_b_Gar_MAL_Dentaire_Disp = m_b_Gar_MAL_Redoute_Disp = disponible(m_AEC.iAge);

            offrir(chk_Mal[0], m_b_Gar_MAL_Base_Disp);
            // Dental needs more than the age: the base must have opened access to it.
            // chk_Mal_Click raises that flag when the base is ticked, then calls this method again
            // so that this line sees it.
            offrir(chk_Mal[1], m_b_Gar_MAL_Dentaire_Disp && m_b_MAL_Ctrl_Gar_Accessibles);
            offrir(chk_Mal[2], m_b_Gar_MAL_Redoute_Disp);

            // The fields are cleared directly, without a pricing step. The sub-totals and the
            // amounts on screen follow only when Afficher_FormaterCalculs next runs.
            if (!m_b_Gar_MAL_Base_Disp) {
                for (QRadioButton *option : opt_Mal_Protect)
                    option->setEnabled(false);
                for (QRadioButton *option : opt_Mal_Medic)
                    option->setEnabled(false);
                m_b_Gar_MAL_Base = false;
                m_MAL_CdProtect.clear();
                m_b_MAL_Medicament = false;
                m_MAL_Base_curPrime_Ann = m_MAL_Base_curPrime_Mens = Currency();
            }
            if (!m_b_Gar_MAL_Dentaire_Disp) {
                m_b_Gar_MAL_Dentaire = false;
                m_MAL_Dentaire_curPrime_Ann = m_MAL_Dentaire_curPrime_Mens = Currency();
            }
            if (!m_b_Gar_MAL_Redoute_Disp) {
                fermer(txt_Mal_MtRedoute);
                m_b_Gar_MAL_Redoute = false;
                m_MAL_Redoute_curMtIndem = m_MAL_Redoute_curPrime_Ann = m_MAL_Redoute_curPrime_Mens = Currency();
                // The error is dropped with the field. Left up, it would still count in
                // Set_Save_Print_Selon_Err although the user can no longer reach the amount to
                // correct it.
                m_bErr_MAL_Redoute_Mt = false;
                Colors::setTextColor(lbl_Gar_Mal[2], Colors::black());
            }
        },
        WithIcon);
}

// The two directions are not mirror images. Enabling reopens the base and critical-illness boxes
// only where availability allows it, and leaves the option buttons to SetUp_Gar_MAL_Base.
// Disabling closes the controls and the access to dental, but clears no tick, amount or premium;
// Init_MALADIE is the method that does that.
void frmCalc_Corv::Set_MAL_Enabled(bool bEnabled)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_MAL_Enabled"),
        [&] {
            m_b_MAL_Enabled = bEnabled;
            if (bEnabled) {
                // Dental keeps what availability gave it: it waits for the base.
                if (m_b_Gar_MAL_Base_Disp)
                    chk_Mal[0]->setEnabled(true);
                if (m_b_Gar_MAL_Redoute_Disp)
                    chk_Mal[2]->setEnabled(true);
                // Index 2 is the health tab, the same index under which Afficher_SousTotal finds
                // the health sub-total.
                tabGar->setTabEnabled(2, true);
            } else {
                m_b_MAL_Ctrl_Gar_Accessibles = false;
                for (QCheckBox *box : chk_Mal)
                    box->setEnabled(false);
                griser(txt_Mal_MtRedoute);
                for (QRadioButton *option : opt_Mal_Protect)
                    option->setEnabled(false);
                for (QRadioButton *option : opt_Mal_Medic)
                    option->setEnabled(false);
            }
            // Pending events are handled here, so the controls can be redrawn at once. Other
            // handlers of the form may also run at this point, which is why the fields are settled
            // first.
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// Puts the section back to nothing chosen. The availability flags are left alone, since they come
// from the age in Set_GAR_MAL_Disponibles, and the error flag of the amount is lowered by
// Set_Erreurs_a_Nil.
void frmCalc_Corv::Init_MALADIE()
{
    modUtil::Trap(
        Module, QStringLiteral("Init_MALADIE"),
        [&] {
            m_b_MAL_Enabled = m_b_MAL_Ctrl_Gar_Accessibles = false;
            m_b_Gar_MAL_Base = m_b_Gar_MAL_Dentaire = m_b_Gar_MAL_Redoute = false;
            m_MAL_CdProtect.clear();
            m_b_MAL_Medicament = false;
            // The list holds addresses so that the loop resets the members themselves; a list of
            // values would hold copies.
            for (Currency *c : {&m_MAL_Base_curPrime_Ann, &m_MAL_Base_curPrime_Mens, &m_MAL_Dentaire_curPrime_Ann,
                                &m_MAL_Dentaire_curPrime_Mens, &m_MAL_Redoute_curMtIndem, &m_MAL_Redoute_curPrime_Ann,
                                &m_MAL_Redoute_curPrime_Mens, &m_MAL_S_Tot_curPrime_Ann, &m_MAL_S_Tot_curPrime_Mens})
                *c = Currency();
            // The boxes are unticked after the fields are cleared, so a handler started by the
            // change finds the section already empty.
            for (QCheckBox *box : chk_Mal)
                box->setChecked(false);
            txt_Mal_MtRedoute->clear();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Premiums

void frmCalc_Corv::CALC_MALADIE_Base()
{
    // Declared outside the lambda, this object lives until the method returns, even when the
    // lambda ends early.
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_MALADIE_Base"),
        [&] {
            // The price is read wholly from members, so callers set the protection code, the
            // medication flag and the class before calling. The monthly premium is derived from
            // the annual one and must come second.
            if (m_b_Gar_MAL_Base) {
                calcul.enCours(QStringLiteral(" MALADIE  - Calcul en cours"));
                m_MAL_Base_curPrime_Ann =
                    mod_Corv::CALC_CORV_MAL_Base(m_b_MAL_Medicament, m_sCdClasse, m_MAL_CdProtect, m_AEC.iAge);
                m_MAL_Base_curPrime_Mens = Prime_Mensuelle(m_MAL_Base_curPrime_Ann);
            } else {
                // Dental rides on the base; its box and premiums are its own handler's.
                m_b_Gar_MAL_Dentaire = false;
                // With this flag down, the next tick of the base takes the branch of chk_Mal_Click
                // that calls Set_GAR_MAL_Disponibles, which offers dental again.
                m_b_MAL_Ctrl_Gar_Accessibles = false;
                m_MAL_CdProtect.clear();
                m_b_MAL_Medicament = false;
                m_MAL_Base_curPrime_Ann = m_MAL_Base_curPrime_Mens = Currency();
            }
        },
        WithIcon);
}

// Dental is priced from the protection code chosen for the base, so that code must be set first.
// The medication option plays no part, which is why opt_Mal_Medic_Click does not call this method.
void frmCalc_Corv::CALC_MALADIE_Dentaire()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_MALADIE_Dentaire"),
        [&] {
            if (m_b_Gar_MAL_Dentaire) {
                calcul.enCours(QStringLiteral(" MALADIE Frais dentaires - Calcul en cours"));
                m_MAL_Dentaire_curPrime_Ann =
                    mod_Corv::CALC_CORV_MAL_Dentaire(m_sCdClasse, m_MAL_CdProtect, m_AEC.iAge);
                m_MAL_Dentaire_curPrime_Mens = Prime_Mensuelle(m_MAL_Dentaire_curPrime_Ann);
            } else {
                m_MAL_Dentaire_curPrime_Ann = m_MAL_Dentaire_curPrime_Mens = Currency();
            }
        },
        WithIcon);
}

// There are three outcomes. With the coverage off, the amount and both premiums go to zero. With a
// non-zero amount and no error, the premiums are computed. With the coverage on but the amount
// zero or refused, only the premiums are zeroed and the amount field is left as it is.
void frmCalc_Corv::CALC_MALADIE_Redoute()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_MALADIE_Redoute"),
        [&] {
            if (!m_b_Gar_MAL_Redoute) {
                m_MAL_Redoute_curMtIndem = m_MAL_Redoute_curPrime_Ann = m_MAL_Redoute_curPrime_Mens = Currency();
            } else if (m_MAL_Redoute_curMtIndem != Currency() && !m_bErr_MAL_Redoute_Mt) {
                calcul.enCours(QStringLiteral(" MALADIES Redoutées - Calcul en cours"));
                m_MAL_Redoute_curPrime_Ann =
                    mod_Corv::CALC_CORV_MAL_Redoute(m_MAL_Redoute_curMtIndem, m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur);
                m_MAL_Redoute_curPrime_Mens = Prime_Mensuelle(m_MAL_Redoute_curPrime_Ann);
            } else {
                m_MAL_Redoute_curPrime_Ann = m_MAL_Redoute_curPrime_Mens = Currency();
            }
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The boxes

void frmCalc_Corv::chk_Mal_Click(int Index)
{
    // While m_b_Posting is up, a change of a box sets nothing up and prices nothing, so the code
    // that changes it has to fill the fields itself.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chk_Mal_Click"),
        [&] {
            const bool coche = chk_Mal[Index]->isChecked();
            // The order matters. The gate is evaluated first because Afficher_FormaterCalculs
            // blanks the premiums when m_bSaveEnabled is false; the calculation comes before the
            // display that adds it up; and Evaluer_DataChanged comes last because it compares the
            // new annual total.
            auto recalculer = [&](void (frmCalc_Corv::*calcul)()) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
                (this->*calcul)();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            };
            switch (Index) {
            case 0:
                SetUp_Gar_MAL_Base(coche);
                if (coche) {
                    if (!m_b_MAL_Ctrl_Gar_Accessibles) {
                        // The flag goes up before the call, because Set_GAR_MAL_Disponibles reads
                        // it to decide whether dental can be offered.
                        m_b_MAL_Ctrl_Gar_Accessibles = true;
                        Set_GAR_MAL_Disponibles();
                    }
                } else {
                    m_b_MAL_Ctrl_Gar_Accessibles = false;
                    // Its handler switches dental off when it was on.
                    chk_Mal[1]->setChecked(false);
                    chk_Mal[1]->setEnabled(false);
                    // This runs after dental has been unticked, so the totals it refreshes have
                    // lost both the base and the dental premium.
                    recalculer(&frmCalc_Corv::CALC_MALADIE_Base);
                }
                break;
            case 1:
                SetUp_Gar_MAL_Dent(coche);
                if (!coche)
                    recalculer(&frmCalc_Corv::CALC_MALADIE_Dentaire);
                break;
            case 2:
                SetUp_Gar_MAL_Redoute(coche);
                // Priced once an amount passes its check.
                if (coche)
                    txt_Mal_MtRedoute->setFocus(Qt::OtherFocusReason);
                else
                    recalculer(&frmCalc_Corv::CALC_MALADIE_Redoute);
                break;
            default:
                break;
            }
            // Ticking a box does not go through recalculer, so the gate is evaluated here to cover
            // that path too.
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

void frmCalc_Corv::SetUp_Gar_MAL_Base(bool on)
{
    mettreEnPlace(this, QStringLiteral("SetUp_Gar_MAL_Base"), [&] {
        m_MAL_CdProtect.clear();
        m_b_MAL_Medicament = false;
        m_MAL_Base_curPrime_Ann = m_MAL_Base_curPrime_Mens = Currency();
        if (on) {
            // The coverage must be on before the buttons below are selected. Their handlers call
            // CALC_MALADIE_Base, which clears the protection code and the medication flag when it
            // finds the base off.
            m_b_Gar_MAL_Base = true;
            // These two defaults match the buttons selected below: index 0 of Protections, and
            // index 0 of the medication options, which opt_Mal_Medic_Click reads as true.
            m_MAL_CdProtect = Protections[0];
            m_b_MAL_Medicament = true;
            for (QRadioButton *option : opt_Mal_Protect)
                option->setEnabled(true);
            for (QRadioButton *option : opt_Mal_Medic)
                option->setEnabled(true);
            // A choice made before the base was last switched off is not kept.
            opt_Mal_Protect[0]->setChecked(true);
            opt_Mal_Medic[0]->setChecked(true);
            // A large family is priced by the sales department.
            if (m_iNbPAC >= 5) {
                // The warning starts at 5; with 4 nothing is shown. It does not stop the pricing,
                // which still runs at the end of this method, and the label keeps the notice in
                // view once the box is closed.
                MessageBox::show(this, QString(),
                                 QStringLiteral(" Nombre d'enfants supérieur ou égal à 5 ") + CrLf + CrLf
                                     + NoticeLignes[0] + CrLf + NoticeLignes[1] + CrLf + NoticeLignes[2] + CrLf
                                     + NoticeLignes[3],
                                 MessageBox::Warning);
                lbl_Mal_Pac_5->setText(NoticeLignes[0] + NoticeLignes[1] + NoticeLignes[2] + NoticeLignes[3]);
                lbl_Mal_Pac_5->setVisible(true);
            } else {
                lbl_Mal_Pac_5->setVisible(false);
            }
        } else {
            lbl_Mal_Pac_5->setVisible(false);
            m_b_Gar_MAL_Base = false;
            m_MAL_CdProtect.clear();
            m_b_MAL_Medicament = false;
            for (QRadioButton *option : opt_Mal_Protect)
                option->setEnabled(false);
            for (QRadioButton *option : opt_Mal_Medic)
                option->setEnabled(false);
        }
        // Needed even though selecting a button prices again: Qt signals no change when the first
        // buttons were already selected. With the base off, the same call clears the premiums.
        CALC_MALADIE_Base();
    });
}

void frmCalc_Corv::SetUp_Gar_MAL_Dent(bool on)
{
    mettreEnPlace(this, QStringLiteral("SetUp_Gar_MAL_Dent"), [&] {
        m_MAL_Dentaire_curPrime_Ann = m_MAL_Dentaire_curPrime_Mens = Currency();
        m_b_Gar_MAL_Dentaire = on;
        if (on) {
            // Dental has no protection choice of its own; the text shown beside it comes from the
            // base's code, which SetUp_Gar_MAL_Base has set by then.
            m_MAL_TxtProtect = texteProtection(m_MAL_CdProtect);
            lbl_Dent_Protect->setText(m_MAL_TxtProtect);
            lbl_Dent_Protect->setVisible(true);
        } else {
            Colors::setTextColor(lbl_Gar_Mal[1], Colors::black());
            lbl_Dent_Protect->setVisible(false);
        }
        CALC_MALADIE_Dentaire();
    });
}

// Ticking opens an empty field and prices nothing; txt_Mal_MtRedoute_LostFocus does that once the
// amount is accepted. Zeroing the stored amount matters: if 50 000 was typed before the box was
// switched off and is typed again, it is compared with 0, counts as a change and is priced.
void frmCalc_Corv::SetUp_Gar_MAL_Redoute(bool on)
{
    basculer(QStringLiteral("SetUp_Gar_MAL_Redoute"), m_b_Posting, [&] {
        m_MAL_Redoute_curMtIndem = m_MAL_Redoute_curPrime_Ann = m_MAL_Redoute_curPrime_Mens = Currency();
        m_b_Gar_MAL_Redoute = on;
        if (on) {
            ouvrirVide(txt_Mal_MtRedoute);
        } else {
            Colors::setTextColor(lbl_Gar_Mal[2], Colors::black());
            fermer(txt_Mal_MtRedoute);
            m_bErr_MAL_Redoute_Mt = false;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The options of the base; the form's own selection of a button prices again the same way

void frmCalc_Corv::opt_Mal_Protect_Click(int Index)
{
    // The index is used directly on the three entries of Protections, so anything outside 0 to 2
    // must stop here.
    if (Index < 0 || Index > 2)
        return;
    m_MAL_CdProtect = Protections[Index];
    CALC_MALADIE_Base();
    // Tested only after the base is priced, because CALC_MALADIE_Base drops dental when the base
    // is off.
    if (m_b_Gar_MAL_Dentaire)
        CALC_MALADIE_Dentaire();
    // The text is taken after the pricing, since CALC_MALADIE_Base empties the code when the base
    // is off.
    m_MAL_TxtProtect = texteProtection(m_MAL_CdProtect);
    if (m_b_Gar_MAL_Dentaire) {
        lbl_Dent_Protect->setText(m_MAL_TxtProtect);
        lbl_Dent_Protect->setVisible(true);
    } else {
        lbl_Dent_Protect->setVisible(false);
    }
    Afficher_FormaterCalculs();
    Evaluer_DataChanged();
}

void frmCalc_Corv::opt_Mal_Medic_Click(int Index)
{
    // Index 0 means medication is included; any other index means it is not. Only the base is
    // priced again, as dental does not take this flag.
    m_b_MAL_Medicament = Index == 0;
    CALC_MALADIE_Base();
    Afficher_FormaterCalculs();
    Evaluer_DataChanged();
}

// ---------------------------------------------------------------------------------------------
// The critical-illness amount

void frmCalc_Corv::txt_Mal_MtRedoute_GotFocus()
{
    AmountBox::Editer(txt_Mal_MtRedoute);
}

void frmCalc_Corv::txt_Mal_MtRedoute_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Mal_MtRedoute_LostFocus"),
        [&] {
            const QString texte = txt_Mal_MtRedoute->text();
            const bool valide = Valider_MAL_Redoute_Montant(texte);
            // Set before the pricing below, because CALC_MALADIE_Redoute computes nothing while
            // this flag is up.
            m_bErr_MAL_Redoute_Mt = !valide;
            if (!valide) {
                // A refused entry also forgets the last good amount. If 50 000 is replaced by 5
                // 000 and then typed again, it differs from the stored 0 and is priced anew.
                m_MAL_Redoute_curMtIndem = m_MAL_Redoute_curPrime_Ann = m_MAL_Redoute_curPrime_Mens = Currency();
                Colors::setTextColor(lbl_Gar_Mal[2], Colors::red());
            } else {
                // The previous amount is kept so that merely passing through the field does not
                // price again.
                const Currency ancien = m_MAL_Redoute_curMtIndem;
                m_MAL_Redoute_curMtIndem = AmountBox::Lire(texte);
                txt_Mal_MtRedoute->setText(devise(m_MAL_Redoute_curMtIndem));
                Colors::setTextColor(lbl_Gar_Mal[2], Colors::black());
                QCoreApplication::processEvents();
                if (m_MAL_Redoute_curMtIndem != ancien)
                    CALC_MALADIE_Redoute();
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

bool frmCalc_Corv::Valider_MAL_Redoute_Montant(const QString &MontantTexte)
{
    return validerMontant(this, QStringLiteral("Valider_MAL_Redoute_Montant"), m_bErr_MAL_Redoute_Mt, [&] {
        // Blank text gets its own message before any number is read from it.
        if (MontantTexte.trimmed().isEmpty())
            return QStringLiteral(" MALADIES REDOUTÉES - le montant est à blanc ");
        // Against these limits, 10 000 is below the minimum, 25 000 lies within the range but is
        // no multiple of 10 000, and 30 000 meets all three conditions.
        return horsLimites(AmountBox::Lire(MontantTexte),
                           {RedouteMin, RedouteMax, Multiple,
                            QStringLiteral("  MALADIES REDOUTÉES - le montant est inférieur au minimum ( "),
                            QStringLiteral("  MALADIES REDOUTÉES - le montant dépasse le maximum ( "),
                            QStringLiteral(" MALADIES REDOUTÉES  - le montant doit être un multiple de 10 000 $")});
    });
}

// ---------------------------------------------------------------------------------------------
// Every premium again, in an order where each step reads only what the steps before it wrote

void frmCalc_Corv::CALC_Tout()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_Tout"),
        [&] {
            calcul.enCours(QStringLiteral(" Calcul tout , en cours"));
            // Lets the message reach the screen before the run of calculations starts.
            QCoreApplication::processEvents();

            // The option on T1 is priced from the rate the T1 step hands back; the riders of a
            // tier from its premium; dental after the base step dropped it with the base.
            static constexpr void (frmCalc_Corv::*Etapes[])() = {
                &frmCalc_Corv::CALC_VIE_Proposant_T100,
                &frmCalc_Corv::CALC_VIE_BAGA_T100,
                &frmCalc_Corv::CALC_VIE_Proposant_T1,
                &frmCalc_Corv::CALC_VIE_BAGA_T1,
                &frmCalc_Corv::CALC_VIE_Proposant_MMA,
                &frmCalc_Corv::CALC_Conjoint,
                &frmCalc_Corv::CALC_VIE_PAC,
                &frmCalc_Corv::CALC_INVAL_Palier_1,
                &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1,
                &frmCalc_Corv::CALC_INVAL_Palier_2,
                &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_2,
                &frmCalc_Corv::CALC_INVAL_FGE,
                &frmCalc_Corv::CALC_MALADIE_Base,
                &frmCalc_Corv::CALC_MALADIE_Dentaire,
                &frmCalc_Corv::CALC_MALADIE_Redoute,
            };
            // The steps run strictly in table order, so a new premium goes after those it reads.
            // This method adds up and shows nothing itself; the totals are refreshed by
            // Afficher_FormaterCalculs.
            for (auto etape : Etapes)
                (this->*etape)();
        },
        NoIcon);
}
