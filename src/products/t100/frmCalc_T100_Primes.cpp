// Premium display, totals, the save/print gate and the premium computation.
#include "frmCalc_T100.h"

#include "Colors.h"
#include "ErrorGate.h"
#include "Primes.h"
#include "modT100.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");
using modUtil::NoIcon;
using modUtil::WithIcon;

// The policy fee, added to the base premium whenever the rates price it.
const Currency FraisPolice = Currency::fromUnits(25);

int g_nbConsultations = 0;

Currency consulter(const std::function<Currency()> &tarif)
{
    ++g_nbConsultations;
    return tarif();
}

// The caption that turns red while an amount is wrong: the base amount's label, or the rider's
// own box, which carries the rider's caption on this form.
QWidget *libelle(frmCalc_T100 &f, int index)
{
    if (index < f.lblGar.size() && f.lblGar[index])
        return f.lblGar[index];
    return f.chkGarantie[index];
}

// One rider: priced while `choisi`, else its premiums and its input (`effacer`) go to 0. The
// pointer and panel 1 come back after, also after an error; a rider without a status text
// (AE) shows no hourglass either.
void calculerAvenant(frmCalc_T100 &f, const QString &procedure, bool choisi, const QString &texte,
                     const std::function<Currency()> &tarif, Currency &annuelle, Currency &mensuelle,
                     const std::function<void()> &effacer = {})
{
    const auto fin = qScopeGuard([&] {
        f.unsetCursor();
        if (!texte.isEmpty())
            f.Set_StatusBar(QString(), 1);
    });
    modUtil::Trap(
        Module, procedure,
        [&] {
            if (!choisi) {
                if (effacer)
                    effacer();
                annuelle = Currency();
                mensuelle = Currency();
                return;
            }
            if (!texte.isEmpty()) {
                f.setCursor(Qt::WaitCursor);
                f.Set_StatusBar(texte, 1);
            }
            const Currency prime = consulter(tarif);
            const Currency mens = Prime_Mensuelle(prime);
            annuelle = prime;
            mensuelle = mens;
        },
        NoIcon);
}

}  // namespace

int frmCalc_T100::NbConsultationsTaux()
{
    return g_nbConsultations;
}

// ---------------------------------------------------------------------------------------------
// Display and totals

QString frmCalc_T100::Formatter_UnMontant(Currency curMontant)
{
    return ::Formatter_UnMontant(Module, curMontant);
}

void frmCalc_T100::Afficher_FormaterCalculs()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_FormaterCalculs"),
        [&] {
            // An invalid form shows no premium; the totals keep those of the last valid display.
            if (!m_bSaveEnabled) {
                Afficher_Primes_aBlanc();
                return;
            }
            m_cur_TotalGar_PrimeA = m_cur_MtEPP_PrimeA + m_cur_MtEPA_PrimeA + m_cur_MtEPP25_PrimeA
                                    + m_cur_MtDIMTI_PrimeA + m_cur_MtDID_PrimeA + m_cur_MtRIP_PrimeA + m_cur_MtGA_PrimeA
                                    + m_cur_MtAE_PrimeA;
            // The sum of the monthly premiums as each was rounded, not 9 % of the annual total.
            m_cur_TotalGar_PrimeM = m_cur_MtEPP_PrimeM + m_cur_MtEPA_PrimeM + m_cur_MtEPP25_PrimeM
                                    + m_cur_MtDIMTI_PrimeM + m_cur_MtDID_PrimeM + m_cur_MtRIP_PrimeM + m_cur_MtGA_PrimeM
                                    + m_cur_MtAE_PrimeM;
            m_cur_Total_PrimeA = m_cur_MtBase_PrimeA + m_cur_TotalGar_PrimeA;
            m_cur_Total_PrimeM = m_cur_MtBase_PrimeM + m_cur_TotalGar_PrimeM;

            const std::pair<QLineEdit *, Currency> boxes[] = {
                {txtPrimeBASE_M, m_cur_MtBase_PrimeM},   {txtPrimeBASE_A, m_cur_MtBase_PrimeA},
                {txtPrimeEPP_M, m_cur_MtEPP_PrimeM},     {txtPrimeEPP_A, m_cur_MtEPP_PrimeA},
                {txtPrimeEPA_M, m_cur_MtEPA_PrimeM},     {txtPrimeEPA_A, m_cur_MtEPA_PrimeA},
                {txtPrimeEPP25_M, m_cur_MtEPP25_PrimeM}, {txtPrimeEPP25_A, m_cur_MtEPP25_PrimeA},
                {txtPrimeDIMTI_M, m_cur_MtDIMTI_PrimeM}, {txtPrimeDIMTI_A, m_cur_MtDIMTI_PrimeA},
                {txtPrimeDID_M, m_cur_MtDID_PrimeM},     {txtPrimeDID_A, m_cur_MtDID_PrimeA},
                {txtPrimeRIP_M, m_cur_MtRIP_PrimeM},     {txtPrimeRIP_A, m_cur_MtRIP_PrimeA},
                {txtPrimeGA_M, m_cur_MtGA_PrimeM},       {txtPrimeGA_A, m_cur_MtGA_PrimeA},
                {txtPrimeAE_M, m_cur_MtAE_PrimeM},       {txtPrimeAE_A, m_cur_MtAE_PrimeA},
                {txtTotalGar_M, m_cur_TotalGar_PrimeM},  {txtTotalGar_A, m_cur_TotalGar_PrimeA},
                {txtTotal_M, m_cur_Total_PrimeM},        {txtTotal_A, m_cur_Total_PrimeA},
            };
            for (const auto &[box, montant] : boxes)
                box->setText(Formatter_UnMontant(montant));
        },
        NoIcon);
}

