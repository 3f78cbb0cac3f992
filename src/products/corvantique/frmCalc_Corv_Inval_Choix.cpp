// The disability coverages chosen on the Corvantique form: the amounts entered and checked, the
// tier and overhead boxes, and the riders of each tier.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "Colors.h"
#include "MessageBox.h"
#include "WidgetHelpers.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

using namespace Saisie_Corv;

namespace {

// Turns the ticks and typed amounts of the nine disability boxes into form fields and has them
// priced. chk_Inval_Click hands a tick or untick to a SetUp method, which resets the coverage,
// opens or closes its inputs and calls its calculation. txt_Inval_Mt_LostFocus checks a typed
// amount against the other amounts held and reprices it if it changed. Both tiers share the
// helpers below, which work through the PalierInval of their tier. One index ties box, input and
// label together: 0 to 3 for tier 1 and its riders, 4 to 7 for tier 2, 8 for the overhead.
const QString CrLf = QStringLiteral("\r\n");

// Serves twice: as the lower limit of a typed tier amount and as the test on the default amount
// proposed when a tier is ticked.
const Currency PalierMin = Currency::fromUnits(300);
const Currency FgeMin = Currency::fromUnits(100);
const qint16 Multiple = 100;

// The tier-2 option amount is kept as text; an unreadable text counts as no amount.
Currency montantTexte(const QString &texte)
{
    Currency montant;
    return Currency::tryParse(texte, montant) ? montant : Currency();
}

// The boxes' fermer stays in reach beside the lists' one.
using Saisie_Corv::fermer;

// Blanks a list without removing its rows, so that premiereLigne can put it back on its first row
// when the coverage is ticked again.
void fermer(QComboBox *liste)
{
    // In this order: a list losing its placeholder while on no row moves to its first row.
    liste->setPlaceholderText(QString());
    // Index -1 means no current row in Qt: a coverage that is off shows no choice.
    liste->setCurrentIndex(-1);
    griser(liste);
}

// The list's first row shown; its code column is handed back.
QVariant premiereLigne(QComboBox *liste)
{
    // A list without rows gives an invalid QVariant, which the callers turn into 0 or an empty
    // text; the calculations take either as nothing chosen and leave the premium at 0.
    liste->setCurrentIndex(0);
    return liste->itemData(0);
}

QString avertissementDefaut(int palier, Currency maxRevenu)
{
    // arg applies to this first literal alone, before the amounts are appended, so the tier number
    // cannot land in a later part of the text.
    return QStringLiteral("  INVAL Palier %1  - le montant par défaut est inférieur au minimum ( ").arg(palier)
           + devise(PalierMin) + QStringLiteral(" )") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 ) ne peut dépasser : ") + devise(maxRevenu)
           + QStringLiteral(" ") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ") + devise(Plafond)
           + QStringLiteral(" )");
}

// The two tiers as the salary maximum names them.
QString sommeDesPaliers(int no)
{
    return no == 1 ? QStringLiteral("Palier 1 + Palier 2") : QStringLiteral("Mt 1 + Mt 2");
}

// The start of a tier option's amount messages.
QString option(int no)
{
    return no == 1 ? QStringLiteral("INVAL 1 - Droit d'achat assurance additionelle  - le montant")
                   : QStringLiteral("INVAL 2 - Droit d'achat assurance additionelle - le montant");
}

