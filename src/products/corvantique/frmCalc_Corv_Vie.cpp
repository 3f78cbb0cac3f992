// The insured's life coverages on the Corvantique form: the life section, the life boxes and
// amounts, T1 with its insurability option, and accidental death and dismemberment (MMA).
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
#include <QTabWidget>

using namespace Saisie_Corv;

namespace {

// Ceiling shared by T1, T100 and MMA for the insured, and by the spouse's MMA.
const Currency VieMax = Currency::fromUnits(500000);
// Second ceiling of the option, next to three times the coverage. It takes over once the coverage
// passes 50 000.
const Currency BagaMax = Currency::fromUnits(150000);
// MMA has fixed minimums, one for the insured and a lower one for the spouse, whereas the term
// coverages get theirs from members of the form.
const Currency MmaMin = Currency::fromUnits(30000);
const Currency ConjMmaMin = Currency::fromUnits(10000);
// Step for the term, option and MMA amounts. The messages spell out 10 000 in their own text, so a
// new step means changing them too.
const qint16 Multiple = 10000;

// The term amount's rules, T1 and T100 alike; "" when it passes.
QString messageTerme(const QString &nom, const QString &MontantTexte, Currency minimum)
{
    // Tested before the text is converted, so that an empty box gets its own message and is not
    // reported as below the minimum.
    if (MontantTexte.trimmed().isEmpty())
        return QStringLiteral(" VIE %1 - le montant est à blanc ").arg(nom);
    const Currency montant = AmountBox::Lire(MontantTexte);
    // The first rule broken decides the message: 505 000 is reported as above the maximum,
    // although it is not a multiple of 10 000 either.
    if (montant > VieMax)
        return QStringLiteral("  VIE %1 - le montant dépasse le maximum ( ").arg(nom) + devise(VieMax)
               + QStringLiteral(" )");
    if (montant < minimum)
        return QStringLiteral("  VIE %1 - le montant est inférieur au minimum ( ").arg(nom) + devise(minimum)
               + QStringLiteral(" )");
    // The amount is already known to lie within the limits, so the conversion to an integer stays
    // small. 45 000 fails here; 40 000 passes.
    if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
        return QStringLiteral("VIE %1 - le montant doit être un multiple de 10 000 $").arg(nom);
    return QString();
}

// The insurability option's rules on a term coverage: blank is no option; at most three times
// the coverage.
QString messageBaga(const QString &nom, const QString &MontantTexte, Currency indemnite)
{
    // Unlike the coverage itself, the option may be left blank, and no minimum is tested for it
    // further down.
    if (MontantTexte.trimmed().isEmpty())
        return QString();
    const Currency montant = AmountBox::Lire(MontantTexte);
    // A coverage of 40 000 allows 120 000. One of 60 000 would give 180 000 and is held to 150
    // 000. With a coverage of 0 the maximum is 0, so an option cannot outlive its refused
    // coverage.
    const Currency maximum = qMin(indemnite * qint64(3), BagaMax);
    if (montant > maximum)
        return QStringLiteral("  VIE %1 BAGA - le montant dépasse le maximum ( ").arg(nom) + devise(maximum)
               + QStringLiteral(" )");
    if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
        return QStringLiteral(" VIE %1 BAGA  - le montant doit être un multiple de 10 000 $").arg(nom);
    return QString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The section

void frmCalc_Corv::Set_GAR_VIE_Disponibles()
{
    // Works out from the age which life coverages may be held, then brings boxes, amounts,
    // premiums and choices into line. It can clear a choice made earlier, which is why the reload
    // notes the saved choices before calling it.
    modUtil::Trap(
        Module, QStringLiteral("Set_GAR_VIE_Disponibles"),
        [&] {
            const qint16 age = m_AEC.iAge;
            // The option's band is the narrowest and T100's the widest. At 50 the option is out
            // while T1, MMA and T100 remain; at 70 only the T100 flag is still true.
            m_b_Gar_VIE_T1_BAGA_Disp = m_b_Gar_VIE_T100_BAGA_Disp = entre(age, 18, 44);
            m_b_Gar_VIE_T1_Disp = m_b_Gar_VIE_MMA_Disp = entre(age, 18, 64);
            m_b_Gar_VIE_T100_Disp = entre(age, 18, 80);

            offrir(chk_Vie[0], m_b_Gar_VIE_T1_Disp);
            offrir(chk_Vie[1], m_b_Gar_VIE_T100_Disp);
            // MMA waits for one more condition than the two term boxes: the life section must have
            // been opened by a visit to a term amount box, or by the reload.
            offrir(chk_Vie[2], m_b_Gar_VIE_MMA_Disp && m_b_VIE_Ctrl_Gar_Accessibles);

            // Gathers what the option of one term coverage touches, so that T1 and T100 go through
            // the same steps. The pointers lead to the form's own members; the two flags are
            // copies taken when the loop starts.
            struct Option {
                bool disponible;
                bool choisi;
                QLineEdit *box;
                QLabel *libelle;
                Currency *montant, *primeA, *primeM;
                bool *erreur;
            };
            for (const Option &o : {Option{m_b_Gar_VIE_T1_BAGA_Disp, m_b_Gar_VIE_T1, txt_Vie_BAGA[0], lbl_Vie_BAGA[0],
                                           &m_VIE_T1_BAGA_curMt, &m_VIE_T1_BAGA_curPrime_Ann,
                                           &m_VIE_T1_BAGA_curPrime_Mens, &m_bErr_VIE_T1_BAGA_Mt},
                                    Option{m_b_Gar_VIE_T100_BAGA_Disp, m_b_Gar_VIE_T100, txt_Vie_BAGA[1],
                                           lbl_Vie_BAGA[1], &m_VIE_T100_BAGA_curMt, &m_VIE_T100_BAGA_curPrime_Ann,
                                           &m_VIE_T100_BAGA_curPrime_Mens, &m_bErr_VIE_T100_BAGA_Mt}}) {
                if (!o.disponible) {
                    // Withdrawing the option also clears its error and the colour of its label.
                    // Otherwise an amount refused earlier would go on counting as an error in a
                    // box the user can no longer correct.
                    fermer(o.box);
                    zero({o.montant, o.primeA, o.primeM});
                    *o.erreur = false;
                    Colors::setTextColor(o.libelle, Colors::black());
                } else if (m_b_VIE_Ctrl_Gar_Accessibles && o.choisi) {
                    // Opens the option's box only when its term coverage is chosen. An option that
                    // is available but whose coverage is not chosen is left as it is.
                    ouvrir(o.box);
                }
            }

            // Losing T1 takes the option's amount and premiums with it, even though the loop above
            // has its own test for the option.
            if (!m_b_Gar_VIE_T1_Disp) {
                fermer(txt_Vie_Mt[0]);
                m_b_Gar_VIE_T1 = false;
                // Its box was unticked under the posting flag, which its handler does not hear: the
                // quote lacks its mandatory coverage as if the user had unticked it.
                m_bErr_VIE_Obligatoire = true;
                zero({&m_VIE_T1_curMtIndem, &m_VIE_T1_curPrime_Ann, &m_VIE_T1_curPrime_Mens, &m_VIE_T1_BAGA_curMt,
                      &m_VIE_T1_BAGA_curPrime_Ann, &m_VIE_T1_BAGA_curPrime_Mens});
            }
            // No mandatory coverage flag is raised here, unlike for T1 just above.
            if (!m_b_Gar_VIE_T100_Disp) {
                fermer(txt_Vie_Mt[1]);
                m_b_Gar_VIE_T100 = false;
                zero({&m_VIE_T100_curMtIndem, &m_VIE_T100_curPrime_Ann, &m_VIE_T100_curPrime_Mens,
                      &m_VIE_T100_BAGA_curMt, &m_VIE_T100_BAGA_curPrime_Ann, &m_VIE_T100_BAGA_curPrime_Mens});
            }
            if (!m_b_Gar_VIE_MMA_Disp) {
                fermer(txt_Vie_Mt[2]);
                m_b_Gar_VIE_MMA = false;
                zero({&m_VIE_MMA_curMtIndem, &m_VIE_MMA_curPrime_Ann, &m_VIE_MMA_curPrime_Mens});
            }
        },
        WithIcon);
}

// Opens or closes the life section as a whole. Opening enables the two term boxes and the tab;
// closing greys the inputs but leaves the amounts and choices in the members, which Init_VIE is
// there to clear.
void frmCalc_Corv::Set_VIE_Enabled(bool bEnabled)
{
    modUtil::Trap(
        Module, QStringLiteral("Set_VIE_Enabled"),
        [&] {
            m_b_VIE_Enabled = bEnabled;
            if (bEnabled) {
                // The other boxes wait for T1's amount box to have been visited.
                chk_Vie[0]->setEnabled(m_b_Gar_VIE_T1_Disp);
                chk_Vie[1]->setEnabled(m_b_Gar_VIE_T100_Disp);
                tabGar->setTabEnabled(0, true);
            } else {
                // Reset on closing, so that after the section is opened again the other coverages
                // wait once more for a term amount box to be visited.
                m_b_VIE_Ctrl_Gar_Accessibles = false;
                for (QCheckBox *box : chk_Vie)
                    box->setEnabled(false);
                for (QLineEdit *box : txt_Vie_BAGA)
                    griser(box);
                for (QLineEdit *box : txt_Vie_Mt)
                    griser(box);
                griser(txt_Vie_Conj_MMA);
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// Brings the life section back to its starting state: choices, amounts, premiums, subtotals, ticks
// and texts. The entry error flags are not touched; the reload calls Set_Erreurs_a_Nil separately
// for them.
void frmCalc_Corv::Init_VIE()
{
    modUtil::Trap(
        Module, QStringLiteral("Init_VIE"),
        [&] {
            m_b_VIE_Enabled = m_b_VIE_Ctrl_Gar_Accessibles = false;
            // Cleared directly as well as through the boxes below, because under the posting flag
            // unticking a box does not run the handler that would clear its choice.
            m_b_Gar_VIE_T1 = m_b_Gar_VIE_T100 = m_b_Gar_VIE_MMA = false;
            m_b_Gar_Vie_Conj_T1 = m_b_Gar_Vie_Conj_T100 = m_b_Gar_VIE_PAC = false;
            zero({&m_VIE_T1_curMtIndem,        &m_VIE_T1_curPrime_Ann,        &m_VIE_T1_curPrime_Mens,
                  &m_VIE_T1_BAGA_curMt,        &m_VIE_T1_BAGA_curPrime_Ann,   &m_VIE_T1_BAGA_curPrime_Mens,
                  &m_VIE_T100_curMtIndem,      &m_VIE_T100_curPrime_Ann,      &m_VIE_T100_curPrime_Mens,
                  &m_VIE_T100_BAGA_curMt,      &m_VIE_T100_BAGA_curPrime_Ann, &m_VIE_T100_BAGA_curPrime_Mens,
                  &m_VIE_MMA_curMtIndem,       &m_VIE_MMA_curPrime_Ann,       &m_VIE_MMA_curPrime_Mens,
                  &m_VIE_Conj_T1_curMtIndem,   &m_Vie_Conj_T1_curPrime_Ann,   &m_Vie_Conj_T1_curPrime_Mens,
                  &m_VIE_Conj_curMtMMA,        &m_Vie_Conj_MMA_curPrime_Ann,  &m_Vie_Conj_MMA_curPrime_Mens,
                  &m_VIE_Conj_T100_curMtIndem, &m_Vie_Conj_T100_curPrime_Ann, &m_Vie_Conj_T100_curPrime_Mens,
                  &m_VIE_PAC_curPrime_Ann,     &m_VIE_PAC_curPrime_Mens,      &m_VIE_S_Tot_curPrime_Ann,
                  &m_VIE_S_Tot_curPrime_Mens});
            for (QCheckBox *box : chk_Vie)
                box->setChecked(false);
            Clear_Texte_VIE_TextBox_Combo();
        },
        WithIcon);
}

// Empties the displayed texts only. The amounts behind them stay in their members until the caller
// zeroes them, as Init_VIE does just before this call.
void frmCalc_Corv::Clear_Texte_VIE_TextBox_Combo()
{
    modUtil::Trap(
        Module, QStringLiteral("Clear_Texte_VIE_TextBox_Combo"),
        [&] {
            for (QLineEdit *box : txt_Vie_BAGA)
                box->clear();
            for (QLineEdit *box : txt_Vie_Mt)
                box->clear();
            txt_Vie_Conj_MMA->clear();
            for (QLineEdit *box : txt_Vie_MtPrime_Mens)
                box->clear();
        },
        WithIcon);
}

// Second stage of opening the section, run after the first visit to a term amount box or during a
// reload. It offers what depends on the insured's availability and on whether there is a spouse or
// dependants.
void frmCalc_Corv::Set_VIE_Init_Ctrl_Gar_Accessibles()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_VIE_Init_Ctrl_Gar_Accessibles"),
        [&] {
            offrir(chk_Vie[2], m_b_Gar_VIE_MMA_Disp);
            // The spouse's coverages need both an available coverage and a declared spouse, so
            // m_b_Conj must be up to date before this runs. The dependant coverage below depends
            // on m_b_PAC in the same way.
            offrir(chk_Vie[3], m_b_Gar_Vie_Conj_T1_Disp && m_b_Conj);
            offrir(chk_Vie[4], m_b_Gar_Vie_Conj_T100_Disp && m_b_Conj);
            offrir(chk_Vie[5], m_b_Gar_VIE_PAC_Disp && m_b_PAC);
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The boxes and amounts

void frmCalc_Corv::chk_Vie_Click(int Index)
{
    // The reload ticks the boxes under this flag. Without this exit, each tick would call a SetUp_
    // method, which zeroes the amounts just read from the row.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chk_Vie_Click"),
        [&] {
            const bool coche = chk_Vie[Index]->checkState() == Qt::Checked;
            // Must be called after the SetUp_ method, since it looks at the choices as they stand
            // after the click. As long as T1 or T100 remains chosen it does nothing; otherwise it
            // raises the error and closes the disability and health tabs.
            auto obligatoire = [&] {
                if (m_b_Gar_VIE_T1 || m_b_Gar_VIE_T100)
                    return;
                m_bErr_VIE_Obligatoire = true;
                MessageBox::show(this, QString(), QStringLiteral(" Assurance Vie Obligatoire ( T1 ) "),
                                 MessageBox::Warning);
                tabGar->setTabEnabled(1, false);
                tabGar->setTabEnabled(2, false);
            };
            // Used when a coverage is dropped. The SetUp_ method has already cleared the choice,
            // so the CALC_ method passed in takes its zero branch, after which the display and the
            // change mark are refreshed.
            auto recalculer = [&](void (frmCalc_Corv::*calcul)()) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
                (this->*calcul)();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            };
            // A coverage ticked is priced once its amount is entered.
            auto saisir = [&](int boite) { txt_Vie_Mt[boite]->setFocus(Qt::OtherFocusReason); };

            switch (Index) {
            case 0:
                SetUp_Gar_VIE_T1(coche);
                if (coche) {
                    // Ticking T1 also lifts the mandatory coverage error. The tabs closed by an
                    // earlier untick are not opened here: they come back once a valid amount has
                    // been entered.
                    saisir(0);
                    m_bErr_VIE_Obligatoire = false;
                } else {
                    obligatoire();
                    recalculer(&frmCalc_Corv::CALC_VIE_Proposant_T1);
                }
                break;
            case 1:
                // Passes false whatever the state of the box, so a click can only switch T100 off.
                // The spouse's T100 is handled the same way in case 4.
                SetUp_Gar_VIE_T100(false);
                obligatoire();
                recalculer(&frmCalc_Corv::CALC_VIE_Proposant_T100);
                break;
            case 2:
                SetUp_Gar_VIE_MMA(coche);
                if (coche)
                    saisir(2);
                else
                    recalculer(&frmCalc_Corv::CALC_VIE_Proposant_MMA);
                break;
            case 3:
                SetUp_Gar_VIE_Conj_T1(coche);
                if (coche)
                    saisir(3);
                else
                    recalculer(&frmCalc_Corv::CALC_VIE_Conj_T1);
                break;
            case 4:
                SetUp_Gar_VIE_Conj_T100(false);
                recalculer(&frmCalc_Corv::CALC_VIE_Conj_T100);
                break;
            case 5:
                // This coverage has no amount box, hence no focus to move when it is ticked.
                SetUp_Gar_VIE_PAC(coche);
                if (!coche)
                    recalculer(&frmCalc_Corv::CALC_VIE_PAC);
                break;
            default:
                break;
            }
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

void frmCalc_Corv::txt_Vie_Mt_GotFocus(int Index)
{
    // Checked against the size of the list because the index comes from the caller.
    if (Index >= 0 && Index < txt_Vie_Mt.size())
        AmountBox::Editer(txt_Vie_Mt[Index]);
}

// Validates the amount left behind, stores and reformats it, prices the coverage, then opens what
// depends on it. Coverages 0 to 4 share these steps through a table, and only the pricing differs
// by index.
void frmCalc_Corv::txt_Vie_Mt_LostFocus(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Vie_Mt_LostFocus"),
        [&] {
            // One row per amount box: the method that validates it, its error flag, and the amount
            // with its two premiums.
            struct Ligne {
                bool (frmCalc_Corv::*valider)(const QString &);
                bool *erreur;
                Currency *montant, *primeA, *primeM;
            };
            // The order must match that of txt_Vie_Mt and lbl_Gar_Vie, as one index is used for
            // all three: T1, T100, MMA, spouse T1, spouse T100.
            const Ligne lignes[] = {
                {&frmCalc_Corv::Valider_VIE_T1_Montant, &m_bErr_VIE_T1_Mt, &m_VIE_T1_curMtIndem, &m_VIE_T1_curPrime_Ann,
                 &m_VIE_T1_curPrime_Mens},
                {&frmCalc_Corv::Valider_VIE_T100_Montant, &m_bErr_VIE_T100_Mt, &m_VIE_T100_curMtIndem,
                 &m_VIE_T100_curPrime_Ann, &m_VIE_T100_curPrime_Mens},
                {&frmCalc_Corv::Valider_VIE_MMA_Montant, &m_bErr_VIE_MMA_Mt, &m_VIE_MMA_curMtIndem,
                 &m_VIE_MMA_curPrime_Ann, &m_VIE_MMA_curPrime_Mens},
                {&frmCalc_Corv::Valider_VIE_Conj_T1_Montant, &m_bErr_VIE_Conj_T1_Mt, &m_VIE_Conj_T1_curMtIndem,
                 &m_Vie_Conj_T1_curPrime_Ann, &m_Vie_Conj_T1_curPrime_Mens},
                {&frmCalc_Corv::Valider_VIE_Conj_T100_Montant, &m_bErr_VIE_Conj_T100_Mt, &m_VIE_Conj_T100_curMtIndem,
                 &m_Vie_Conj_T100_curPrime_Ann, &m_Vie_Conj_T100_curPrime_Mens}};
            if (Index < 0 || Index > 4)
                return;
            const Ligne &l = lignes[Index];
            QLineEdit *box = txt_Vie_Mt[Index];
            const QString texte = box->text();

            const bool valide = (this->*l.valider)(texte);
            *l.erreur = !valide;
            if (!valide) {
                // A refused amount counts as 0 in the premiums, while the text typed stays in the
                // box, under a red label, for the user to correct.
                zero({l.montant, l.primeA, l.primeM});
                Colors::setTextColor(lbl_Gar_Vie[Index], Colors::red());
            } else {
                // Kept so that leaving the box without changing the amount does not price the
                // insured's coverage again.
                const Currency ancien = *l.montant;
                *l.montant = AmountBox::Lire(texte);
                box->setText(devise(*l.montant));
                Colors::setTextColor(lbl_Gar_Vie[Index], Colors::black());
                QCoreApplication::processEvents();
                // Compares amounts, not texts, so the same figure typed in another format counts
                // as unchanged.
                const bool change = *l.montant != ancien;
                switch (Index) {
                // The option is checked again after the new amount is stored. With T1 at 60 000
                // and an option of 150 000, lowering T1 to 40 000 brings the maximum down to 120
                // 000, so the option is refused and zeroed.
                case 0:
                    if (change)
                        CALC_VIE_Proposant_T1();
                    // A new T1 amount moves the option's maximum.
                    txt_Vie_BAGA_LostFocus(0);
                    break;
                case 1:
                    if (change)
                        CALC_VIE_Proposant_T100();
                    txt_Vie_BAGA_LostFocus(1);
                    break;
                case 2:
                    if (change)
                        CALC_VIE_Proposant_MMA();
                    break;
                // Priced even when the amount is unchanged, unlike the insured's coverages above.
                case 3:
                    CALC_VIE_Conj_T1();
                    break;
                case 4:
                    CALC_VIE_Conj_T100();
                    break;
                }
            }

            if (Index == 0 || Index == 1) {
                // The first visit of T1's box offers the other coverages, whatever was typed.
                if (!m_b_VIE_Ctrl_Gar_Accessibles) {
                    // Set before the call below and tested just above, so the other coverages are
                    // offered once and not at each later exit from the box.
                    m_b_VIE_Ctrl_Gar_Accessibles = true;
                    Set_VIE_Init_Ctrl_Gar_Accessibles();
                }
                if (valide) {
                    // A valid term amount gives access to the other sections. Disability also
                    // needs a valid salary; health does not.
                    if (m_bSalaireValide) {
                        m_b_INVAL_Enabled = true;
                        tabGar->setTabEnabled(1, true);
                    }
                    Set_MAL_Enabled(true);
                }
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// Switches T1 on or off. Both ways start from zero, so ticking it again does not bring back the
// former amount and the user has to enter one.
void frmCalc_Corv::SetUp_Gar_VIE_T1(bool b_Checked)
{
    basculer(QStringLiteral("SetUp_Gar_VIE_T1"), m_b_Posting, [&] {
        zero({&m_VIE_T1_curMtIndem, &m_VIE_T1_curPrime_Ann, &m_VIE_T1_curPrime_Mens, &m_VIE_T1_BAGA_curMt,
              &m_VIE_T1_BAGA_curPrime_Ann, &m_VIE_T1_BAGA_curPrime_Mens});
        m_b_Gar_VIE_T1 = b_Checked;
        if (b_Checked) {
            // The option's box is opened along with the coverage, but only in the age band that
            // allows it.
            if (m_b_Gar_VIE_T1_BAGA_Disp)
                ouvrirVide(txt_Vie_BAGA[0]);
            ouvrirVide(txt_Vie_Mt[0]);
        } else {
            Colors::setTextColor(lbl_Gar_Vie[0], Colors::black());
            Colors::setTextColor(lbl_Vie_BAGA[0], Colors::black());
            fermer(txt_Vie_BAGA[0]);
            fermer(txt_Vie_Mt[0]);
            // Once the coverage is dropped, an amount refused earlier must no longer count as an
            // error.
            m_bErr_VIE_T1_Mt = m_bErr_VIE_T1_BAGA_Mt = false;
        }
    });
}

bool frmCalc_Corv::Valider_VIE_T1_Montant(const QString &MontantTexte)
{
    // The message builder is passed as a lambda. Its minimum is read from m_VIE_T1_curMtMin at the
    // time of the check, so that member must be set beforehand.
    return validerMontant(this, QStringLiteral("Valider_VIE_T1_Montant"), m_bErr_VIE_T1_Mt,
                          [&] { return messageTerme(QStringLiteral("T1"), MontantTexte, m_VIE_T1_curMtMin); });
}

// Term to 100 is no longer sold: its box is hidden and only ever switched off.
void frmCalc_Corv::SetUp_Gar_VIE_T100(bool b_Checked)
{
    // Same steps as for T1. The opening branch is not taken from chk_Vie_Click, which passes
    // false.
    basculer(QStringLiteral("SetUp_Gar_VIE_T100"), m_b_Posting, [&] {
        zero({&m_VIE_T100_curMtIndem, &m_VIE_T100_curPrime_Ann, &m_VIE_T100_curPrime_Mens, &m_VIE_T100_BAGA_curMt,
              &m_VIE_T100_BAGA_curPrime_Ann, &m_VIE_T100_BAGA_curPrime_Mens});
        m_b_Gar_VIE_T100 = b_Checked;
        if (b_Checked) {
            if (m_b_Gar_VIE_T100_BAGA_Disp)
                ouvrirVide(txt_Vie_BAGA[1]);
            ouvrirVide(txt_Vie_Mt[1]);
        } else {
            Colors::setTextColor(lbl_Gar_Vie[1], Colors::black());
            Colors::setTextColor(lbl_Vie_BAGA[1], Colors::black());
            fermer(txt_Vie_BAGA[1]);
            fermer(txt_Vie_Mt[1]);
            m_bErr_VIE_T100_Mt = m_bErr_VIE_T100_BAGA_Mt = false;
        }
    });
}

bool frmCalc_Corv::Valider_VIE_T100_Montant(const QString &MontantTexte)
{
    // Same rules as T1, with the minimum of T100 and its own name in the messages.
    return validerMontant(this, QStringLiteral("Valider_VIE_T100_Montant"), m_bErr_VIE_T100_Mt,
                          [&] { return messageTerme(QStringLiteral("T100"), MontantTexte, m_VIE_T100_curMtMin); });
}

// ---------------------------------------------------------------------------------------------
// T1 premiums and the insurability option

void frmCalc_Corv::CALC_VIE_Proposant_T1()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_Proposant_T1"),
        [&] {
            // Three cases: a coverage not chosen loses its amount, rate and option as well; a
            // valid amount is priced; a chosen coverage with a zero or refused amount loses only
            // its premiums.
            if (!m_b_Gar_VIE_T1) {
                zero({&m_VIE_T1_curMtIndem, &m_VIE_T1_curTaux, &m_VIE_T1_curPrime_Ann, &m_VIE_T1_curPrime_Mens,
                      &m_VIE_T1_BAGA_curMt, &m_VIE_T1_BAGA_curPrime_Ann, &m_VIE_T1_BAGA_curPrime_Mens});
            } else if (m_VIE_T1_curMtIndem != Currency() && !m_bErr_VIE_T1_Mt) {
                calcul.enCours(QStringLiteral(" Proposant VIE T1 - Calcul en cours"));
                // A lookup that fails hands no rate back: the option is then priced on none rather
                // than on the rate of an earlier age or amount.
                Currency taux;
                m_VIE_T1_curPrime_Ann =
                    mod_Corv::CALC_CORV_VIE_T1(m_VIE_T1_curMtIndem, m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur, taux);
                // Stored before CALC_VIE_BAGA_T1 is called, because the option is priced on this
                // rate. Reversing the two steps would price it on the rate of the previous
                // calculation.
                m_VIE_T1_curTaux = taux;
                m_VIE_T1_curPrime_Mens = Prime_Mensuelle(m_VIE_T1_curPrime_Ann);
                // The option follows each pricing of T1: its own amount may be unchanged while the
                // rate it depends on has moved.
                CALC_VIE_BAGA_T1();
            } else {
                zero({&m_VIE_T1_curPrime_Ann, &m_VIE_T1_curPrime_Mens});
            }
        },
        NoIcon);
}

void frmCalc_Corv::CALC_VIE_BAGA_T1()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_BAGA_T1"),
        [&] {
            // A zero amount means no option, and a refused one is not priced either. In both cases
            // the premiums go back to 0.
            if (m_VIE_T1_BAGA_curMt != Currency() && !m_bErr_VIE_T1_BAGA_Mt) {
                calcul.enCours(QStringLiteral(" Proposant VIE T1 BAGA - Calcul en cours"));
                // Uses the rate left by CALC_VIE_Proposant_T1 and looks up none itself, so T1 must
                // have been priced first.
                m_VIE_T1_BAGA_curPrime_Ann = mod_Corv::CALC_CORV_BAGA(m_VIE_T1_BAGA_curMt, m_VIE_T1_curTaux);
                m_VIE_T1_BAGA_curPrime_Mens = Prime_Mensuelle(m_VIE_T1_BAGA_curPrime_Ann);
            } else {
                zero({&m_VIE_T1_BAGA_curPrime_Ann, &m_VIE_T1_BAGA_curPrime_Mens});
            }
        },
        NoIcon);
}

bool frmCalc_Corv::Valider_VIE_BAGA_T1_Montant(const QString &MontantTexte)
{
    // Measured against the T1 amount held in the member, not the text in its box. That is why
    // txt_Vie_Mt_LostFocus stores the new amount before having the option checked again.
    return validerMontant(this, QStringLiteral("Valider_VIE_BAGA_T1_Montant"), m_bErr_VIE_T1_BAGA_Mt,
                          [&] { return messageBaga(QStringLiteral("T1"), MontantTexte, m_VIE_T1_curMtIndem); });
}

void frmCalc_Corv::txt_Vie_BAGA_GotFocus(int Index)
{
    if (Index >= 0 && Index < txt_Vie_BAGA.size())
        AmountBox::Editer(txt_Vie_BAGA[Index]);
}

// Called when the user leaves the option's box, and by txt_Vie_Mt_LostFocus whenever a valid term
// amount is left, since the permitted maximum depends on that amount.
void frmCalc_Corv::txt_Vie_BAGA_LostFocus(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Vie_BAGA_LostFocus"),
        [&] {
            if (Index != 0 && Index != 1)
                return;
            const bool t1 = Index == 0;
            QLineEdit *box = txt_Vie_BAGA[Index];
            // References, so the assignments below reach the form's members. The same code then
            // serves the options of T1 and T100.
            bool &erreur = t1 ? m_bErr_VIE_T1_BAGA_Mt : m_bErr_VIE_T100_BAGA_Mt;
            Currency &montant = t1 ? m_VIE_T1_BAGA_curMt : m_VIE_T100_BAGA_curMt;
            Currency &primeA = t1 ? m_VIE_T1_BAGA_curPrime_Ann : m_VIE_T100_BAGA_curPrime_Ann;
            Currency &primeM = t1 ? m_VIE_T1_BAGA_curPrime_Mens : m_VIE_T100_BAGA_curPrime_Mens;
            const QString texte = box->text();

            const bool valide = t1 ? Valider_VIE_BAGA_T1_Montant(texte) : Valider_VIE_BAGA_T100_Montant(texte);
            erreur = !valide;
            if (!valide) {
                // A refused option is dropped from the premiums but keeps its text, with the label
                // in red.
                zero({&montant, &primeA, &primeM});
                Colors::setTextColor(lbl_Vie_BAGA[Index], Colors::red());
            } else {
                const Currency ancien = montant;
                // A blank box passes validation and means no option. It is stored as 0 and the box
                // is left blank rather than filled with a formatted zero.
                if (!texte.trimmed().isEmpty()) {
                    montant = AmountBox::Lire(texte);
                    box->setText(devise(montant));
                } else {
                    montant = Currency();
                }
                Colors::setTextColor(lbl_Vie_BAGA[Index], Colors::black());
                QCoreApplication::processEvents();
                // Only a change in the option's own amount is handled here; a change of rate
                // reaches it through CALC_VIE_Proposant_T1.
                if (montant != ancien)
                    t1 ? CALC_VIE_BAGA_T1() : CALC_VIE_BAGA_T100();
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// T100 can no longer be chosen: its premiums and its option's stay at 0.
void frmCalc_Corv::CALC_VIE_Proposant_T100()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_Proposant_T100"),
        [&] {
            // Clears the amount and the rate along with the premiums, so nothing of T100 is left
            // to enter a total.
            zero({&m_VIE_T100_curMtIndem, &m_VIE_T100_curTaux, &m_VIE_T100_curPrime_Ann, &m_VIE_T100_curPrime_Mens,
                  &m_VIE_T100_BAGA_curMt, &m_VIE_T100_BAGA_curPrime_Ann, &m_VIE_T100_BAGA_curPrime_Mens});
        },
        NoIcon);
}

void frmCalc_Corv::CALC_VIE_BAGA_T100()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_BAGA_T100"),
        [&] {
            // Leaves the option's amount in place and resets only its two premiums, whereas
            // CALC_VIE_Proposant_T100 clears all three.
            zero({&m_VIE_T100_BAGA_curPrime_Ann, &m_VIE_T100_BAGA_curPrime_Mens});
        },
        NoIcon);
}

bool frmCalc_Corv::Valider_VIE_BAGA_T100_Montant(const QString &MontantTexte)
{
    // The limit follows the T100 amount. While that is 0, the maximum is 0 too and an option above
    // it is refused.
    return validerMontant(this, QStringLiteral("Valider_VIE_BAGA_T100_Montant"), m_bErr_VIE_T100_BAGA_Mt,
                          [&] { return messageBaga(QStringLiteral("T100"), MontantTexte, m_VIE_T100_curMtIndem); });
}

// ---------------------------------------------------------------------------------------------
// Accidental death and dismemberment

void frmCalc_Corv::SetUp_Gar_VIE_MMA(bool b_Checked)
{
    // The amount is zeroed whether the box is ticked or unticked, so ticking it opens an empty
    // box. Unticking also removes the error and the red label left by a refused amount.
    basculer(QStringLiteral("SetUp_Gar_VIE_MMA"), m_b_Posting, [&] {
        zero({&m_VIE_MMA_curMtIndem, &m_VIE_MMA_curPrime_Ann, &m_VIE_MMA_curPrime_Mens});
        m_b_Gar_VIE_MMA = b_Checked;
        if (b_Checked) {
            ouvrirVide(txt_Vie_Mt[2]);
        } else {
            Colors::setTextColor(lbl_Gar_Vie[2], Colors::black());
            fermer(txt_Vie_Mt[2]);
            m_bErr_VIE_MMA_Mt = false;
        }
    });
}

bool frmCalc_Corv::Valider_VIE_MMA_Montant(const QString &MontantTexte)
{
    return validerMontant(this, QStringLiteral("Valider_VIE_MMA_Montant"), m_bErr_VIE_MMA_Mt, [&] {
        if (MontantTexte.trimmed().isEmpty())
            return QStringLiteral(" VIE MMA - le montant est à blanc ");
        const Currency montant = AmountBox::Lire(MontantTexte);
        // Zero gets a message of its own; left to the limits below, it would be reported as under
        // the minimum of 30 000.
        if (montant == Currency())
            return QStringLiteral("  VIE MMA - le montant est a zéro ");
        // The limits and their three messages go together to the shared check. For the insured, 20
        // 000 is too low, 35 000 is not a multiple of 10 000 and 40 000 passes.
        return horsLimites(montant, {MmaMin, VieMax, Multiple,
                                     QStringLiteral("  VIE MMA - le montant est inférieur au minimum ( "),
                                     QStringLiteral("  VIE MMA - le montant dépasse le maximum ( "),
                                     QStringLiteral("VIE MMA - le montant doit être un multiple de 10 000 $")});
    });
}

void frmCalc_Corv::CALC_VIE_Proposant_MMA()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_VIE_Proposant_MMA"),
        [&] {
            if (!m_b_Gar_VIE_MMA) {
                // Dropping the coverage clears the amount too, while the last branch, for a zero
                // or refused amount, clears only the premiums.
                zero({&m_VIE_MMA_curMtIndem, &m_VIE_MMA_curPrime_Ann, &m_VIE_MMA_curPrime_Mens});
            } else if (m_VIE_MMA_curMtIndem != Currency() && !m_bErr_VIE_MMA_Mt) {
                calcul.enCours(QStringLiteral(" Proposant VIE MMA - Calcul en cours"));
                // Priced on age and sex alone; unlike T1, the smoker code plays no part.
                m_VIE_MMA_curPrime_Ann = mod_Corv::CALC_CORV_VIE_MMA(m_VIE_MMA_curMtIndem, m_AEC.iAge, m_AEC.Sexe);
                m_VIE_MMA_curPrime_Mens = Prime_Mensuelle(m_VIE_MMA_curPrime_Ann);
            } else {
                zero({&m_VIE_MMA_curPrime_Ann, &m_VIE_MMA_curPrime_Mens});
            }
        },
        NoIcon);
}

void frmCalc_Corv::txt_Vie_Conj_MMA_GotFocus()
{
    AmountBox::Editer(txt_Vie_Conj_MMA);
}

// Has its own handler, apart from the table in txt_Vie_Mt_LostFocus, because this box may be left
// blank and has no tick box of its own: the amount alone says whether the spouse takes MMA.
void frmCalc_Corv::txt_Vie_Conj_MMA_LostFocus()
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Vie_Conj_MMA_LostFocus"),
        [&] {
            const QString texte = txt_Vie_Conj_MMA->text();
            const bool valide = Valider_VIE_Conj_MMA_Montant(texte);
            m_bErr_VIE_Conj_MMA_Mt = !valide;
            if (!valide) {
                zero({&m_VIE_Conj_curMtMMA, &m_Vie_Conj_MMA_curPrime_Ann, &m_Vie_Conj_MMA_curPrime_Mens});
                Colors::setTextColor(lbl_Vie_Conj_MMA, Colors::red());
            } else {
                // Only a blank text skips the formatting. A typed 0 is valid too, but is shown
                // again as a formatted amount.
                if (!texte.trimmed().isEmpty()) {
                    m_VIE_Conj_curMtMMA = AmountBox::Lire(texte);
                    txt_Vie_Conj_MMA->setText(devise(m_VIE_Conj_curMtMMA));
                } else {
                    m_VIE_Conj_curMtMMA = Currency();
                }
                Colors::setTextColor(lbl_Vie_Conj_MMA, Colors::black());
                QCoreApplication::processEvents();
                // Priced again even when unchanged: the spouse's entry may have become valid since.
                CALC_Vie_Conj_MMA();
            }
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

bool frmCalc_Corv::Valider_VIE_Conj_MMA_Montant(const QString &MontantTexte)
{
    return validerMontant(this, QStringLiteral("Valider_VIE_Conj_MMA_Montant"), m_bErr_VIE_Conj_MMA_Mt, [&] {
        // Blank or 0: the spouse takes no MMA.
        const Currency montant = MontantTexte.trimmed().isEmpty() ? Currency() : AmountBox::Lire(MontantTexte);
        // Stops before the limits, which would otherwise refuse 0 as being under the spouse's
        // minimum of 10 000.
        if (montant == Currency())
            return QString();
        return horsLimites(montant,
                           {ConjMmaMin, VieMax, Multiple,
                            QStringLiteral("  VIE Conjoint MMA - le montant est inférieur au minimum ( "),
                            QStringLiteral("  VIE Conjoint MMA - le montant dépasse le maximum ( "),
                            QStringLiteral("VIE Conjoint MMA - le montant doit être un multiple de 10 000 $")});
    });
}

void frmCalc_Corv::CALC_Vie_Conj_MMA()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_Vie_Conj_MMA"),
        [&] {
            // The spouse's MMA is tied to the spouse's T1: once T1 is dropped, the MMA amount is
            // erased and not merely left unpriced.
            if (!m_b_Gar_Vie_Conj_T1) {
                // The amount goes as well as the premiums, so choosing the spouse's T1 again does
                // not bring back the former MMA.
                zero({&m_VIE_Conj_curMtMMA, &m_Vie_Conj_MMA_curPrime_Ann, &m_Vie_Conj_MMA_curPrime_Mens});
            } else if (m_VIE_Conj_curMtMMA != Currency() && !m_bErr_Conjoint && !m_bErr_VIE_Conj_MMA_Mt) {
                calcul.enCours(QStringLiteral(" VIE Conjoint MMA - Calcul en cours"));
                // Uses the spouse's own age and sex, which is why pricing also waits for
                // m_bErr_Conjoint to be clear.
                m_Vie_Conj_MMA_curPrime_Ann =
                    mod_Corv::CALC_CORV_VIE_MMA(m_VIE_Conj_curMtMMA, m_Conj_iAgeDernierAniv, m_Conj_Sexe);
                m_Vie_Conj_MMA_curPrime_Mens = Prime_Mensuelle(m_Vie_Conj_MMA_curPrime_Ann);
            } else {
                // Keeps the amount, so the premium can be computed later without typing it again,
                // once the spouse's entry is valid.
                zero({&m_Vie_Conj_MMA_curPrime_Ann, &m_Vie_Conj_MMA_curPrime_Mens});
            }
        },
        NoIcon);
}