void frmCalc_T100::Afficher_Primes_aBlanc()
{
    modUtil::Trap(
        Module, QStringLiteral("Afficher_Primes_aBlanc"),
        [&] {
            for (QLineEdit *box :
                 {txtPrimeBASE_M,  txtPrimeBASE_A,  txtPrimeEPP_M,   txtPrimeEPP_A,   txtPrimeEPA_M, txtPrimeEPA_A,
                  txtPrimeEPP25_M, txtPrimeEPP25_A, txtPrimeDIMTI_M, txtPrimeDIMTI_A, txtPrimeDID_M, txtPrimeDID_A,
                  txtPrimeRIP_M,   txtPrimeRIP_A,   txtPrimeGA_M,    txtPrimeGA_A,    txtPrimeAE_M,  txtPrimeAE_A,
                  txtTotalGar_M,   txtTotalGar_A,   txtTotal_M,      txtTotal_A})
                box->setText(Formatter_UnMontant(Currency()));
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Errors and the save/print gate

void frmCalc_T100::Set_Save_Print_Selon_Err()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Save_Print_selonErr"),
        [&] {
            // Besides the input errors: an owner required and missing, or no base amount yet.
            m_bSaveEnabled =
                Appliquer_Erreurs({m_bErr_Preneur, m_bErr_Mt_Base, m_bErr_Mt_DIMTI, m_bErr_Mt_DID, m_bErr_Mt_GA,
                                   m_bPreneurOblige && !m_b_Preneur, m_curMtBase == Currency()},
                                  cmdToolBar[4], cmdToolBar[3], lblInvalide);
        },
        WithIcon);
}

void frmCalc_T100::Set_Erreurs_a_Nil()
{
    modUtil::Trap(
        Module, QStringLiteral("Set_Erreurs_a_Nil"),
        [&] {
            m_bSaveEnabled = true;
            m_bErr_Preneur = false;
            m_bErr_Mt_Base = false;
            m_bErr_Mt_DIMTI = false;
            m_bErr_Mt_DID = false;
            m_bErr_Mt_GA = false;
            for (int index : {0, 4, 5, 7})
                Colors::setTextColor(libelle(*this, index), Colors::black());
            m_sMsgErr_Mt_Base.clear();
        },
        WithIcon);
}

// ---------------------------------------------------------------------------------------------
// Premiums

void frmCalc_T100::CALC_PrimeBase()
{
    const auto fin = qScopeGuard([this] {
        setHourglass(false);
        Set_StatusBar(QString(), 1);
    });
    modUtil::Trap(
        Module, QStringLiteral("CALC_PrimeBase"),
        [&] {
            setHourglass(true);
            Set_StatusBar(QStringLiteral(" Calcul prime de base, en cours"), 1);
            m_cur_MtBase_PrimeBrute = consulter(
                [&] { return modT100::Calc_T100_PrimeBase(m_curMtBase, m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur); });
            // No fee without a rate: a failed lookup leaves the premium at 0.
            Currency annuelle, mensuelle;
            if (m_cur_MtBase_PrimeBrute != Currency()) {
                annuelle = m_cur_MtBase_PrimeBrute + FraisPolice;
                mensuelle = Prime_Mensuelle(annuelle);
            }
            m_cur_MtBase_PrimeA = annuelle;
            m_cur_MtBase_PrimeM = mensuelle;
            Afficher_FormaterCalculs();
            Evaluer_DataChanged();
        },
        NoIcon);
}

void frmCalc_T100::CALC_GarDIMTI()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarDIMTI"), m_bGarDIMTI, QStringLiteral(" Calcul garantie DIMTI , en cours"),
        [this] { return modT100::Calc_Garantie_DIMTI(m_cur_MtDIMTI, m_AEC.iAge); }, m_cur_MtDIMTI_PrimeA,
        m_cur_MtDIMTI_PrimeM, [this] { m_cur_MtDIMTI = Currency(); });
}