// The first broken rule of a tier's amount, "" when it passes.
QString messagePalier(const frmCalc_Corv *f, const PalierInval &p, const QString &MontantTexte)
{
    // A blank box gets its own message here, before AmountBox::Lire is asked to read a number from
    // it.
    if (MontantTexte.trimmed().isEmpty())
        return QStringLiteral(" INVAL Palier %1 - le montant est à blanc ").arg(p.no);
    // Two ceilings apply. The salary maximum covers the two tiers, while Plafond also takes in the
    // overhead. With a salary maximum of 4000 and 1500 in the other tier, selonSalaire is 2500
    // whatever the overhead is.
    const Currency montant = AmountBox::Lire(MontantTexte);
    const Currency selonSalaire = f->m_cur_Inval_Max_Revenu - p.autre;
    const Currency selonPlafond = Plafond - (p.autre + f->m_Inval_FGE_curMtIndem);
    // The minimum is tested first. If 200 is left under a ceiling, no amount passes: 250 stops
    // here and 300 stops at the ceiling.
    if (montant < PalierMin)
        return QStringLiteral("  INVAL Palier %1  - le montant est inférieur au minimum ( ").arg(p.no)
               + devise(PalierMin) + QStringLiteral(" )");
    // An amount equal to the ceiling passes. If the other tier already exceeds the salary maximum,
    // selonSalaire is negative and any amount that met the minimum is refused here.
    if (montant > selonSalaire)
        return QStringLiteral("  INVAL Palier %1 - le montant dépasse le maximum basé sur le salaire ( ").arg(p.no)
               + devise(selonSalaire) + QStringLiteral(" )") + CrLf + CrLf + QStringLiteral(" La somme de ( ")
               + sommeDesPaliers(p.no) + QStringLiteral(" ) ne peut dépasser : ") + devise(f->m_cur_Inval_Max_Revenu)
               + QStringLiteral(" ");
    if (montant > selonPlafond)
        return QStringLiteral("  INVAL Palier %1 - le montant dépasse le maximum du palier ( ").arg(p.no)
               + devise(selonPlafond) + QStringLiteral(" )") + CrLf + CrLf
               + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ") + devise(Plafond)
               + QStringLiteral(" )");
    // Tested last, on an amount known to be within its limits: 1300 passes, 1250 is refused.
    if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
        return QStringLiteral("INVAL Palier %1 - le montant doit être un multiple de 100 $").arg(p.no);
    return QString();
}

// The first broken rule of a tier's option amount, "" when it passes.
QString messageOption(const PalierInval &p, const QString &MontantTexte)
{
    // As for the tiers, a blank is told apart from an amount that is too small.
    if (MontantTexte.trimmed().isEmpty())
        return QStringLiteral(" ") + option(p.no) + QStringLiteral(" est à blanc ");
    // The option's limits are fixed: unlike a tier's, they depend neither on the salary nor on the
    // amounts of the other coverages. The three messages follow the order of the three limits:
    // minimum, maximum, multiple.
    return horsLimites(
        AmountBox::Lire(MontantTexte),
        {OptionMin, OptionMax, Multiple,
         QStringLiteral("  ") + option(p.no) + QStringLiteral(" est inférieur au minimum ( "),
         QStringLiteral("  ") + option(p.no) + QStringLiteral(" dépasse le maximum ( "),
         QStringLiteral("INVAL %1 - Droit d'achat assurance additionelle - le montant doit être un multiple de 100 $")
             .arg(p.no)});
}

