// The premiums of the Corvantique form's disability coverages: each tier, its riders, and the
// business overhead expense.
#include "frmCalc_Corv.h"

#include "AmountBox.h"
#include "Primes.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QScopeGuard>
#include <functional>

namespace {

const QString Module = QStringLiteral("frmCalc_Corvantique");
const modUtil::ErrorReport WithIcon{QStringLiteral(" Msg ..."), true, QString()};
const modUtil::ErrorReport NoIcon{QStringLiteral(" Msg ..."), false, QString()};

// The members of one tier, so that both tiers are priced by the same code.
struct Palier {
    bool &choisi;
    Currency &indemnite, &taux;
    qint16 &duree, &carence, &occPropre;
    bool &erreur;
    Currency &primeA, &primeM;
    bool &partielChoisi;
    Currency &partielA, &partielM;
    bool &indexChoisi;
    QString &cdIndex;
    Currency &indexA, &indexM;
    bool &bagaChoisi;
    bool &bagaErreur;
    Currency &bagaA, &bagaM;
    QString statut, statutPartiel, statutIndex, statutBaga;
};

Palier palier(frmCalc_Corv *f, int no)
{
    if (no == 1)
        return {f->m_b_Gar_INVAL_1,
                f->m_Inval_1_curMtIndem,
                f->m_Inval_1_curTaux,
                f->m_Inval_1_iNbDuree,
                f->m_Inval_1_iNbCarence,
                f->m_Inval_1_iNbOccPropre,
                f->m_bErr_Inval_1_Mt,
                f->m_Inval_1_curPrime_Ann,
                f->m_Inval_1_curPrime_Mens,
                f->m_b_Gar_INVAL_1_Partiel,
                f->m_Inval_1_Partiel_curPrime_Ann,
                f->m_Inval_1_Partiel_curPrime_Mens,
                f->m_b_Gar_INVAL_1_Index,
                f->m_Inval_1_CdIndex,
                f->m_Inval_1_Index_curPrime_Ann,
                f->m_Inval_1_Index_curPrime_Mens,
                f->m_b_Gar_INVAL_1_BAGA,
                f->m_bErr_Inval_1_BAGA_Mt,
                f->m_Inval_1_BAGA_curPrime_Ann,
                f->m_Inval_1_BAGA_curPrime_Mens,
                QStringLiteral(" Calcul INVAL Palier 1 , en cours"),
                QStringLiteral(" INVAL Palier 1 - Invalidité partielle - Calcul en cours"),
                QStringLiteral(" INVAL Palier 1 - Protection contre inflation - Calcul en cours"),
                QStringLiteral(" INVAL Palier 1 - Droit d'achat assurance additionelle - Calcul en cours")};
    return {f->m_b_Gar_INVAL_2,
            f->m_Inval_2_curMtIndem,
            f->m_Inval_2_curTaux,
            f->m_Inval_2_iNbDuree,
            f->m_Inval_2_iNbCarence,
            f->m_Inval_2_iNbOccPropre,
            f->m_bErr_Inval_2_Mt,
            f->m_Inval_2_curPrime_Ann,
            f->m_Inval_2_curPrime_Mens,
            f->m_b_Gar_INVAL_2_Partiel,
            f->m_Inval_2_Partiel_curPrime_Ann,
            f->m_Inval_2_Partiel_curPrime_Mens,
            f->m_b_Gar_INVAL_2_Index,
            f->m_Inval_2_CdIndex,
            f->m_Inval_2_Index_curPrime_Ann,
            f->m_Inval_2_Index_curPrime_Mens,
            f->m_b_Gar_INVAL_2_BAGA,
            f->m_bErr_Inval_2_BAGA_Mt,
            f->m_Inval_2_BAGA_curPrime_Ann,
            f->m_Inval_2_BAGA_curPrime_Mens,
            QStringLiteral(" Calcul INVAL Palier 2 , en cours"),
            QStringLiteral(" INVAL Palier 2 - Invalidité partielle - Calcul en cours"),
            QStringLiteral(" INVAL Palier 2 - Protection contre inflation - Calcul en cours"),
            QStringLiteral(" INVAL Palier 2 - Droit d'achat assurance additionelle - Calcul en cours")};
}

void annuler(Currency &primeA, Currency &primeM)
{
    primeA = primeM = Currency();
}

// The form's pointer, which only the form itself may set.
using Sablier = std::function<void(bool)>;

// The form's pointer and status bar after every premium, whatever the path: a caller's own
// hourglass lasts only until here.
auto finCalcul(frmCalc_Corv *f, const Sablier &sablier)
{
    return qScopeGuard([f, sablier] {
        sablier(false);
        f->Set_StatusBar(QString(), 1);
    });
}

// One pricing: the hourglass and the coverage's text while the rate module answers.
void tarifer(frmCalc_Corv *f, const Sablier &sablier, const QString &statut, Currency &primeA, Currency &primeM,
             const std::function<Currency()> &calcul)
{
    sablier(true);
    f->Set_StatusBar(statut, 1);
    primeA = calcul();
    primeM = Prime_Mensuelle(primeA);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tiers

static void calculerPalier(frmCalc_Corv *f, const Sablier &sablier, int no, const QString &procedure,
                           void (frmCalc_Corv::*cequidepend)())
{
    const auto fin = finCalcul(f, sablier);
    modUtil::Trap(
        Module, procedure,
        [&] {
            Palier p = palier(f, no);
            if (!p.choisi) {
                p.indemnite = p.taux = Currency();
                p.duree = p.carence = p.occPropre = 0;
                annuler(p.primeA, p.primeM);
            } else if (p.indemnite != Currency() && p.duree != 0 && p.carence != 0 && p.occPropre != 0 && !p.erreur) {
                tarifer(f, sablier, p.statut, p.primeA, p.primeM, [&] {
                    return mod_Corv::CALC_CORV_INVAL_Palier(p.indemnite, f->m_sCdClasse, f->m_b_CSST, f->m_AEC.iAge,
                                                            f->m_AEC.Sexe, f->m_AEC.Fumeur, p.duree, p.carence,
                                                            p.occPropre);
                });
                (f->*cequidepend)();
            } else {
                // The riders keep theirs until they are priced again.
                annuler(p.primeA, p.primeM);
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_Palier_1()
{
    calculerPalier(
        this, [this](bool on) { setHourglass(on); }, 1, QStringLiteral("CALC_INVAL_Palier_1"),
        &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1);
}

void frmCalc_Corv::CALC_INVAL_Palier_2()
{
    calculerPalier(
        this, [this](bool on) { setHourglass(on); }, 2, QStringLiteral("CALC_INVAL_Palier_2"),
        &frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_2);
}

// ---------------------------------------------------------------------------------------------
// The riders, priced from their tier's annual premium as it stands

static void calculerPartiel(frmCalc_Corv *f, const Sablier &sablier, int no, const QString &procedure)
{
    const auto fin = finCalcul(f, sablier);
    modUtil::Trap(
        Module, procedure,
        [&] {
            Palier p = palier(f, no);
            if (p.partielChoisi && p.primeA != Currency())
                tarifer(f, sablier, p.statutPartiel, p.partielA, p.partielM,
                        [&] { return mod_Corv::CALC_Corv_INVAL_Gar_InvalPartielle(p.primeA); });
            else
                annuler(p.partielA, p.partielM);
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_1_Inv_Part()
{
    calculerPartiel(
        this, [this](bool on) { setHourglass(on); }, 1, QStringLiteral("CALC_INVAL_1_Inv_Part"));
}

void frmCalc_Corv::CALC_INVAL_2_Inv_Part()
{
    calculerPartiel(
        this, [this](bool on) { setHourglass(on); }, 2, QStringLiteral("CALC_INVAL_2_Inv_Part"));
}

static void calculerIndex(frmCalc_Corv *f, const Sablier &sablier, int no, const QString &procedure)
{
    const auto fin = finCalcul(f, sablier);
    modUtil::Trap(
        Module, procedure,
        [&] {
            Palier p = palier(f, no);
            if (!p.indexChoisi) {
                p.cdIndex.clear();
                annuler(p.indexA, p.indexM);
            } else if (!p.cdIndex.isEmpty() && p.duree > 54) {
                // A tier premium of 0 goes to the rate module too, which prices it 0.
                tarifer(f, sablier, p.statutIndex, p.indexA, p.indexM, [&] {
                    return mod_Corv::CALC_CORV_INVAL_GAR_Index(p.primeA, f->m_AEC.iAge, p.cdIndex, p.duree);
                });
            } else {
                annuler(p.indexA, p.indexM);
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_1_Index()
{
    calculerIndex(
        this, [this](bool on) { setHourglass(on); }, 1, QStringLiteral("CALC_INVAL_1_Index"));
}

void frmCalc_Corv::CALC_INVAL_2_Index()
{
    calculerIndex(
        this, [this](bool on) { setHourglass(on); }, 2, QStringLiteral("CALC_INVAL_2_Index"));
}

void frmCalc_Corv::CALC_INVAL_1_BAGA()
{
    const Sablier sablier = [this](bool on) { setHourglass(on); };
    const auto fin = finCalcul(this, sablier);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_1_BAGA"),
        [&] {
            Palier p = palier(this, 1);
            if (!p.bagaChoisi) {
                m_Inval_1_BAGA_curMt = Currency();
                annuler(p.bagaA, p.bagaM);
            } else if (m_Inval_1_BAGA_curMt != Currency() && !p.bagaErreur) {
                tarifer(this, sablier, p.statutBaga, p.bagaA, p.bagaM, [&] {
                    return mod_Corv::CALC_Corv_INVAL_Gar_BAGA(m_Inval_1_BAGA_curMt, p.primeA, p.indemnite);
                });
            } else {
                annuler(p.bagaA, p.bagaM);
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_2_BAGA()
{
    const Sablier sablier = [this](bool on) { setHourglass(on); };
    const auto fin = finCalcul(this, sablier);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_2_BAGA"),
        [&] {
            Palier p = palier(this, 2);
            if (!p.bagaChoisi) {
                m_Inval_2_BAGA_curMt = QStringLiteral("0");
                annuler(p.bagaA, p.bagaM);
                return;
            }
            // Tier 2 keeps its option amount as the text the amount box accepted; text that is
            // no amount is reported here and leaves the premiums as they were.
            const Currency montant = AmountBox::Lire(m_Inval_2_BAGA_curMt);
            if (montant != Currency() && !p.bagaErreur)
                tarifer(this, sablier, p.statutBaga, p.bagaA, p.bagaM,
                        [&] { return mod_Corv::CALC_Corv_INVAL_Gar_BAGA(montant, p.primeA, p.indemnite); });
            else
                annuler(p.bagaA, p.bagaM);
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_FGE()
{
    const Sablier sablier = [this](bool on) { setHourglass(on); };
    const auto fin = finCalcul(this, sablier);
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_FGE"),
        [&] {
            if (!m_b_Gar_INVAL_FGE) {
                m_Inval_FGE_curMtIndem = Currency();
                annuler(m_Inval_FGE_curPrime_Ann, m_Inval_FGE_curPrime_Mens);
            } else if (m_Inval_FGE_curMtIndem != Currency() && !m_bErr_Inval_FGE_Mt) {
                tarifer(this, sablier, QStringLiteral(" Calcul INVAL FGE , en cours"), m_Inval_FGE_curPrime_Ann,
                        m_Inval_FGE_curPrime_Mens, [&] {
                            return mod_Corv::CALC_CORV_INVAL_FGE(m_Inval_FGE_curMtIndem, m_sCdClasse, m_AEC.iAge,
                                                                 m_AEC.Sexe, m_AEC.Fumeur);
                        });
            } else {
                annuler(m_Inval_FGE_curPrime_Ann, m_Inval_FGE_curPrime_Mens);
            }
        },
        WithIcon);
}

void frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_INVAL_CeQuiDepend_desPrimes_1"),
        [&] {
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
            CALC_INVAL_2_Inv_Part();
            CALC_INVAL_2_Index();
            CALC_INVAL_2_BAGA();
        },
        NoIcon);
}
