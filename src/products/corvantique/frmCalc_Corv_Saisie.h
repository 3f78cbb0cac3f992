#pragma once
// What the Corvantique form's files share when they open, lock and check their inputs and price
// a coverage; for the form's own files only.

#include "frmCalc_Corv.h"

#include "Colors.h"
#include "MessageBox.h"
#include "Money.h"
#include "Posting.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <functional>
#include <initializer_list>

namespace Saisie_Corv {

inline const QString Module = QStringLiteral("frmCalc_Corvantique");
using modUtil::NoIcon;
using modUtil::WithIcon;

// The health coverages' protection by its code: "M" single-parent, "I" individual, any other
// (normally "F") family.
inline QString nomProtection(const QString &code)
{
    if (code == QLatin1String("M"))
        return QStringLiteral("Monoparentale");
    if (code == QLatin1String("I"))
        return QStringLiteral("Individuelle");
    return QStringLiteral("Familiale");
}

// As the dental line shows it, in brackets.
inline QString texteProtection(const QString &code)
{
    return QStringLiteral("(") + nomProtection(code) + QStringLiteral(")");
}

inline bool entre(qint16 age, int de, int a)
{
    return age >= de && age <= a;
}

// To whole dollars, halves to the even one, as a conversion to an integer always did.
inline qint64 entier(Currency montant)
{
    qint64 unites = montant.raw() / Currency::Scale;
    const qint64 reste = montant.raw() % Currency::Scale;
    const qint64 double_reste = 2 * (reste < 0 ? -reste : reste);
    if (double_reste > Currency::Scale || (double_reste == Currency::Scale && unites % 2 != 0))
        unites += reste < 0 ? -1 : 1;
    return unites;
}

inline QString devise(Currency montant)
{
    return Money::formatDevise(montant, 0);
}

// The usual limits of an amount, with the coverage's own texts for each; the minimum and the
// maximum are told after theirs.
struct Limites {
    Currency minimum, maximum;
    qint16 multiple;
    QString inferieur, depasse, pasMultiple;
};

// The first limit the amount breaks, in the order minimum, maximum, multiple; "" when none.
inline QString horsLimites(Currency montant, const Limites &l)
{
    if (montant < l.minimum)
        return l.inferieur + devise(l.minimum) + QStringLiteral(" )");
    if (montant > l.maximum)
        return l.depasse + devise(l.maximum) + QStringLiteral(" )");
    if (!modUtil::Verifier_Modulo_x(entier(montant), l.multiple))
        return l.pasMultiple;
    return QString();
}

// An input that may be used is white; one that may not is locked on the menu-bar colour.
inline void ouvrir(QWidget *input)
{
    input->setEnabled(true);
    Colors::setBackColor(input, Colors::white());
}

inline void griser(QWidget *input)
{
    input->setEnabled(false);
    Colors::setBackColor(input, Colors::menuBarColor());
}

inline void ouvrir(QWidget *input, bool ouvert)
{
    if (ouvert)
        ouvrir(input);
    else
        griser(input);
}

// An amount box offered anew starts empty.
inline void ouvrirVide(QLineEdit *box)
{
    box->clear();
    ouvrir(box);
}

inline void fermer(QLineEdit *box)
{
    box->clear();
    griser(box);
}

// A box the client may not have is unticked, then locked; one he may have keeps its tick.
inline void offrir(QCheckBox *box, bool permis)
{
    if (!permis)
        box->setChecked(false);
    box->setEnabled(permis);
}

inline void zero(std::initializer_list<Currency *> montants)
{
    for (Currency *m : montants)
        *m = Currency();
}

// The outcome of an amount check: the first broken rule said in a box and in the status bar.
inline bool conclure(frmCalc_Corv *f, const QString &message, bool &erreur)
{
    erreur = !message.isEmpty();
    if (erreur)
        MessageBox::show(f, QString(), message, MessageBox::Warning);
    f->Set_StatusBar(message, 1);
    return !erreur;
}

// An amount check: the first rule the typed text breaks goes to conclure, after the events
// waiting have run; text that is no amount is the trap's to report, and leaves the flag alone.
inline bool validerMontant(frmCalc_Corv *f, const QString &procedure, bool &erreur,
                           const std::function<QString()> &regles)
{
    bool valide = false;
    modUtil::Trap(
        Module, procedure,
        [&] {
            QCoreApplication::processEvents();
            valide = conclure(f, regles(), erreur);
        },
        WithIcon);
    return valide;
}

// A coverage switched on or off without pricing: its inputs change under the posting flag, then
// the events waiting run with the flag as the caller holds it.
inline void basculer(const QString &procedure, bool &posting, const std::function<void()> &etapes)
{
    modUtil::Trap(
        Module, procedure,
        [&] {
            {
                const Posting enPlace(posting);
                etapes();
            }
            QCoreApplication::processEvents();
        },
        WithIcon);
}

// A coverage's set-up: switched as above, its steps also price the coverage again, and the totals
// and the change state follow, still under the posting flag.
inline void mettreEnPlace(frmCalc_Corv *f, const QString &procedure, const std::function<void()> &etapes)
{
    basculer(procedure, f->m_b_Posting, [&] {
        etapes();
        f->Afficher_FormaterCalculs();
        f->Evaluer_DataChanged();
    });
}

// A check that found nothing to say accepts; anything it says goes into a box.
inline bool accepter(frmCalc_Corv *f, const QString &message)
{
    if (message.isEmpty())
        return true;
    MessageBox::show(f, QString(), message, MessageBox::Warning);
    return false;
}

// A premium procedure's pointer and status bar: the hourglass and the coverage's text while the
// rates are read, then the normal pointer and an empty bar however the procedure ends. A
// caller's own hourglass lasts only until here.
class Calcul
{
public:
    explicit Calcul(frmCalc_Corv *f) : m_f(f) {}
    ~Calcul()
    {
        m_f->setHourglass(false);
        m_f->Set_StatusBar(QString(), 1);
    }
    Calcul(const Calcul &) = delete;
    Calcul &operator=(const Calcul &) = delete;

