// The Velmora form's comparison of options and premium-refund table, prepared for the illustration.
#include "frmCalc_Velmora.h"

#include "Clock.h"
#include "modUtil.h"
#include "mod_Velmora.h"

#include <QVariant>
#include <algorithm>

namespace {

const QString Module = QStringLiteral("frmCalc_Velmora");
const modUtil::ErrorReport NoIcon{QStringLiteral(" Msg ..."), false, QString()};

const QString CodesMalGrave[] = {QStringLiteral("04Mal"), QStringLiteral("24Mal"), QStringLiteral("25Mal")};
// The comparison's own order of the payment options.
const QString CodesPaiement[] = {QStringLiteral("a_Vie"), QStringLiteral("65ans"), QStringLiteral("20ans")};

const QString A_Vie = QStringLiteral("a_Vie");
const QString Paie20 = QStringLiteral("20ans");
const QString Paie65 = QStringLiteral("65ans");

constexpr qint16 AgeFinTableau = 100;
constexpr qint16 AnneesUneParUne = 20;
constexpr qint16 AgeFinPaie65 = 65;
constexpr qint16 AgeFinExoPrimes = 60;
constexpr qint16 Pas = 5;

// A monthly amount as the form computes its premiums: 0.09 of the annual one, to the cent.
Currency mensuelle(Currency annuelle)
{
    return modUtil::ArondirCurrency_2decimales(annuelle * 0.09);
}

QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Comparison of options

Currency frmCalc_Velmora::rapPrimeOption(const QString &procedure, TauxGarantie taux, const QString &s_Cd_MalGrave,
                                         const QString &s_CdPaiement)
{
    Currency result;
    modUtil::Trap(
        Module, procedure,
        [&] {
            if (s_CdPaiement != Paie65 || m_bPaie_65ans_Disp)
                result = CALC_RABAIS(
                    taux(s_Cd_MalGrave, s_CdPaiement, m_AEC.iAge, m_AEC.Fumeur, m_AEC.Sexe, m_cur_MtMalGrave));
        },
        NoIcon);
    return result;
}

Currency frmCalc_Velmora::RAP_CALC_Mal_Grave(const QString &s_Cd_MalGrave, const QString &s_CdPaiement)
{
    return rapPrimeOption(QStringLiteral("RAP_CALC_Mal_Grave"), &mod_Velmora::CALC_Velmora_MAL_Grave, s_Cd_MalGrave,
                          s_CdPaiement);
}

Currency frmCalc_Velmora::RAP_CALC_RDPDeces(const QString &s_Cd_MalGrave, const QString &s_CdPaiement)
{
    return rapPrimeOption(QStringLiteral("RAP_CALC_RDPDeces"), &mod_Velmora::CALC_Velmora_GAR_RPDeces, s_Cd_MalGrave,
                          s_CdPaiement);
}

Currency frmCalc_Velmora::RAP_CALC_Ass_Vie(const QString &s_Cd_MalGrave, const QString &s_CdPaiement)
{
    return rapPrimeOption(QStringLiteral("RAP_CALC_Ass_Vie"), &mod_Velmora::CALC_Velmora_GAR_AssVie, s_Cd_MalGrave,
                          s_CdPaiement);
}

Currency frmCalc_Velmora::RAP_CALC_ExoPrimes(Currency Mt_Primes)
{
    Currency result;
    modUtil::Trap(
        Module, QStringLiteral("RAP_CALC_ExoPrimes"),
        [&] {
            if (m_bGar_ExoPrimes && Mt_Primes != Currency())
                result = CALC_RABAIS(mod_Velmora::CALC_Velmora_GAR_Exo_Primes(m_AEC.iAge, m_AEC.Sexe, Mt_Primes));
        },
        NoIcon);
    return result;
}

void frmCalc_Velmora::Rap_Preparer_Comparatif_Options()
{
    modUtil::Trap(
        Module, QStringLiteral("Rap_Preparer_Comparatif_Options"),
        [&] {
            m_cur_Comparatif.fill(Currency());
            for (int o = 0; o < 3; ++o) {
                for (int p = 0; p < 3; ++p) {
                    const QString &maladie = CodesMalGrave[o];
                    const QString &paiement = CodesPaiement[p];
                    const Currency I = RAP_CALC_Mal_Grave(maladie, paiement);
                    const Currency R = RAP_CALC_RDPDeces(maladie, paiement);
                    const Currency L = RAP_CALC_Ass_Vie(maladie, paiement);
                    Currency WI, WR, WL;
                    if (m_bGar_ExoPrimes) {
                        // Each variant's waiver on that variant's own premiums, as the form prices it.
                        WI = RAP_CALC_ExoPrimes(I);
                        WR = RAP_CALC_ExoPrimes(I + R);
                        WL = RAP_CALC_ExoPrimes(I + L);
                    }
                    const Currency mI = mensuelle(I);
                    // No illness premium to age 65 means the option is not offered: no fee either.
                    if (paiement == Paie65 && mI == Currency())
                        continue;
                    const Currency F = m_FraisAdm_cur_Mens;
                    m_cur_Comparatif[size_t(Comparatif_Index(o, p, 0))] = mI + mensuelle(WI) + F;
                    m_cur_Comparatif[size_t(Comparatif_Index(o, p, 1))] = mI + mensuelle(L) + mensuelle(WL) + F;
                    m_cur_Comparatif[size_t(Comparatif_Index(o, p, 2))] = mI + mensuelle(R) + mensuelle(WR) + F;
                }
            }
        },
        NoIcon);
}

// ---------------------------------------------------------------------------------------------
// Premium-refund table

Currency frmCalc_Velmora::RAP_CALC_MtPrimes_Increment(qint16 iNbAge_avant_Increment, qint16 i_Nb_Ann_Increment,
                                                      Currency &Prime_Annuelle)
{
    Currency total;
    modUtil::Trap(
        Module, QStringLiteral("RAP_CALC_MtPrimes_Increment"),
        [&] {
            Currency somme;
            Currency derniere;
            for (qint16 i = 1; i <= i_Nb_Ann_Increment; ++i) {
                // Each year at its own attained age: the waiver is no longer paid from 60.
                derniere =
                    iNbAge_avant_Increment + i < AgeFinExoPrimes ? m_Total_Ann : m_Total_Ann - m_ExoPrimes_curPrime_Ann;
                somme += derniere;
            }
            Prime_Annuelle = derniere;
            total = somme;
        },
        NoIcon);
    return total;
}

void frmCalc_Velmora::Rap_Preparer_Tableau_Remb_Primes()
{
    modUtil::ErrorReport how = NoIcon;
    // This box has always set its description further apart from the procedure line.
    how.boxProcedure = QStringLiteral("Rap_Preparer_Tableau_Remb_Primes\r\n\r\n");
    modUtil::Trap(
        Module, QStringLiteral("Rap_Preparer_Tableau_Remb_Primes"),
        [&] {
            db::Recordset &rs = *m_rsRap_Tableau_Remb_Primes;
            const bool paiementConnu = m_s_CdPaiement == A_Vie || m_s_CdPaiement == Paie20 || m_s_CdPaiement == Paie65;
            qint16 annee = 1;
            qint16 age = m_AEC.iAge;
            qint16 pas = 1;
            bool aligne = false;
            Currency primeAnnee = m_Total_Ann;
            Currency primeAjout = m_Total_Ann;
            Currency primesPayees;
            Currency rembDeces;
            Currency capitalDeces;

            while (age <= AgeFinTableau) {
                const bool paiementsFinis = (m_s_CdPaiement == Paie20 && annee > AnneesUneParUne)
                                            || (m_s_CdPaiement == Paie65 && age > AgeFinPaie65);
                if (paiementsFinis) {
                    primeAnnee = Currency();
                    primeAjout = Currency();
                } else if (paiementConnu) {
                    primesPayees += primeAjout;
                }

                const Currency taux = mod_Velmora::CALC_Velmora_Get_Taux_Remb_Primes(annee);
                Currency rembProgressif = primesPayees * taux;
                if (rembProgressif > m_cur_MtMalGrave)
                    rembProgressif = m_cur_MtMalGrave;
                rembProgressif = modUtil::ArondirCurrency_2decimales(rembProgressif);
                if (m_bGar_RPDeces)
                    rembDeces = std::min(primesPayees, m_cur_MtMalGrave);
                if (m_bGar_AssVie)
                    capitalDeces = m_cur_MtMalGrave;

                rs.AddNew();
                rs.setValue(QStringLiteral("Rpt_NoAssure"), m_AEC.lngNoAssure);
                rs.setValue(QStringLiteral("Rpt_NbAnneeAss"), annee);
                rs.setValue(QStringLiteral("Rpt_NbAgeAtteint"), age);
                rs.setValue(QStringLiteral("RPT_MtPrimes_Ann"), money(primeAnnee));
                rs.setValue(QStringLiteral("RPT_MtPrimes_Ann_Cumul"), money(primesPayees));
                rs.setValue(QStringLiteral("RPT_Mt_Assure_MalGraves"), money(m_cur_MtMalGrave));
                rs.setValue(QStringLiteral("RPT_Mt_Remb_Primes_Progressif"), money(rembProgressif));
                rs.setValue(QStringLiteral("RPT_Mt_Remb_Primes_Au_Deces"), money(rembDeces));
                rs.setValue(QStringLiteral("RPT_Mt_Capital_Assure_Au_Deces"), money(capitalDeces));
                rs.setValue(QStringLiteral("RPT_TRace_Cd_Paiement"), m_s_CdPaiement);
                rs.setValue(QStringLiteral("RPT_Trace_Taux_Remboursement"), money(taux));
                rs.setValue(QStringLiteral("RPT_Trace_bGar_Ass_Vie"), m_bGar_AssVie);
                rs.setValue(QStringLiteral("RPT_Trace_bGar_Remb_PD"), m_bGar_RPDeces);
                rs.setValue(QStringLiteral("RPT_Dt_Creation"), Clock::now());
                rs.Update();

                // After the twentieth year the table goes by attained ages that are multiples of 5.
                if (annee == AnneesUneParUne && !aligne && paiementConnu) {
                    qint16 k = age;
                    qint16 n = 0;
                    while (!modUtil::Verifier_Modulo_x(k, Pas)) {
                        ++k;
                        ++n;
                    }
                    aligne = true;
                    pas = n == 0 ? Pas : n;
                }

                const qint16 ageAvant = age;
                age += pas;
                annee += pas;
                primeAjout = RAP_CALC_MtPrimes_Increment(ageAvant, pas, primeAnnee);
                if (aligne)
                    pas = Pas;
            }
        },
        how);
}
