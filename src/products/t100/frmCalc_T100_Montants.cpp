// The base, DIMTI, DID and GA amounts: entry and validation.
#include "frmCalc_T100.h"

#include "AmountBox.h"
#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::WithIcon;

// Separates two messages that share one message box.
const QString DeuxLignes = QStringLiteral("\r\n\r\n");

// Both bounds are inclusive: 10 000 and 1 000 000 pass. The message in Valider_Mt_Base spells the
// same figures by hand, so a change here must be made there too.
const Currency BaseMin = Currency::fromUnits(10000);
const Currency BaseMax = Currency::fromUnits(1000000);
// Below this amount the annual base premium, fee included, must reach PrimeMin.
const Currency BaseSansPrimeMin = Currency::fromUnits(25000);
// Compared with the premium after the policy fee of 25: a rate premium of 175 gives 200 and
// passes.
const Currency PrimeMin = Currency::fromUnits(200);

// One of the four amount boxes, its amount, its flag, its caption and its premiums.
struct Boite {
    QString procedure;  // its LostFocus, as its errors are reported
    QLineEdit *box;
    // Like the pointers around it, this aims at the form's own field, so quitter writes straight
    // into the form; a Boite must not outlive it.
    Currency *montant;
    bool *erreur;
    QWidget *libelle;
    Currency *primeA;
    Currency *primeM;
    // Member pointers, called on the form passed to quitter, let one routine serve the four boxes.
    bool (frmCalc_T100::*verifier)();
    void (frmCalc_T100::*calculer)();
    // Selects the extra steps of quitter that the base amount needs, since the riders depend on
    // it.
    bool base;
};

Boite boite(frmCalc_T100 &f, int index)
{
    switch (index) {
    case 4:
        return {QStringLiteral("txtMtDIMTI_LostFocus"),
                f.txtMtDIMTI,
                &f.m_cur_MtDIMTI,
                &f.m_bErr_Mt_DIMTI,
                f.Libelle_Garantie(4),
                &f.m_cur_MtDIMTI_PrimeA,
                &f.m_cur_MtDIMTI_PrimeM,
                &frmCalc_T100::Valider_Mt_DIMTI,
                &frmCalc_T100::CALC_GarDIMTI,
                false};
    case 5:
        return {QStringLiteral("txtMtDID_LostFocus"),
                f.txtMtDID,
                &f.m_cur_MtDID,
                &f.m_bErr_Mt_DID,
                f.Libelle_Garantie(5),
                &f.m_cur_MtDID_PrimeA,
                &f.m_cur_MtDID_PrimeM,
                &frmCalc_T100::Valider_Mt_DID,
                &frmCalc_T100::CALC_GarDID,
                false};
    case 7:
        return {QStringLiteral("txtMtGA_LostFocus"),
                f.txtMtGA,
                &f.m_cur_MtGA,
                &f.m_bErr_Mt_GA,
                f.Libelle_Garantie(7),
                &f.m_cur_MtGA_PrimeA,
                &f.m_cur_MtGA_PrimeM,
                &frmCalc_T100::Valider_Mt_GA,
                &frmCalc_T100::CALC_GarGA,
                false};
    // An index other than 4, 5 or 7 gives the base box; txtMtBase_LostFocus passes 0.
    default:
        return {QStringLiteral("txtMtBase_LostFocus"),
                f.txtMtBase,
                &f.m_curMtBase,
                &f.m_bErr_Mt_Base,
                f.Libelle_Garantie(0),
                &f.m_cur_MtBase_PrimeA,
                &f.m_cur_MtBase_PrimeM,
                &frmCalc_T100::Valider_Mt_Base,
                &frmCalc_T100::CALC_PrimeBase,
                true};
    }
}

