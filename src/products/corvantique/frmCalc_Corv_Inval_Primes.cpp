// The premiums of the Corvantique form's disability coverages: each tier, its riders, and the
// business overhead expense.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "Primes.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <functional>

using namespace Saisie_Corv;

namespace {

// One pricing: the hourglass and the coverage's text while the rate module answers.
void tarifer(const Calcul &sablier, const QString &statut, Currency &primeA, Currency &primeM,
             const std::function<Currency()> &calcul)
{
    sablier.enCours(statut);
    // The monthly premium is derived from the annual one, so the order matters. If calcul throws,
    // neither premium is changed.
    primeA = calcul();
    primeM = Prime_Mensuelle(primeA);
}

// An option is a share of its tier's benefit: while the tier has none (its amount refused) the
// option costs nothing, and the rate module is not asked to divide by it.
bool optionTarifable(const PalierInval &p, Currency montant)
{
    // The option's own amount, its error flag and the tier's benefit are tested together. An
    // option of 500 on a tier whose benefit was refused, and so is 0, is not priced.
    return montant != Currency() && !p.bagaErreur && p.indemnite != Currency();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tiers

static void calculerPalier(frmCalc_Corv *f, int no, const QString &procedure, void (frmCalc_Corv::*cequidepend)())
{
    // Declared outside the trapped block, so it lasts until the function returns, through the
    // riders' pricing as well.
    const Calcul calcul(f);
    modUtil::Trap(
        Module, procedure,
        [&] {
            // The members refer to the form's fields, so what is assigned through p stays on the
            // form after this local copy is gone.
            PalierInval p = palierInval(f, no);
            // An unticked tier loses its choices as well as its premiums. Its riders are not
            // called from here; Eteindre_Inval_Gar_Palier_1 and Eteindre_Inval_Gar_Palier_2 switch
            // them off.
            if (!p.choisi) {
                p.indemnite = p.taux = Currency();
                p.duree = p.carence = p.occPropre = 0;
                zero({&p.primeA, &p.primeM});
            } else if (p.indemnite != Currency() && p.duree != 0 && p.carence != 0 && p.occPropre != 0 && !p.erreur) {
                // The tier's premiums must be stored before cequidepend runs, because the riders
                // read primeA from the form. A change of amount thus reprices the tier first and
                // its riders next.
                tarifer(calcul, QStringLiteral(" Calcul INVAL Palier %1 , en cours").arg(p.no), p.primeA, p.primeM,
                        [&] {
                            return mod_Corv::CALC_CORV_INVAL_Palier(p.indemnite, f->m_sCdClasse, f->m_b_CSST,
                                                                    f->m_AEC.iAge, f->m_AEC.Sexe, f->m_AEC.Fumeur,
                                                                    p.duree, p.carence, p.occPropre);
                        });
                (f->*cequidepend)();
            } else {
                // The riders keep theirs until they are priced again.
                zero({&p.primeA, &p.primeM});
            }
        },
        WithIcon);
}

// The last argument ties the tier to its own riders; pairing it with the other tier's method would
// leave these riders at their old price.
void frmCalc_Corv::CALC_INVAL_Palier_1()
{
    calculerPalier(this, 1, QStringLiteral("CALC_INVAL_Palier_1"), &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1);
}

void frmCalc_Corv::CALC_INVAL_Palier_2()
{
    calculerPalier(this, 2, QStringLiteral("CALC_INVAL_Palier_2"), &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_2);
}

// ---------------------------------------------------------------------------------------------
// The riders, priced from their tier's annual premium as it stands

static void calculerPartiel(frmCalc_Corv *f, int no, const QString &procedure)
{
    const Calcul calcul(f);
    modUtil::Trap(
        Module, procedure,
        [&] {
            PalierInval p = palierInval(f, no);
            // The tier's annual premium is the whole basis of this price, so a tier at 0 gives a
            // rider at 0 without asking the rate module.
            if (p.partielChoisi && p.primeA != Currency())
                tarifer(calcul, QStringLiteral(" INVAL Palier %1 - Invalidité partielle - Calcul en cours").arg(p.no),
                        p.partielA, p.partielM, [&] { return mod_Corv::CALC_Corv_INVAL_Gar_InvalPartielle(p.primeA); });
            else
                zero({&p.partielA, &p.partielM});
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_1_Inv_Part()
{
    calculerPartiel(this, 1, QStringLiteral("CALC_INVAL_1_Inv_Part"));
}

void frmCalc_Corv::CALC_INVAL_2_Inv_Part()
{
    calculerPartiel(this, 2, QStringLiteral("CALC_INVAL_2_Inv_Part"));
}

static void calculerIndex(frmCalc_Corv *f, int no, const QString &procedure)
{
    const Calcul calcul(f);
    modUtil::Trap(
        Module, procedure,
        [&] {
            PalierInval p = palierInval(f, no);
            // An unticked rider loses its code too, so an old choice cannot be priced later.
            if (!p.indexChoisi) {
                p.cdIndex.clear();
                zero({&p.indexA, &p.indexM});
            } else if (!p.cdIndex.isEmpty() && p.duree > 54) {
                // A tier premium of 0 goes to the rate module too, which prices it 0.
                tarifer(calcul,
                        QStringLiteral(" INVAL Palier %1 - Protection contre inflation - Calcul en cours").arg(p.no),
                        p.indexA, p.indexM, [&] {
                            // Besides the tier's premium, the price depends on the age, the chosen
                            // code and the tier's duration, so a change in any of them calls for a
                            // new pricing.
                            return mod_Corv::CALC_CORV_INVAL_GAR_Index(p.primeA, f->m_AEC.iAge, p.cdIndex, p.duree);
                        });
            } else {
                // Reached by a ticked rider with no code, or whose tier has a duration of 54 or
                // less: 54 gives 0, 55 is priced. The rider stays ticked and keeps its code.
                zero({&p.indexA, &p.indexM});
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_1_Index()
{
    calculerIndex(this, 1, QStringLiteral("CALC_INVAL_1_Index"));
}

void frmCalc_Corv::CALC_INVAL_2_Index()
{
    calculerIndex(this, 2, QStringLiteral("CALC_INVAL_2_Index"));
}

void frmCalc_Corv::CALC_INVAL_1_BAGA()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_1_BAGA"),
        [&] {
            PalierInval p = palierInval(this, 1);
            if (!p.bagaChoisi) {
                // The amount goes with the tick, so ticking the option again starts from 0.
                m_Inval_1_BAGA_curMt = Currency();
                zero({&p.bagaA, &p.bagaM});
            } else if (optionTarifable(p, m_Inval_1_BAGA_curMt)) {
                tarifer(calcul,
                        QStringLiteral(" INVAL Palier %1 - Droit d'achat assurance additionelle - Calcul en cours")
                            .arg(p.no),
                        p.bagaA, p.bagaM, [&] {
                            // The rate module gets the option's amount with the tier's premium and
                            // benefit, all as they stand, so the tier has to be priced before this
                            // runs.
                            return mod_Corv::CALC_Corv_INVAL_Gar_BAGA(m_Inval_1_BAGA_curMt, p.primeA, p.indemnite);
                        });
            } else {
                // Covers an option just ticked, with no amount yet, as well as a refused amount
                // and a tier without a benefit.
                zero({&p.bagaA, &p.bagaM});
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_2_BAGA()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_2_BAGA"),
        [&] {
            PalierInval p = palierInval(this, 2);
            if (!p.bagaChoisi) {
                // The text "0" and not an empty one: it stands for no amount in the same way as
                // Currency() does for tier 1.
                m_Inval_2_BAGA_curMt = QStringLiteral("0");
                zero({&p.bagaA, &p.bagaM});
                // Leaves before the text is read, as an option that is off has nothing to convert.
                return;
            }
            // Tier 2 keeps its option amount as the text the amount box accepted; text that is
            // no amount is reported here and leaves the premiums as they were.
            const Currency montant = AmountBox::Lire(m_Inval_2_BAGA_curMt);
            if (optionTarifable(p, montant))
                tarifer(calcul,
                        QStringLiteral(" INVAL Palier %1 - Droit d'achat assurance additionelle - Calcul en cours")
                            .arg(p.no),
                        p.bagaA, p.bagaM,
                        [&] { return mod_Corv::CALC_Corv_INVAL_Gar_BAGA(montant, p.primeA, p.indemnite); });
            else
                zero({&p.bagaA, &p.bagaM});
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_FGE()
{
    const Calcul calcul(this);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_FGE"),
        [&] {
            // SetUp_Gar_INVAL_FGE lowers this flag before calling, so an untick ends here with the
            // amount and both premiums at 0.
            if (!m_b_Gar_INVAL_FGE) {
                m_Inval_FGE_curMtIndem = Currency();
                zero({&m_Inval_FGE_curPrime_Ann, &m_Inval_FGE_curPrime_Mens});
            } else if (m_Inval_FGE_curMtIndem != Currency() && !m_bErr_Inval_FGE_Mt) {
                tarifer(calcul, QStringLiteral(" Calcul INVAL FGE , en cours"), m_Inval_FGE_curPrime_Ann,
                        m_Inval_FGE_curPrime_Mens, [&] {
                            // Priced from the amount, the class, the age, the sex and the smoking
                            // status; no duration or waiting list enters into it, and no rider
                            // follows from its premium.
                            return mod_Corv::CALC_CORV_INVAL_FGE(m_Inval_FGE_curMtIndem, m_sCdClasse, m_AEC.iAge,
                                                                 m_AEC.Sexe, m_AEC.Fumeur);
                        });
            } else {
                // A ticked overhead with no amount, or a refused one, costs nothing but stays
                // chosen.
                zero({&m_Inval_FGE_curPrime_Ann, &m_Inval_FGE_curPrime_Mens});
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_CeQuiDepend_desPrimes_1"),
        [&] {
            // Each of the three reads the tier's fields and none reads another rider's result.
            // Riders that are not ticked are called too and settle at 0.
            CALC_INVAL_1_Inv_Part();
            CALC_INVAL_1_Index();
            CALC_INVAL_1_BAGA();
        },
        NoIcon);
}

void frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_2()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_CeQuiDepend_desPrimes_2"),
        [&] {
            // Same sequence for tier 2. It is called after a successful pricing of the tier, so
            // the riders start from the new annual premium.
            CALC_INVAL_2_Inv_Part();
            CALC_INVAL_2_Index();
            CALC_INVAL_2_BAGA();
        },
        NoIcon);
}