// Ticking proposes a complete tier, with a default amount and the first row of each list, so that
// it can be priced at once. Unticking brings it back to nothing. The members of p refer to the
// form's own fields, so writing to them changes the form even though p is const.
void installerPalier(frmCalc_Corv *f, const PalierInval &p, const QString &procedure, bool on)
{
    mettreEnPlace(f, procedure, [&] {
        // Done for both directions: a tier ticked again starts afresh, and an unticked one keeps
        // no old amount or premium.
        p.duree = p.carence = p.occPropre = 0;
        zero({&p.indemnite, &p.taux, &p.primeA, &p.primeM});
        if (on) {
            p.choisi = true;
            f->CALC_MAX_Inval_Mt_1_2_FGE();
            // The overhead does not lower this default: the amount check reports the excess.
            p.indemnite = p.maxDefaut;
            // The box shows the formatted default, while the pricing works from p.indemnite.
            f->txt_Inval_Mt[p.i]->setText(devise(p.indemnite));
            ouvrir(f->txt_Inval_Mt[p.i]);
            // The default stays, refused, until the user types an amount that passes.
            if (p.indemnite < PalierMin) {
                MessageBox::show(f, QString(), avertissementDefaut(p.no, f->m_cur_Inval_Max_Revenu),
                                 MessageBox::Warning);
                // With this flag up the tier's calculation gives a premium of 0, although the
                // amount is not 0. A default of 200 thus stays visible but is not charged.
                p.erreur = true;
                Colors::setTextColor(f->lbl_Gar_Inval[p.i], Colors::red());
            }
            // The codes come from the rows' data, not from the displayed text. All three must be
            // other than 0 for the tier to be priced.
            p.duree = qint16(premiereLigne(f->cbo_Inval_Duree[p.i]).toInt());
            p.carence = qint16(premiereLigne(f->cbo_Inval_Carence[p.i]).toInt());
            p.occPropre = qint16(premiereLigne(f->cbo_Inval_OccProp[p.i]).toInt());
            ouvrir(f->cbo_Inval_Duree[p.i]);
            ouvrir(f->cbo_Inval_Carence[p.i]);
            // Five years of own occupation are sold to the professional classes only.
            ouvrir(f->cbo_Inval_OccProp[p.i],
                   f->m_sCdClasse == QLatin1String("4A") || f->m_sCdClasse == QLatin1String("3A"));
        } else {
            p.choisi = false;
            fermer(f->txt_Inval_Mt[p.i]);
            // Pending events run before the error flags are cleared below, so a flag or a red
            // label that they set does not outlast the closing.
            QCoreApplication::processEvents();
            fermer(f->cbo_Inval_Duree[p.i]);
            fermer(f->cbo_Inval_Carence[p.i]);
            fermer(f->cbo_Inval_OccProp[p.i]);
            Colors::setTextColor(f->lbl_Gar_Inval[p.i], Colors::black());
            // The index list's error goes with the tier too, as that rider depends on the tier's
            // duration.
            p.erreur = p.errDuree = p.errCarence = false;
            p.errOccPropre = p.errIndex = false;
        }
        (f->*p.calcul)();
    });
}

// This rider has no input of its own: the tick and the tier's annual premium are all its price
// needs, so there is nothing to open or close.
void installerPartiel(frmCalc_Corv *f, const PalierInval &p, const QString &procedure, bool on)
{
    mettreEnPlace(f, procedure, [&] {
        zero({&p.partielA, &p.partielM});
        p.partielChoisi = on;
        (f->*p.calculPartiel)();
    });
}

void installerIndex(frmCalc_Corv *f, const PalierInval &p, const QString &procedure, bool on)
{
    mettreEnPlace(f, procedure, [&] {
        // The offset leads from the tier's first index to its index rider: 0 + 2 for tier 1, 4 + 2
        // for tier 2.
        QComboBox *liste = f->cbo_Inval_Index[p.i + 2];
        zero({&p.indexA, &p.indexM});
        p.cdIndex.clear();
        p.indexChoisi = on;
        if (on) {
            // The first code is taken straight away, so the calculation below already has one
            // before the user opens the list.
            p.cdIndex = premiereLigne(liste).toString();
            ouvrir(liste);
        } else {
            fermer(liste);
            p.errIndex = false;
        }
        (f->*p.calculIndex)();
    });
}