// Leaving an amount box: checked, stored and priced when it changed, or refused with its amount
// and premiums at 0; then the riders that rest on the base, the gate, the display, the change state.
void quitter(frmCalc_T100 &f, const Boite &b)
{
    modUtil::Trap(
        Module, b.procedure,
        [&] {
            // The check shows its own message. For the base it has also stored and priced the
            // amount by the time it accepts.
            const bool accepte = (f.*b.verifier)();
            *b.erreur = !accepte;
            if (!accepte) {
                *b.montant = *b.primeA = *b.primeM = Currency();
            } else {
                // Read before the box is rewritten in its display format. On a refusal this branch
                // is skipped and the typed text stays for correction.
                const Currency valeur = AmountBox::Lire(b.box->text());
                b.box->setText(Money::formatDevise(valeur, 0));
                if (b.base)
                    QCoreApplication::processEvents();
                // A rider's check stores nothing, so this test finds the change: 20 000 replaced
                // by 25 000 is stored and priced, 20 000 left alone keeps its premiums. A refusal
                // stored 0, so the next accepted amount differs and is priced again. The base
                // check has already stored its amount, so here the base normally compares equal
                // and is not priced twice.
                if (valeur != *b.montant) {
                    *b.montant = valeur;
                    (f.*b.calculer)();
                    // The base skips this because its dependent premiums are computed further
                    // down, after a refusal as well.
                    if (!b.base)
                        f.CALC_CeQuiDepend_desPrimes();
                }
            }
            Colors::setRed(b.libelle, *b.erreur);
            if (!*b.erreur && b.base)
                f.m_sMsgErr_Mt_Base.clear();
            if (b.base) {
                // Rechecks the chosen riders against the new base, which is 0 after a refusal. It
                // changes their flags and captions but not their amounts or premiums: a rider of
                // 50 000 refused under a base of 40 000 is accepted again, still priced, once the
                // base reaches 60 000.
                f.Valider_CeQuiDepend_de_MtBase();
                f.CALC_CeQuiDepend_desPrimes();
            }
            // Must come before the display: it sets m_bSaveEnabled, which Afficher_FormaterCalculs
            // reads to choose between the premiums and zeros.
            f.Set_Save_Print_Selon_Err();
            f.Afficher_FormaterCalculs();
            f.Evaluer_DataChanged();
        },
        WithIcon);
}

// What differs between the riders' checks: the name that opens the messages, and the inclusive
// bounds. `plage` is the same pair of bounds as text, so the two must change together.
struct Limites {
    const char *nom;
    Currency min;
    Currency max;
    const char *plage;
};