    void enCours(const QString &statut) const
    {
        m_f->setHourglass(true);
        m_f->Set_StatusBar(statut, 1);
    }

private:
    frmCalc_Corv *m_f;
};

// Tier 1 + tier 2 + overhead, a month; a rule of the form, not a rate parameter.
inline const Currency Plafond = Currency::fromUnits(6000);
// A tier's insurability option, a month.
inline const Currency OptionMin = Currency::fromUnits(100);
inline const Currency OptionMax = Currency::fromUnits(500);

// One disability tier's members and controls, so that both tiers are set up, checked and priced
// by the same code.
struct PalierInval {
    int no;
    int i;  // the tier's first control in the section's arrays
    bool &choisi;
    Currency &indemnite, &taux, &primeA, &primeM;
    qint16 &duree, &carence, &occPropre;
    bool &erreur, &errDuree, &errCarence, &errOccPropre, &errIndex;
    const Currency &maxDefaut, &autre;
    void (frmCalc_Corv::*calcul)();
    bool &partielChoisi;
    Currency &partielA, &partielM;
    void (frmCalc_Corv::*calculPartiel)();
    bool &indexChoisi;
    QString &cdIndex;
    Currency &indexA, &indexM;
    void (frmCalc_Corv::*calculIndex)();
    bool &bagaChoisi, &bagaErreur;
    Currency &bagaA, &bagaM;
    void (frmCalc_Corv::*calculBaga)();
    // Whether the tier and each of its riders are offered to the client.
    bool &disponible, &partielDisponible, &indexDisponible, &bagaDisponible;
};

inline PalierInval palierInval(frmCalc_Corv *f, int no)
{
    if (no == 1)
        return {1,
                0,
                f->m_b_Gar_INVAL_1,
                f->m_Inval_1_curMtIndem,
                f->m_Inval_1_curTaux,
                f->m_Inval_1_curPrime_Ann,
                f->m_Inval_1_curPrime_Mens,
                f->m_Inval_1_iNbDuree,
                f->m_Inval_1_iNbCarence,
                f->m_Inval_1_iNbOccPropre,
                f->m_bErr_Inval_1_Mt,
                f->m_bErr_Inval_1_NbDuree,
                f->m_bErr_Inval_1_NbCarence,
                f->m_bErr_Inval_1_NbOccPropre,
                f->m_bErr_Inval_1_CdIndex,
                f->m_curMtMax_Inval_1,
                f->m_Inval_2_curMtIndem,
                &frmCalc_Corv::CALC_INVAL_Palier_1,
                f->m_b_Gar_INVAL_1_Partiel,
                f->m_Inval_1_Partiel_curPrime_Ann,
                f->m_Inval_1_Partiel_curPrime_Mens,
                &frmCalc_Corv::CALC_INVAL_1_Inv_Part,
                f->m_b_Gar_INVAL_1_Index,
                f->m_Inval_1_CdIndex,
                f->m_Inval_1_Index_curPrime_Ann,
                f->m_Inval_1_Index_curPrime_Mens,
                &frmCalc_Corv::CALC_INVAL_1_Index,
                f->m_b_Gar_INVAL_1_BAGA,
                f->m_bErr_Inval_1_BAGA_Mt,
                f->m_Inval_1_BAGA_curPrime_Ann,
                f->m_Inval_1_BAGA_curPrime_Mens,
                &frmCalc_Corv::CALC_INVAL_1_BAGA,
                f->m_b_Gar_INVAL_1_Disp,
                f->m_b_Gar_INVAL_1_Partiel_Disp,
                f->m_b_Gar_INVAL_1_Index_Disp,
                f->m_b_Gar_INVAL_1_BAGA_Disp};
    return {2,
            4,
            f->m_b_Gar_INVAL_2,
            f->m_Inval_2_curMtIndem,
            f->m_Inval_2_curTaux,
            f->m_Inval_2_curPrime_Ann,
            f->m_Inval_2_curPrime_Mens,
            f->m_Inval_2_iNbDuree,
            f->m_Inval_2_iNbCarence,
            f->m_Inval_2_iNbOccPropre,
            f->m_bErr_Inval_2_Mt,
            f->m_bErr_Inval_2_NbDuree,
            f->m_bErr_Inval_2_NbCarence,
            f->m_bErr_Inval_2_NbOccPropre,
            f->m_bErr_Inval_2_CdIndex,
            f->m_curMtMax_Inval_2,
            f->m_Inval_1_curMtIndem,
            &frmCalc_Corv::CALC_INVAL_Palier_2,
            f->m_b_Gar_INVAL_2_Partiel,
            f->m_Inval_2_Partiel_curPrime_Ann,
            f->m_Inval_2_Partiel_curPrime_Mens,
            &frmCalc_Corv::CALC_INVAL_2_Inv_Part,
            f->m_b_Gar_INVAL_2_Index,
            f->m_Inval_2_CdIndex,
            f->m_Inval_2_Index_curPrime_Ann,
            f->m_Inval_2_Index_curPrime_Mens,
            &frmCalc_Corv::CALC_INVAL_2_Index,
            f->m_b_Gar_INVAL_2_BAGA,
            f->m_bErr_Inval_2_BAGA_Mt,
            f->m_Inval_2_BAGA_curPrime_Ann,
            f->m_Inval_2_BAGA_curPrime_Mens,
            &frmCalc_Corv::CALC_INVAL_2_BAGA,
            f->m_b_Gar_INVAL_2_Disp,
            f->m_b_Gar_INVAL_2_Partiel_Disp,
            f->m_b_Gar_INVAL_2_Index_Disp,
            f->m_b_Gar_INVAL_2_BAGA_Disp};
}

}  // namespace Saisie_Corv