void installerOption(frmCalc_Corv *f, const PalierInval &p, const QString &procedure, bool on)
{
    mettreEnPlace(f, procedure, [&] {
        // The option's box comes three places after the tier's: 3 for tier 1, 7 for tier 2. The
        // label in the unticked branch uses the same offset.
        QLineEdit *box = f->txt_Inval_Mt[p.i + 3];
        zero({&p.bagaA, &p.bagaM});
        // Tier 1 keeps its option amount as a sum, tier 2 as the text its box accepted.
        if (p.no == 1)
            f->m_Inval_1_BAGA_curMt = Currency();
        else
            f->m_Inval_2_BAGA_curMt = QStringLiteral("0");
        // On a tick, the calculation below meets an amount of 0 and leaves the premiums at 0; the
        // price comes once an amount has been accepted.
        p.bagaChoisi = on;
        // The amount stays 0 until the user enters one.
        box->clear();
        if (on) {
            ouvrir(box);
        } else {
            // The box was emptied above for both directions, so greying it is all that is left.
            griser(box);
            p.bagaErreur = false;
            Colors::setTextColor(f->lbl_Gar_Inval[p.i + 3], Colors::black());
        }
        (f->*p.calculBaga)();
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The amount boxes

void frmCalc_Corv::txt_Inval_Mt_GotFocus(int Index)
{
    // An index can have no amount box behind it. Among the nine coverages, the LostFocus handler
    // below takes an amount for 0, 3, 4, 7 and 8.
    if (Index >= 0 && Index < txt_Inval_Mt.size() && txt_Inval_Mt[Index])
        AmountBox::Editer(txt_Inval_Mt[Index]);
}

// Picks the validator, the fields and the calculation that belong to the box, then follows one
// path for all of them. A refused amount is held as 0, so the other coverages' limits are worked
// out without it until it is corrected.
void frmCalc_Corv::txt_Inval_Mt_LostFocus(int Index)
{
    modUtil::Trap(
        Module, QStringLiteral("txt_Inval_Mt_LostFocus"),
        [&] {
            // One row of pointers for each amount box. A new amount box needs a case that fills
            // all of these; montant may be null for the tier-2 option alone, since both branches
            // below then write to m_Inval_2_BAGA_curMt.
            struct Ligne {
                bool (frmCalc_Corv::*valider)(const QString &);
                bool *erreur;
                Currency *montant;  // none for the tier-2 option, held as text
                Currency *primeA, *primeM;
                void (frmCalc_Corv::*calcul)();
            };
            Ligne l{};
            switch (Index) {
            case 0:
                l = {&frmCalc_Corv::Valider_INVAL_Palier_1_Montant,
                     &m_bErr_Inval_1_Mt,
                     &m_Inval_1_curMtIndem,
                     &m_Inval_1_curPrime_Ann,
                     &m_Inval_1_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_Palier_1};
                break;
            case 3:
                l = {&frmCalc_Corv::Valider_INVAL_1_BAGA_Montant,
                     &m_bErr_Inval_1_BAGA_Mt,
                     &m_Inval_1_BAGA_curMt,
                     &m_Inval_1_BAGA_curPrime_Ann,
                     &m_Inval_1_BAGA_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_1_BAGA};
                break;
            case 4:
                l = {&frmCalc_Corv::Valider_INVAL_Palier_2_Montant,
                     &m_bErr_Inval_2_Mt,
                     &m_Inval_2_curMtIndem,
                     &m_Inval_2_curPrime_Ann,
                     &m_Inval_2_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_Palier_2};
                break;
            case 7:
                l = {&frmCalc_Corv::Valider_INVAL_2_BAGA_Montant,
                     &m_bErr_Inval_2_BAGA_Mt,
                     nullptr,
                     &m_Inval_2_BAGA_curPrime_Ann,
                     &m_Inval_2_BAGA_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_2_BAGA};
                break;
            case 8:
                l = {&frmCalc_Corv::Valider_INVAL_FGE_Montant,
                     &m_bErr_Inval_FGE_Mt,
                     &m_Inval_FGE_curMtIndem,
                     &m_Inval_FGE_curPrime_Ann,
                     &m_Inval_FGE_curPrime_Mens,
                     &frmCalc_Corv::CALC_INVAL_FGE};
                break;
            // Leaves the whole handler: an index without an amount skips the refreshes at the end
            // as well.
            default:
                return;
            }
            QLineEdit *box = txt_Inval_Mt[Index];
            const QString texte = box->text();

            // The validator gets the text as typed. The flag is then set from its answer, so an
            // amount that passes also clears an earlier error.
            const bool valide = (this->*l.valider)(texte);
            *l.erreur = !valide;
            if (!valide) {
                // The typed text stays for the user to correct; a tier's riders keep their premiums.
                if (l.montant)
                    *l.montant = Currency();
                else
                    m_Inval_2_BAGA_curMt = QStringLiteral("0");
                // The calculation is not called on a refusal, so the premiums have to be cleared
                // by hand here.
                zero({l.primeA, l.primeM});
                Colors::setTextColor(lbl_Gar_Inval[Index], Colors::red());
            } else {
                // Read before the field is overwritten, for the comparison below.
                const Currency ancien = l.montant ? *l.montant : montantTexte(m_Inval_2_BAGA_curMt);
                const Currency montant = AmountBox::Lire(texte);
                if (l.montant)
                    *l.montant = montant;
                else
                    m_Inval_2_BAGA_curMt = montant.toString();
                // The box is rewritten from the amount that was read, so what it shows and what is
                // held agree.
                box->setText(devise(montant));
                Colors::setTextColor(lbl_Gar_Inval[Index], Colors::black());
                // Lets the box and its label be repainted before the pricing starts.
                QCoreApplication::processEvents();
                // Leaving a box untouched costs no new pricing. After a refusal the amount held is
                // 0, so a correction to 1500 differs from it and is priced. A default refused for
                // being under 300 also differs from any amount that passes.
                if (montant != ancien)
                    (this->*l.calcul)();
            }
            // Run after a refusal and after a success alike, once the flag, the amount and the
            // premiums have their new values.
            Set_Save_Print_Selon_Err();
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        WithIcon);
}

// The text is judged against the amounts held for tier 2 and the overhead, not against what their
// boxes show. A refused tier 2 therefore counts as 0 here.
bool frmCalc_Corv::Valider_INVAL_Palier_1_Montant(const QString &MontantTexte)
{
    const PalierInval p = palierInval(this, 1);
    return validerMontant(this, QStringLiteral("Valider_INVAL_Palier_1_Montant"), p.erreur,
                          [&] { return messagePalier(this, p, MontantTexte); });
}

// Mirrors tier 1. Each tier's check subtracts the other's amount, so the sum is guarded whichever
// of the two is changed last.
bool frmCalc_Corv::Valider_INVAL_Palier_2_Montant(const QString &MontantTexte)
{
    const PalierInval p = palierInval(this, 2);
    return validerMontant(this, QStringLiteral("Valider_INVAL_Palier_2_Montant"), p.erreur,
                          [&] { return messagePalier(this, p, MontantTexte); });
}

// The overhead is not tied to the salary: its ceiling is what the two tiers leave of Plafond.
bool frmCalc_Corv::Valider_INVAL_FGE_Montant(const QString &MontantTexte)
{
    return validerMontant(this, QStringLiteral("Valider_INVAL_FGE_Montant"), m_bErr_Inval_FGE_Mt, [&] {
        QString message;
        if (MontantTexte.trimmed().isEmpty()) {
            message = QStringLiteral(" INVAL FGE - le montant est à blanc ");
        } else {
            const Currency montant = AmountBox::Lire(MontantTexte);
            // If the tiers leave 50, no overhead amount passes: 50 is under the minimum of 100,
            // and 100 is over the maximum.
            const Currency maximum = Plafond - (m_Inval_1_curMtIndem + m_Inval_2_curMtIndem);
            if (montant < FgeMin)
                message = QStringLiteral("  INVAL FGE  - le montant est inférieur au minimum ( ") + devise(FgeMin)
                          + QStringLiteral(" )");
            else if (montant > maximum)
                message = QStringLiteral("  INVAL FGE - le montant dépasse le maximum absolu ( ") + devise(maximum)
                          + QStringLiteral(" )") + CrLf + CrLf
                          + QStringLiteral(" La somme de ( Mt 1 + Mt 2 + Mt FGE ) ne peut dépasser : ")
                          + devise(Plafond) + QStringLiteral(" ");
            else if (!modUtil::Verifier_Modulo_x(entier(montant), Multiple))
                message = QStringLiteral("INVAL FGE - le montant doit être un multiple de 100 $");
        }
        // Still empty when no rule was broken, which stands for an accepted amount as in
        // messagePalier.
        return message;
    });
}

// The tier is needed for its number in the messages and for the option's own error flag; its
// benefit plays no part in this check.
bool frmCalc_Corv::Valider_INVAL_1_BAGA_Montant(const QString &MontantTexte)
{
    const PalierInval p = palierInval(this, 1);
    return validerMontant(this, QStringLiteral("Valider_INVAL_1_BAGA_Montant"), p.bagaErreur,
                          [&] { return messageOption(p, MontantTexte); });
}

bool frmCalc_Corv::Valider_INVAL_2_BAGA_Montant(const QString &MontantTexte)
{
    const PalierInval p = palierInval(this, 2);
    return validerMontant(this, QStringLiteral("Valider_INVAL_2_BAGA_Montant"), p.bagaErreur,
                          [&] { return messageOption(p, MontantTexte); });
}

// ---------------------------------------------------------------------------------------------
// The tier and overhead boxes

void frmCalc_Corv::chk_Inval_Click(int Index)
{
    // Set by refuser, further down, around its own setChecked. It is tested before anything else,
    // so the click that puts a box back is used up here and changes no coverage.
    if (m_bSauterClic) {
        m_bSauterClic = false;
        return;
    }
    // Boxes changed by the program while the form is being filled in also arrive here; their
    // fields are handled by the code that moved them.
    if (m_b_Posting)
        return;
    modUtil::Trap(
        Module, QStringLiteral("chk_Inval_Click"),
        [&] {
            if (Index < 0 || Index > 8)
                return;
            // The box has already changed when the click arrives, so this is the new state, and
            // !coche is the one to go back to.
            const bool coche = chk_Inval[Index]->isChecked();
            // The box goes back as it was; the click that this fires, at once, is let pass. A box
            // already back (set while the warning was up) fires none: nothing is then left to
            // swallow the user's next click.
            auto refuser = [&](const QString &message) {
                MessageBox::show(this, QString(), message, MessageBox::Warning);
                m_bSauterClic = true;
                chk_Inval[Index]->setChecked(!coche);
                m_bSauterClic = false;
            };
            // The common end of an untick. The tiers and the overhead pass their calculation; the
            // riders pass nullptr, as their SetUp method has already run theirs.
            auto retire = [&](void (frmCalc_Corv::*calcul)()) {
                Set_StatusBar(QString(), 1);
                Set_Save_Print_Selon_Err();
                if (calcul)
                    (this->*calcul)();
                Afficher_FormaterCalculs();
                Evaluer_DataChanged();
            };
            auto saisir = [](QWidget *input) { input->setFocus(Qt::OtherFocusReason); };

            // A tier is refused only when ticked: a tier already chosen, its amount refused, could
            // otherwise be neither unticked nor given an amount that passes.
            switch (Index) {
            case 0:
                // An overhead equal to Plafond leaves nothing for a tier. Its own check and its
                // default both keep it from going higher than the ceiling, so equality is enough.
                if (coche && m_Inval_FGE_curMtIndem == Plafond) {
                    refuser(QStringLiteral(" Le montant FGE égale le maximum disponible ( ") + Plafond.toString()
                            + QStringLiteral(" )"));
                    break;
                }
                SetUp_Gar_INVAL_1_Palier_1(coche);
                if (coche) {
                    // The flag lets the riders be made available once per ticking of the tier;
                    // unticking lowers it again.
                    if (!m_b_INVAL_1_Ctrl_Gar_Accessibles) {
                        m_b_INVAL_1_Ctrl_Gar_Accessibles = true;
                        Set_GAR_INVAL_Disponibles();
                    }
                    // With the focus in the box, the proposed amount goes through the full check
                    // as soon as the user leaves it.
                    saisir(txt_Inval_Mt[0]);
                } else {
                    // Tier 2 stands on tier 1, so both flags go down and the call below takes tier
                    // 2 and all the riders with it.
                    m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
                    Eteindre_Inval_Gar_Palier_1();
                    retire(&frmCalc_Corv::CALC_INVAL_Palier_1);
                }
                break;
            case 4:
                // At or above the salary maximum, tier 1 leaves nothing for tier 2: 3000 out of
                // 3000 is refused, 2600 out of 3000 goes on with 400 left.
                if (coche && m_Inval_1_curMtIndem >= m_cur_Inval_Max_Revenu) {
                    refuser(QStringLiteral(" Le Montant du palier 1 égale le maximum disponible ( ")
                            + m_cur_Inval_Max_Revenu.toString() + QStringLiteral(" )"));
                    break;
                }
                SetUp_Gar_INVAL_2_Palier_2(coche);
                if (coche) {
                    if (!m_b_INVAL_2_Ctrl_Gar_Accessibles) {
                        m_b_INVAL_2_Ctrl_Gar_Accessibles = true;
                        Set_GAR_INVAL_Disponibles();
                    }
                    saisir(txt_Inval_Mt[4]);
                } else {
                    m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
                    Eteindre_Inval_Gar_Palier_2();
                    retire(&frmCalc_Corv::CALC_INVAL_Palier_2);
                }
                break;
            case 1:
                // No focus to move on a tick, as the rider has nothing to enter; its price has
                // been settled by the SetUp call.
                SetUp_Gar_INVAL_1_Inv_Part(coche);
                if (!coche)
                    retire(nullptr);
                break;
            case 5:
                SetUp_Gar_INVAL_2_Inv_Part(coche);
                if (!coche)
                    retire(nullptr);
                break;
            case 2:
            case 6:
                Index == 2 ? SetUp_Gar_INVAL_1_Index(coche) : SetUp_Gar_INVAL_2_Index(coche);
                if (coche) {
                    // The first code is already chosen at this point; the list is brought forward
                    // so that the user can pick another.
                    saisir(cbo_Inval_Index[Index]);
                    WidgetHelpers::clickThroughDropDown(cbo_Inval_Index[Index]);
                } else {
                    retire(nullptr);
                }
                break;
            case 3:
            case 7:
                Index == 3 ? SetUp_Gar_INVAL_1_BAGA(coche) : SetUp_Gar_INVAL_2_BAGA(coche);
                if (coche)
                    saisir(txt_Inval_Mt[Index]);
                else
                    retire(nullptr);
                break;
            case 8:
                SetUp_Gar_INVAL_FGE(coche);
                if (coche)
                    saisir(txt_Inval_Mt[8]);
                else
                    retire(&frmCalc_Corv::CALC_INVAL_FGE);
                break;
            }
            // Needed for the ticks and the refused clicks, which have not gone through retire. A
            // tier whose default was refused has just raised its error flag.
            Set_Save_Print_Selon_Err();
        },
        WithIcon);
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_Palier_1(bool on)
{
    installerPalier(this, palierInval(this, 1), QStringLiteral("SetUp_Gar_INVAL_1_Palier_1"), on);
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Palier_2(bool on)
{
    installerPalier(this, palierInval(this, 2), QStringLiteral("SetUp_Gar_INVAL_2_Palier_2"), on);
}

// The overhead has no tier and no lists, so it does without the shared helpers; the order is the
// same: reset, open or close, calculate.
void frmCalc_Corv::SetUp_Gar_INVAL_FGE(bool on)
{
    modUtil::Trap(
        Module, QStringLiteral("SetUp_Gar_INVAL_FGE"),
        [&] {
            zero({&m_Inval_FGE_curMtIndem, &m_Inval_FGE_curPrime_Ann, &m_Inval_FGE_curPrime_Mens});
            const Posting posting(m_b_Posting);
            if (on) {
                m_b_Gar_INVAL_FGE = true;
                // Its minimum and multiple wait for the box to be left.
                m_curMtMax_Inval_FGE = Plafond - (m_Inval_1_curMtIndem + m_Inval_2_curMtIndem);
                // The default is all that the tiers leave under Plafond. If they leave nothing it
                // is 0, and the calculation gives premiums of 0.
                m_Inval_FGE_curMtIndem = m_curMtMax_Inval_FGE;
                txt_Inval_Mt[8]->setText(devise(m_Inval_FGE_curMtIndem));
                ouvrir(txt_Inval_Mt[8]);
            } else {
                m_b_Gar_INVAL_FGE = false;
                fermer(txt_Inval_Mt[8]);
                // As for a tier, pending events run before the error flag and the colour are put
                // back.
                QCoreApplication::processEvents();
                m_bErr_Inval_FGE_Mt = false;
                Colors::setTextColor(lbl_Gar_Inval[8], Colors::black());
            }
            CALC_INVAL_FGE();
            Afficher_FormaterCalculs();
        },
        WithIcon);
}

// Brings tier 1, its riders and all of tier 2 back to nothing, fields first and boxes after. Box 0
// is unticked but not disabled, so the user can start again.
void frmCalc_Corv::Eteindre_Inval_Gar_Palier_1()
{
    modUtil::Trap(
        Module, QStringLiteral("Eteindre_Inval_Gar_Palier_1"),
        [&] {
            // The setChecked calls below reach chk_Inval_Click, which returns early while
            // m_b_Posting is set; the guard has to stand before them.
            const Posting posting(m_b_Posting);
            for (void (frmCalc_Corv::*eteindre)(bool) :
                 {&frmCalc_Corv::SetUp_Gar_INVAL_1_Palier_1, &frmCalc_Corv::SetUp_Gar_INVAL_1_Inv_Part,
                  &frmCalc_Corv::SetUp_Gar_INVAL_1_Index, &frmCalc_Corv::SetUp_Gar_INVAL_1_BAGA})
                (this->*eteindre)(false);
            m_b_INVAL_1_Ctrl_Gar_Accessibles = false;
            chk_Inval[0]->setChecked(false);
            // Box 4 is closed here and not in the tier-2 method: without tier 1, tier 2 may not be
            // ticked.
            for (int i : {1, 2, 3, 4}) {
                chk_Inval[i]->setEnabled(false);
                chk_Inval[i]->setChecked(false);
            }
            Eteindre_Inval_Gar_Palier_2();
        },
        WithIcon);
}

void frmCalc_Corv::Eteindre_Inval_Gar_Palier_2()
{
    modUtil::Trap(
        Module, QStringLiteral("Eteindre_Inval_Gar_Palier_2"),
        [&] {
            const Posting posting(m_b_Posting);
            for (void (frmCalc_Corv::*eteindre)(bool) :
                 {&frmCalc_Corv::SetUp_Gar_INVAL_2_Palier_2, &frmCalc_Corv::SetUp_Gar_INVAL_2_Inv_Part,
                  &frmCalc_Corv::SetUp_Gar_INVAL_2_Index, &frmCalc_Corv::SetUp_Gar_INVAL_2_BAGA})
                (this->*eteindre)(false);
            m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
            // Box 4 is left out on purpose of this list: when tier 2 alone is unticked, it stays
            // available to be ticked again.
            for (int i : {5, 6, 7}) {
                chk_Inval[i]->setEnabled(false);
                chk_Inval[i]->setChecked(false);
            }
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// The riders of each tier

void frmCalc_Corv::SetUp_Gar_INVAL_1_Inv_Part(bool on)
{
    // The PalierInval chosen here decides which tier's fields and calculation the shared helper
    // uses; the procedure name goes along with it.
    installerPartiel(this, palierInval(this, 1), QStringLiteral("SetUp_Gar_INVAL_1_Inv_Part"), on);
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Inv_Part(bool on)
{
    installerPartiel(this, palierInval(this, 2), QStringLiteral("SetUp_Gar_INVAL_2_Inv_Part"), on);
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_Index(bool on)
{
    installerIndex(this, palierInval(this, 1), QStringLiteral("SetUp_Gar_INVAL_1_Index"), on);
}

void frmCalc_Corv::SetUp_Gar_INVAL_2_Index(bool on)
{
    installerIndex(this, palierInval(this, 2), QStringLiteral("SetUp_Gar_INVAL_2_Index"), on);
}

void frmCalc_Corv::SetUp_Gar_INVAL_1_BAGA(bool on)
{
    installerOption(this, palierInval(this, 1), QStringLiteral("SetUp_Gar_INVAL_1_BAGA"), on);
}

// The same helper as tier 1, but the amount behind it is a text, reset to "0" and read back as an
// amount when it is priced.
void frmCalc_Corv::SetUp_Gar_INVAL_2_BAGA(bool on)
{
    installerOption(this, palierInval(this, 2), QStringLiteral("SetUp_Gar_INVAL_2_BAGA"), on);
}