// A rider amount: not blank, within its bounds, and not above the base amount.
bool verifierAvenant(frmCalc_T100 &f, QLineEdit *box, bool &erreur, const Limites &l, const QString &procedure)
{
    // Starts at false, so a check that does not reach its accepting branch counts as a refusal.
    bool ok = false;
    modUtil::Trap(
        Module, procedure,
        [&] {
            // Pending events run before the box is read, so the text checked is the text as they
            // leave it.
            QCoreApplication::processEvents();
            const QString nom = QString::fromLatin1(l.nom);
            QString message;
            // Pasted text that is no amount counts as none; digits too many for money lie beyond the
            // bounds, and above the base.
            if (AmountBox::SansMontant(box->text())) {
                message = nom + QStringLiteral("- Le montant d'assurance désiré est a blanc ");
            } else {
                const Currency v = AmountBox::LireContreBornes(box->text());
                if (v < l.min || v > l.max)
                    message = nom + QStringLiteral("- Le montant doit être entre ") + QString::fromUtf8(l.plage);
                // Tested apart from the bounds, so both messages can appear: DID at 60 000 with a
                // base of 40 000 is over 50 000 and over the base. An amount equal to the base
                // passes; with the base at 0, even 5 000 is refused.
                if (v > f.m_curMtBase) {
                    if (!message.isEmpty())
                        message += DeuxLignes;
                    message +=
                        nom
                        + QStringLiteral("- Le montant ne doit pas être supérieur au montant de la garantie de base");
                }
            }
            if (message.isEmpty()) {
                erreur = false;
                ok = true;
            } else {
                // The flag is set before the message appears, so code that runs while it is open
                // already sees the refusal.
                erreur = true;
                MessageBox::show(&f, QString(), message, MessageBox::Warning);
            }
        },
        WithIcon);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entering a box

void frmCalc_T100::txtMtBase_GotFocus()
{
    AmountBox::Editer(txtMtBase);
}

void frmCalc_T100::txtMtDIMTI_GotFocus()
{
    AmountBox::Editer(txtMtDIMTI);
}

void frmCalc_T100::txtMtDID_GotFocus()
{
    AmountBox::Editer(txtMtDID);
}

void frmCalc_T100::txtMtGA_GotFocus()
{
    AmountBox::Editer(txtMtGA);
}

// Puts the reason for the last base refusal back in panel 1; the text is empty once the base is
// accepted, which clears the panel. Errors are swallowed so that moving the mouse raises no
// message.
void frmCalc_T100::txtMtBase_MouseMove()
{
    try {
        Set_StatusBar(m_sMsgErr_Mt_Base, 1);
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Leaving a box

void frmCalc_T100::txtMtBase_LostFocus()
{
    quitter(*this, boite(*this, 0));
}

void frmCalc_T100::txtMtDIMTI_LostFocus()
{
    quitter(*this, boite(*this, 4));
}

void frmCalc_T100::txtMtDID_LostFocus()
{
    quitter(*this, boite(*this, 5));
}

void frmCalc_T100::txtMtGA_LostFocus()
{
    quitter(*this, boite(*this, 7));
}

// ---------------------------------------------------------------------------------------------
// The checks

bool frmCalc_T100::Valider_Mt_Base()
{
    bool ok = false;
    modUtil::Trap(
        Module, QStringLiteral("Valider_Mt_Base"),
        [&] {
            QCoreApplication::processEvents();
            QString message;
            // As for the riders: no amount counts as blank, digits too many as out of bounds.
            if (AmountBox::SansMontant(txtMtBase->text())) {
                message = QStringLiteral(" Le montant d'assurance désiré est a blanc ");
            } else {
                const Currency v = AmountBox::LireContreBornes(txtMtBase->text());
                if (v < BaseMin || v > BaseMax) {
                    message = QStringLiteral(" Le Montant d'assurance désiré doit être entre 10 000 $ et 1 000 000 $");
                } else {
                    // The check itself prices the amount: the rule is on the premium.
                    m_curMtBase = v;
                    // Reads m_curMtBase, hence the assignment just before. If the premium rule
                    // then refuses the amount, it stays stored until quitter sets it back to 0.
                    CALC_PrimeBase();
                    // Either condition is enough to pass: 20 000 at a premium of 175 is refused,
                    // 20 000 at 205 is accepted, and 25 000 is accepted at 175.
                    if (m_cur_MtBase_PrimeA < PrimeMin && v < BaseSansPrimeMin)
                        message =
                            QStringLiteral("Le montant de base doit être supérieur à 24 999 $ OU  la prime de base "
                                           "doit être d'au moins 200 $.")
                            + DeuxLignes + QStringLiteral(" La Prime de base annuelle = ")
                            + Formatter_UnMontant(m_cur_MtBase_PrimeA);
                }
            }
            if (message.isEmpty()) {
                m_bErr_Mt_Base = false;
                m_sMsgErr_Mt_Base.clear();
                ok = true;
            } else {
                m_bErr_Mt_Base = true;
                // Kept after the message box closes, for txtMtBase_MouseMove to show again.
                m_sMsgErr_Mt_Base = message;
                MessageBox::show(this, QString(), message, MessageBox::Warning);
            }
        },
        WithIcon);
    return ok;
}

bool frmCalc_T100::Valider_Mt_DIMTI()
{
    return verifierAvenant(*this, txtMtDIMTI, m_bErr_Mt_DIMTI,
                           {"DIMTI", Currency::fromUnits(5000), Currency::fromUnits(100000), "5 000 et 100 000"},
                           QStringLiteral("Valider_Mt_DIMTI"));
}

// The base can be the tighter limit: with a base of 30 000, DID stops at 30 000 and not at 50 000.
bool frmCalc_T100::Valider_Mt_DID()
{
    return verifierAvenant(*this, txtMtDID, m_bErr_Mt_DID,
                           {"DID", Currency::fromUnits(5000), Currency::fromUnits(50000), "5 000 et 50 000"},
                           QStringLiteral("Valider_Mt_DID"));
}

// The minimum equals that of the base, so with a base of 10 000 the one amount accepted is 10 000.
bool frmCalc_T100::Valider_Mt_GA()
{
    return verifierAvenant(*this, txtMtGA, m_bErr_Mt_GA,
                           {"GA", Currency::fromUnits(10000), Currency::fromUnits(25000), "10 000 et 25 000"},
                           QStringLiteral("Valider_Mt_GA"));
}

// Runs after the base amount has changed or been refused, because a rider may not exceed it. Each
// chosen rider that fails shows its own message.
void frmCalc_T100::Valider_CeQuiDepend_de_MtBase()
{
    modUtil::Trap(
        Module, QStringLiteral("Valider_CeQuiDepend_de_MtBase"),
        [&] {
            const struct {
                // Copied when the table is built: a rider ticked or unticked by events during the
                // checks is not noticed in this pass.
                bool choisi;
                bool *erreur;
                bool (frmCalc_T100::*verifier)();
                int index;
            } avenants[] = {
                {m_bGarDIMTI, &m_bErr_Mt_DIMTI, &frmCalc_T100::Valider_Mt_DIMTI, 4},
                {m_bGarDID, &m_bErr_Mt_DID, &frmCalc_T100::Valider_Mt_DID, 5},
                {m_bGarGA, &m_bErr_Mt_GA, &frmCalc_T100::Valider_Mt_GA, 7},
            };
            // A rider that is not chosen ends with its flag cleared and its caption normal, so
            // text left in its box cannot close the save gate.
            for (const auto &a : avenants) {
                *a.erreur = false;
                if (a.choisi)
                    *a.erreur = !(this->*a.verifier)();
                Colors::setRed(Libelle_Garantie(a.index), *a.erreur);
            }
        },
        WithIcon);
}