void frmCalc_T100::CALC_GarDID()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarDID"), m_bGarDID, QStringLiteral(" Calcul garantie DID , en cours"),
        [this] { return modT100::Calc_Garantie_DID(m_cur_MtDID, m_AEC.iAge); }, m_cur_MtDID_PrimeA, m_cur_MtDID_PrimeM,
        [this] { m_cur_MtDID = Currency(); });
}

void frmCalc_T100::CALC_GarGA()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarGA"), m_bGarGA, QStringLiteral(" Calcul garantie GA , en cours"),
        [this] { return modT100::Calc_Garantie_GA(m_cur_MtGA, m_AEC.iAge); }, m_cur_MtGA_PrimeA, m_cur_MtGA_PrimeM,
        [this] { m_cur_MtGA = Currency(); });
}

void frmCalc_T100::CALC_GarAE()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarAE"), m_bGarAE, QString(),
        [this] { return modT100::Calc_Garantie_AE(m_cur_MtAE); }, m_cur_MtAE_PrimeA, m_cur_MtAE_PrimeM,
        [this] { m_cur_MtAE = Currency(); });
}

// RIP refunds the premiums it does not depend on: base, DIMTI, DID, GA and AE.
void frmCalc_T100::CALC_GarRIP()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarRIP"), m_bGarRIP && m_iRIP_NbDuree != 0,
        QStringLiteral(" Calcul garantie RIP , en cours"),
        [this] {
            const Currency s1 =
                m_cur_MtBase_PrimeA + m_cur_MtDIMTI_PrimeA + m_cur_MtDID_PrimeA + m_cur_MtGA_PrimeA + m_cur_MtAE_PrimeA;
            return modT100::Calc_Garantie_RIP(s1, m_AEC.iAge, m_iRIP_NbDuree);
        },
        m_cur_MtRIP_PrimeA, m_cur_MtRIP_PrimeM, [this] { m_iRIP_NbDuree = 0; });
}

namespace {

// What the waivers are priced on: every other premium, RIP's included.
Currency sommeS2(const frmCalc_T100 &f)
{
    return f.m_cur_MtBase_PrimeA + f.m_cur_MtDIMTI_PrimeA + f.m_cur_MtDID_PrimeA + f.m_cur_MtGA_PrimeA
           + f.m_cur_MtAE_PrimeA + f.m_cur_MtRIP_PrimeA;
}

}  // namespace

void frmCalc_T100::CALC_GarEPP()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarEPP"), m_bGarEPP, QStringLiteral(" Calcul garantie EPP , en cours"),
        [this] { return modT100::Calc_Garantie_EPP(sommeS2(*this), m_iPrAgePlusProcheAniv, m_PrSexe); },
        m_cur_MtEPP_PrimeA, m_cur_MtEPP_PrimeM);
}

// The insured's own waiver, on the owner's table.
void frmCalc_T100::CALC_GarEPA()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarEPA"), m_bGarEPA, QStringLiteral(" Calcul garantie EPA , en cours"),
        [this] { return modT100::Calc_Garantie_EPP(sommeS2(*this), m_AEC.iAge, m_AEC.Sexe); }, m_cur_MtEPA_PrimeA,
        m_cur_MtEPA_PrimeM);
}

void frmCalc_T100::CALC_GarEPP25()
{
    calculerAvenant(
        *this, QStringLiteral("CALC_GarEPP25"), m_bGarEPP25, QStringLiteral(" Calcul garantie EPP25 , en cours"),
        [this] {
            // The premiums left until the insured turns 25 or the owner 60, whichever comes first.
            const qint16 nbPrimes = qMin(qint16(25 - m_AEC.iAge), qint16(60 - m_iPrAgePlusProcheAniv));
            return modT100::Calc_Garantie_EPP25(sommeS2(*this), m_iPrAgePlusProcheAniv, nbPrimes);
        },
        m_cur_MtEPP25_PrimeA, m_cur_MtEPP25_PrimeM);
}

// The riders priced on other premiums, RIP before the three waivers that include it.
void frmCalc_T100::CALC_CeQuiDepend_desPrimes()
{
    modUtil::Trap(
        Module, QStringLiteral("CALC_CeQuiDepend_desPrimes"),
        [&] {
            if (m_bGarRIP && m_iRIP_NbDuree > 0)
                CALC_GarRIP();
            if (m_bGarEPP)
                CALC_GarEPP();
            if (m_bGarEPA)
                CALC_GarEPA();
            if (m_bGarEPP25)
                CALC_GarEPP25();
        },
        NoIcon);
}
