// The Velmora illustration: the view/print button, the comparison of options and the premium-refund
// table, and the rows handed to the report.
#include "frmCalc_Velmora.h"

#include "ClientScreen.h"
#include "Clock.h"
#include "Money.h"
#include "ReportHeader.h"
#include "TQ_Barcode.h"
#include "VelmoraReports.h"
#include "WorkUnderWay.h"
#include "db/Recordset.h"
#include "frmCrViewer.h"
#include "frmVelmo_Choix_Impresion.h"
#include "modMain.h"
#include "modUtil.h"
#include "mod_Velmora.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVariant>
#include <algorithm>

namespace {

const QString Module = QStringLiteral("frmCalc_Velmora");
using modUtil::NoIcon;

// The position in this array is used as an index elsewhere: it picks the option in the comparison,
// the first three coverage rows, their title numbers and the section flags. The codes must stay in
// the order 4, 24, 25, in step with ColMalGrave.
const QString CodesMalGrave[] = {QStringLiteral("04Mal"), QStringLiteral("24Mal"), QStringLiteral("25Mal")};
// The comparison's own order of the payment options.
const QString CodesPaiement[] = {QStringLiteral("a_Vie"), QStringLiteral("65ans"), QStringLiteral("20ans")};

// These three are compared with m_s_CdPaiement and with the entries of CodesPaiement, so the texts
// must match on both sides. A code equal to none of them is treated as unknown: no premiums are
// accumulated in the refund table and no payment label is written.
const QString A_Vie = QStringLiteral("a_Vie");
const QString Paie20 = QStringLiteral("20ans");
const QString Paie65 = QStringLiteral("65ans");

// The last attained age given a row, itself included: the table's loop runs while the age is at
// most 100.
constexpr qint16 AgeFinTableau = 100;
constexpr qint16 AnneesUneParUne = 20;
// Age 65 is still a paying year. The premiums stop on the first row whose age is above it.
constexpr qint16 AgeFinPaie65 = 65;
// The first age without the waiver premium: 59 still pays it, 60 does not.
constexpr qint16 AgeFinExoPrimes = 60;
constexpr qint16 Pas = 5;

// A monthly amount as the form computes its premiums: 0.09 of the annual one, to the cent.
Currency mensuelle(Currency annuelle)
{
    // 1,234.56 a year gives 111.1104, so 111.11 a month. Twelve such months come to 108 % of the
    // annual premium, so an annual amount can't be had by multiplying this one by 12.
    return modUtil::ArondirCurrency_2decimales(annuelle * 0.09);
}

// Wraps the amount in its own type, so the variant holds a Currency and not a floating-point
// number.
QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Viewing and printing

void frmCalc_Velmora::Voir_Imprimer()
{
    // The preparation lets pending events run: a second click must not start another inside it.
    if (m_bRapport_EnCours)
        return;
    // The guard puts the flag back on every way out, the early returns and an exception included.
    // Without that, one cancelled dialog would leave the button dead.
    const QScopedValueRollback<bool> enCours(m_bRapport_EnCours, true);
    if (!Valider_Rapport_Save())
        return;

    // A guarded pointer, because the modal dialog runs its own event loop and can be destroyed
    // there. It then reads as null after ShowModal, and the choices must not be fetched from it.
    QPointer<frmVelmo_Choix_Impresion> choix = formInstance<frmVelmo_Choix_Impresion>();
    if (choix->isUnloaded())
        return;
    choix->Init_Lang_Velm_Imp();
    choix->ShowModal();
    if (!choix)
        return;
    // Copied first and tested alone: when no report is wanted, the section choices of the last
    // illustration are left as they were.
    m_b_Rapport = choix->g_b_Rapport;
    if (!m_b_Rapport)
        return;
    // The preparation reads these members, not the dialog. They decide which steps Rap_Preparer
    // runs and which flags Rap_Fixer_Sections sets, so they must all be copied before it starts.
    m_b_Sec_Couv = choix->g_b_Sec_Couv;
    m_b_Sec_Somaire = choix->g_b_Sec_Somaire;
    m_b_Sec_ResumeProtect = choix->g_b_Sec_ResumeProtect;
    m_b_Sec_Desc_Mal = choix->g_b_Sec_Desc_Mal;
    m_b_Sec_Desc_Assistance = choix->g_b_Sec_Desc_Assistance;
    m_b_Sec_Statistique = choix->g_b_Sec_Statistique;

    // Declared outside the block below so that it outlives it: the work marker is destroyed at the
    // closing brace, before the viewer is shown modally.
    QPointer<frmCrViewer> viewer;
    {
        const WorkUnderWay work;
        setHourglass(true);
        Rap_Preparer_CodeBarre();
        // Stays false when the language is neither F nor A, so in that case too no viewer is
        // opened.
        bool prepare = false;
        if (g_s_Langue == QLatin1String("F")) {
            Set_StatusBar(QStringLiteral(" Préparation du rapport, en cours"), 1);
            prepare = Rap_Preparer_Main();
        } else if (g_s_Langue == QLatin1String("A")) {
            Set_StatusBar(QStringLiteral(" Report preparation, in progress"), 1);
            prepare = Rap_Preparer_Main_Anglais();
        }
        // A preparation that failed leaves rows of no use, or of another client: nothing is shown.
        if (prepare)
            viewer = formInstance<frmCrViewer>();
        if (viewer)
            viewer->Init_Rapport(QStringLiteral("Velmora"), m_AEC.prenomNom());
        // Reached whether the preparation succeeded or not, so the pointer and the status text
        // don't stay in their busy state after a failure.
        setHourglass(false);
        Set_StatusBar(QString(), 1);
    }
    // Tested again because the viewer may have gone, or been unloaded, since it was obtained:
    // Init_Rapport has run in between.
    if (viewer && !viewer->isUnloaded()) {
        viewer->Init_Lang_CrViewer();
        viewer->ShowModal();
    }
}

// ---------------------------------------------------------------------------------------------
// Comparison of options

Currency frmCalc_Velmora::rapPrimeOption(const QString &procedure, TauxGarantie taux, const QString &s_Cd_MalGrave,
                                         const QString &s_CdPaiement)
{
    // Assigned only once both the rate and the discount have been worked out. If the body stops
    // earlier, the caller gets zero, the same answer as for an option that isn't offered. The
    // 65-year option is priced only when m_bPaie_65ans_Disp allows it; the other two are always
    // priced.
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

// This and the next two differ only in the rate function they pass and the procedure name given
// for the error box. The rate functions must therefore share the TauxGarantie signature. The
// amounts returned are annual, discount included.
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
    // Zero when the waiver isn't chosen or there is nothing to waive; the rate function isn't
    // called in either case. The premium passed in is already discounted, and the waiver's own
    // price is discounted again on its own.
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
            // The cells are cleared first because an option that isn't offered is skipped further
            // down. Without this it would keep the amounts of the previous illustration.
            m_cur_Comparatif.fill(Currency());
            for (int o = 0; o < 3; ++o) {
                for (int p = 0; p < 3; ++p) {
                    const QString &maladie = CodesMalGrave[o];
                    const QString &paiement = CodesPaiement[p];
                    // The three annual premiums of one illness and payment pair. The life and
                    // refund amounts are priced here whether or not those riders are chosen on the
                    // form, since the comparison shows each variant side by side.
                    const Currency I = RAP_CALC_Mal_Grave(maladie, paiement);
                    const Currency R = RAP_CALC_RDPDeces(maladie, paiement);
                    const Currency L = RAP_CALC_Ass_Vie(maladie, paiement);
                    Currency WI, WR, WL;
                    if (m_bGar_ExoPrimes) {
                        // Each variant's waiver on that variant's own premiums, as the form prices it.
                        WI = RAP_CALC_ExoPrimes(I);
                        // The waiver is priced on the sum, not added up from separate waivers.
                        // With I = 500 and R = 100 it is asked for on 600, and the variant with
                        // the life rider gets its own figure from I + L.
                        WR = RAP_CALC_ExoPrimes(I + R);
                        WL = RAP_CALC_ExoPrimes(I + L);
                    }
                    // Each premium is rounded to the cent before the sum is made. Two premiums of
                    // 100.05 give 9.00 each, so 18.00, where their total of 200.10 would give
                    // 18.01. Moving the rounding to the end would change the printed figures by a
                    // cent here and there.
                    const Currency mI = mensuelle(I);
                    // No illness premium to age 65 means the option is not offered: no fee either.
                    if (paiement == Paie65 && mI == Currency())
                        continue;
                    const Currency F = m_FraisAdm_cur_Mens;
                    // The last index is the variant: 0 is the illness coverage alone, 1 adds the
                    // life rider, 2 adds the refund on death. ColVariante names the columns in
                    // that same order. The monthly fee is added once to each cell and is neither
                    // discounted nor put through the 0.09 factor.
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
    // Adds up the premiums of the years after iNbAge_avant_Increment and hands back the last
    // year's premium through Prime_Annuelle. From age 55 over 5 years, with 1,000 a year of which
    // 40 is the waiver, ages 56 to 59 count 1,000 and age 60 counts 960: the total is 4,960 and
    // Prime_Annuelle is 960. The end of the payment period isn't looked at here; the caller sets
    // both amounts to zero once it has passed.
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
            // Both results are set after the loop, so a failure inside it leaves the caller's
            // annual premium unchanged. With no year to add, both come out as zero.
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
            // With an unknown code the rows are still written, but the cumulative premiums stay at
            // zero and the table goes on one year at a time to the end.
            const bool paiementConnu = m_s_CdPaiement == A_Vie || m_s_CdPaiement == Paie20 || m_s_CdPaiement == Paie65;
            qint16 annee = 1;
            qint16 age = m_AEC.iAge;
            qint16 pas = 1;
            bool aligne = false;
            // Two different amounts from here on. primeAnnee is the premium of the row's last
            // year, the one shown; primeAjout is the sum for all the years the row covers, the one
            // accumulated. They are equal as long as the rows are one year apart.
            Currency primeAnnee = m_Total_Ann;
            Currency primeAjout = m_Total_Ann;
            Currency primesPayees;
            // Declared outside the loop and set only when the matching rider is chosen, so without
            // the rider each row shows zero.
            Currency rembDeces;
            Currency capitalDeces;

            while (age <= AgeFinTableau) {
                // No step straddles the end of the payments. The 20-year option ends with the last
                // single-year row, and the later steps stop on multiples of 5, so they land on 65
                // exactly. That is why a row is either wholly paid or not paid at all.
                const bool paiementsFinis = (m_s_CdPaiement == Paie20 && annee > AnneesUneParUne)
                                            || (m_s_CdPaiement == Paie65 && age > AgeFinPaie65);
                if (paiementsFinis) {
                    // Overwrites what RAP_CALC_MtPrimes_Increment returned at the end of the
                    // previous turn. The premiums already paid are kept, so the refunds go on
                    // being worked out on them.
                    primeAnnee = Currency();
                    primeAjout = Currency();
                } else if (paiementConnu) {
                    primesPayees += primeAjout;
                }

                const Currency taux = mod_Velmora::CALC_Velmora_Get_Taux_Remb_Primes(annee);
                // The share of the premiums paid is capped at the insured amount, then rounded.
                // With 12,000 paid and a rate of 0.5 the refund is 6,000; if the insured amount is
                // 5,000 it is 5,000.
                Currency rembProgressif = primesPayees * taux;
                if (rembProgressif > m_cur_MtMalGrave)
                    rembProgressif = m_cur_MtMalGrave;
                rembProgressif = modUtil::ArondirCurrency_2decimales(rembProgressif);
                if (m_bGar_RPDeces)
                    rembDeces = std::min(primesPayees, m_cur_MtMalGrave);
                if (m_bGar_AssVie)
                    capitalDeces = m_cur_MtMalGrave;

                // One row for each turn of the loop. On rows several years apart, the annual
                // column holds the premium of the last year covered, so the cumulative column
                // can't be rebuilt by adding it up.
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
                    // Counts the years to the next multiple of 5. Someone insured at 37 is 56 in
                    // year 20, so n is 4 and the next row is age 60, year 24. At 36 the age is
                    // already 55: n is 0 and a full step of 5 is taken, otherwise the loop would
                    // stay on the same row forever.
                    qint16 k = age;
                    qint16 n = 0;
                    while (!modUtil::Verifier_Modulo_x(k, Pas)) {
                        ++k;
                        ++n;
                    }
                    aligne = true;
                    pas = n == 0 ? Pas : n;
                }

                // The age before the step is kept because the premiums to add are those of the
                // years that follow it.
                const qint16 ageAvant = age;
                age += pas;
                annee += pas;
                // Must be called with the step just taken, before it is set back to 5 below. After
                // the alignment step of 4 years in the example above, four years are added; the
                // following rows add five.
                primeAjout = RAP_CALC_MtPrimes_Increment(ageAvant, pas, primeAnnee);
                if (aligne)
                    pas = Pas;
            }
        },
        how);
}

// ---------------------------------------------------------------------------------------------
// The illustration's rows, in French or in English

namespace {

// The French illustration's subreports, in the order the preparation opens them.
const char *const SousRapports[] = {
    "SubSommaire",        "SubComparatif",      "SubResume4",      "SubResume24",
    "SubResume25",        "SubRembPrimes",      "SubSectionD",     "SubSectionEFG",
    "SubSectionEFGpage2", "SubSectionEFGpage3", "SubAvenantVie",   "SubAvenantRembP",
    "SubAvenantExo",      "SubDesc4",           "SubDesc24",       "SubDesc24page2",
    "SubDesc24page3",     "SubDesc24page4",     "SubProgAss",      "SubProgAsspage2",
    "SubProgAsspage3",    "SubProgAsspage4",    "SubStatistiques", "SubStatistiquespage2",
    "SubExigences"};
// The English one's, all bound to rows.
const char *const SousRapportsAng[] = {"SubSummary", "SubComparative", "SubRequirements", "SubProgRefund"};

// Column name parts of the comparison row, by the comparison's own order (see Comparatif_Index).
const char *const ColMalGrave[] = {"4", "24", "25"};
// Same order as CodesPaiement, lifetime then 65 then 20, since one index serves both. Swapping
// either list alone would print amounts under the wrong payment option.
const char *const ColPaiement[] = {"Vie", "65", "20"};
const char *const ColVariante[] = {"Mal", "Vie", "Remb"};

}  // namespace

// What differs between the French and the English preparation.
struct frmCalc_Velmora::TextesRapport {
    // The two preparations fill this by position, so a field added or moved here has to be added
    // or moved in both lists. The statut texts go to the status bar, the etape texts to the error
    // box.
    QString procedure;
    bool anglais;
    int premierTitre;  // sequence number of the first coverage title
    // The comparison's footnote is noteDebut and noteFin, with noteExo between them when the
    // waiver is chosen. The spaces and the final punctuation are part of the pieces.
    QString noteDebut, noteExo, noteFin;
    // The group's name, m_sRabaisProg, goes between rabais2 and rabais3, which carry the opening
    // and closing brackets.
    QString rabais1, rabais2, rabais3;
    QString statutComparatif, statutExigences, statutRemb;
    QString etapeComparatif, etapeExigences, etapeEntete, etapeRemb;
    // Indexed like the seven coverage rows in Rap_Preparer: three illness coverages, life, refund
    // on death, waiver, fees.
    QString etapeGaranties[7];
    QString paieAVie, paie20, paie65;
    QString lblFumeur, lblPreneur;
    QString aucunMontant;
};

bool frmCalc_Velmora::Rap_Preparer_Main()
{
    // Built once, on the first call, and shared by later ones. The coverage titles used are
    // numbers 1 to 7.
    static const TextesRapport t{
        QStringLiteral("Rap_Preparer_Main"),
        false,
        1,
        QStringLiteral("Ce comparatif est basé sur des primes mensuelles et inclut"),
        QStringLiteral(" les primes de l'avenant d'exonération des primes ainsi que"),
        QStringLiteral(" les frais administratifs"),
        QStringLiteral("Ces primes incluent un rabais de 10 % pour une association "),
        QStringLiteral("ou un groupe reconnu et accepté par Ardenix Assurance ("),
        QStringLiteral(").  Le rabais n'est pas applicable sur les frais administratifs."),
        QStringLiteral("Calcul - RAPPORT - Tableau comparatif , en cours"),
        QStringLiteral("Calcul - RAPPORT - - Exigences de sélection , en cours"),
        QStringLiteral("Calcul - RAPPORT - Remboursement des primes , en cours"),
        QStringLiteral(" En cours / Calcul - RAPPORT - Tableau comparatif "),
        QStringLiteral(" En cours / Calcul - RAPPORT - Exigences de sélection "),
        QStringLiteral(" En cours / Info Client - représentant "),
        QStringLiteral(" En cours / Calcul - RAPPORT - Remboursement des primes "),
        {QStringLiteral(" En cours /Recherche Texte - 4 maladies "),
         QStringLiteral(" En cours /Recherche Texte - 24 maladies "),
         QStringLiteral(" En cours /Recherche Texte - 25 maladies "),
         QStringLiteral(" En cours /Recherche Texte - Avenant Assurance vie "),
         QStringLiteral(" En cours /Recherche Texte - Avenant Remboursement des primes au décès "),
         QStringLiteral(" En cours /Recherche Texte - Avenant Exonération des primes "),
         QStringLiteral(" En cours /Recherche Texte - Frais administratifs ")},
        QStringLiteral("À vie"),
        QStringLiteral("20 ans"),
        QStringLiteral("À 65 ans"),
        QStringLiteral("Fumeur"),
        QStringLiteral("Preneur : "),
        QStringLiteral("N/D"),
    };
    return Rap_Preparer(t);
}

bool frmCalc_Velmora::Rap_Preparer_Main_Anglais()
{
    // The coverage titles used here are numbers 11 to 17, in the same order as the French ones.
    static const TextesRapport t{
        QStringLiteral("Rap_Preparer_Main_Anglais"),
        true,
        11,
        QStringLiteral("This comparison is based on monthly premiums and includes"),
        QStringLiteral(" premium waiver rider premiums and"),
        QStringLiteral(" policy fees."),
        QStringLiteral("These premiums include the 10% discount granted to associations "),
        QStringLiteral("or recognized groups accepted by Ardenix Assurance ("),
        QStringLiteral(").  The discount is not applicable to policy fees."),
        QStringLiteral("Calculation - REPORT - Comparative chart , in progress"),
        QStringLiteral("Calculation - REPORT - Selection Requirements , in progress"),
        QStringLiteral("Calculation - REPORT - Premium refund , in progress"),
        QStringLiteral(" In progress / Calculation - REPORT - Comparative chart "),
        QStringLiteral(" In progress / Calculation - REPORT - Selection Requirements "),
        QStringLiteral(" In progress / Customer Info - Representative "),
        QStringLiteral(" In Progress / Calculation - REPORT - Premium refund "),
        {QStringLiteral(" In progress /Searching Text - 4 Illnesses "),
         QStringLiteral(" In Progress /Searching Text - 24 Illnesses "),
         QStringLiteral(" In Progress /Searching Text - 25 Illnesses "),
         QStringLiteral(" In Progress /Searching Text - Life insurance rider "),
         QStringLiteral(" In Progress /Searching Text - Refund of premium on death rider "),
         QStringLiteral(" In Progress /Searching Text - Premium waiver rider "),
         QStringLiteral(" In Progress /Searching Text - Policy fees ")},
        QStringLiteral("Lifetime"),
        QStringLiteral("20 years"),
        QStringLiteral("To age 65"),
        QStringLiteral("Smoker"),
        QStringLiteral("Policyholder: "),
        QStringLiteral("N/A"),
    };
    return Rap_Preparer(t);
}

// Our reports read their rows only from what the form binds to them: there is no table file to
// point anywhere. What stays of this step is making sure the report and every subreport the
// preparation will bind are there, before any row is prepared for them.
void frmCalc_Velmora::Rap_Fixer_Emplacement_Tables()
{
    // Voir_Imprimer chooses the texts from the same g_s_Langue, so the report checked here is in
    // the language that Rap_Preparer binds through t.anglais.
    if (g_s_Langue == QLatin1String("F")) {
        report::Report &r = VelmoraReports::CR_Velm();
        for (const char *nom : SousRapports)
            r.subreport(QLatin1String(nom));
        QCoreApplication::processEvents();
    } else if (g_s_Langue == QLatin1String("A")) {
        report::Report &r = VelmoraReports::CRA_Velm();
        for (const char *nom : SousRapportsAng)
            r.subreport(QLatin1String(nom));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

void frmCalc_Velmora::Rap_Preparer_CodeBarre()
{
    // Client and submission are both given before the encoding is asked for. With no client screen
    // loaded, the client part is skipped and the submission is encoded all the same. The object is
    // local, so nothing of it is kept by this form.
    TQ_Barcode barcode;
    if (ClientScreen *screen = ClientScreen::loaded())
        barcode.Client(screen->Identite_Rapport());
    barcode.Velmora(BarcodeSubmission::from(*this));
    barcode.EncodeBarcode(QStringLiteral("8"), QStringLiteral("1"));
}

bool frmCalc_Velmora::Rap_Preparer(const TextesRapport &t)
{
    using ReportHeader::Ecrire_Texte;
    // The box names the stage the preparation had reached; none yet while the report is checked.
    modUtil::ErrorReport how{QStringLiteral(" Msg ..."), false, QString(), QString()};
    // Changes the stage of the ErrorReport while the body runs, so each call has to come before
    // the work it names.
    auto etape = [&how](const QString &texte) { how.stage = texte; };

    // The steps in the body depend on their order: the requirements come before the header that
    // quotes them, the comparison amounts before the comparison row, and all rows before the
    // binding. The result tells Voir_Imprimer whether there is anything to show.
    const bool ok = modUtil::Trap(
        Module, t.procedure,
        [&] {
            // 1. Reports there, requirement and refund rows emptied.
            Rap_Fixer_Emplacement_Tables();
            setHourglass(true);
            m_rsRap_Tableau_Remb_Primes->Requery();
            m_rsRap_Exigence_codes->Requery();

            // 3. The comparison and the requirements, for the summary.
            if (m_b_Sec_Somaire) {
                etape(t.etapeComparatif);
                Set_StatusBar(t.statutComparatif, 1);
                Rap_Preparer_Comparatif_Options();
                etape(t.etapeExigences);
                Set_StatusBar(t.statutExigences, 1);
                // The recordset is replaced here, not refilled. A report bound before this line
                // would still hold the old one, which is one reason the binding waits until the
                // end.
                m_rsRap_Exigence_codes = mod_Velmora::Calc_Velmora_Exigence(m_AEC.iAge, m_cur_MtMalGrave);
            } else {
                // The header row still names this submission's requirements, never those an
                // earlier illustration left; the requirement rows stay empty, as nothing prints them.
                m_rsRap_Exigence_codes = mod_Velmora::Calc_Velmora_Exigence(m_AEC.iAge, m_cur_MtMalGrave);
                m_rsRap_Exigence_codes->Requery();
            }

            // 4. The header row.
            etape(t.etapeEntete);
            // The client's identity comes from that screen. Without it the body is left before the
            // header recordset is touched.
            ClientScreen *screen = ClientScreen::loaded();
            if (!screen)
                throw AppError(modUtil::rt::ObjectNotSet,
                               QStringLiteral("Variable objet ou variable de bloc With non définie"));
            // A copy, so putting the sex and smoker values into English below doesn't alter the
            // client screen.
            ReportIdentity id = screen->Identite_Rapport();
            if (t.anglais) {
                // Only H and Oui are recognised; any other value, an empty one included, becomes F
                // and No. The French report prints the values as they are.
                id.Sexe = id.Sexe == QLatin1String("H") ? QStringLiteral("M") : QStringLiteral("F");
                id.Fumeur = id.Fumeur == QLatin1String("Oui") ? QStringLiteral("Yes") : QStringLiteral("No");
            }
            db::Recordset &entete = *m_rsRap_Assure_Repres;
            entete.Requery();
            entete.AddNew();
            ReportHeader::Ecrire_Client(entete, id, {true, false});
            entete.setValue(QStringLiteral("Velm_NoAssure"), id.lngNoAss);
            entete.setValue(QStringLiteral("Velm_Age"), id.iAge);
            entete.setValue(QStringLiteral("Velm_Montant"), money(m_cur_MtMalGrave));
            // Someone aged 18 counts as an adult. Below that, both the smoker label and the answer
            // are left blank. They are written after Ecrire_Client, so these values are the ones
            // that stand.
            const bool majeur = id.iAge >= 18;
            Ecrire_Texte(entete, QStringLiteral("Velm_lblFumeur"), majeur ? t.lblFumeur : QString());
            Ecrire_Texte(entete, QStringLiteral("As_Fumeur"), majeur ? id.Fumeur : QString());
            if (m_b_Preneur) {
                Ecrire_Texte(entete, QStringLiteral("Velm_PrNom"), m_PrNom);
                Ecrire_Texte(entete, QStringLiteral("Velm_lblPreneur"), t.lblPreneur);
                // A policyholder that is a company gets a name and a label but no birth date or
                // age. For a person, an invalid date is written as a null value.
                if (!m_b_Preneur_CIE) {
                    entete.setValue(QStringLiteral("Velm_PrDtNais"),
                                    m_PrDtNais.isValid() ? QVariant(m_PrDtNais.startOfDay()) : QVariant());
                    Ecrire_Texte(entete, QStringLiteral("Velm_PrAge"), QString::number(m_iPrAge));
                }
            } else {
                Ecrire_Texte(entete, QStringLiteral("Velm_PrNom"), QString());
                Ecrire_Texte(entete, QStringLiteral("Velm_lblPreneur"), QString());
            }
            Ecrire_Texte(entete, QStringLiteral("Velm_lblRabais"),
                         m_b_Rabais ? t.rabais1 + t.rabais2 + m_sRabaisProg + t.rabais3 : QString());
            // Both branches of step 3 have called Calc_Velmora_Exigence by now, so this text
            // belongs to the current age and amount. Read any earlier, it could be the previous
            // illustration's.
            Ecrire_Texte(entete, QStringLiteral("Velm_Exigence"), mod_Velmora::g_s_Exigences);
            ReportHeader::Ecrire_Representant(entete, id);
            entete.Update();
            // Events are let through only after Update, so nothing they trigger finds a header row
            // half written.
            QCoreApplication::processEvents();

            // 5. The coverage rows: the illness coverage, the riders chosen, the fees.
            if (m_b_Sec_Somaire) {
                QString paiement;  // Null: an unknown payment code writes nothing
                if (m_s_CdPaiement == A_Vie)
                    paiement = t.paieAVie;
                else if (m_s_CdPaiement == Paie20)
                    paiement = t.paie20;
                else if (m_s_CdPaiement == Paie65)
                    paiement = t.paie65;
                // What goes in the payment column: Libelle writes the payment label, NonEcrit
                // leaves the column untouched, and Vide writes an empty text.
                enum class Option { Libelle, NonEcrit, Vide };
                struct Ligne {
                    bool condition;
                    Currency montant;
                    Option option;
                    Currency mensuelle;
                    Currency annuelle;
                };
                // The position of a row fixes its title number and its stage text. The waiver is
                // at index 5, so it takes title 6 in French and 16 in English. At most one of the
                // first three conditions holds, as they compare one code with three different
                // ones. A rider needs to be both available and chosen.
                const Ligne lignes[7] = {
                    {m_s_Cd_MalGrave == CodesMalGrave[0], m_cur_MtMalGrave, Option::Libelle, m_MalGrave_curPrime_Mens,
                     m_MalGrave_curPrime_Ann},
                    {m_s_Cd_MalGrave == CodesMalGrave[1], m_cur_MtMalGrave, Option::Libelle, m_MalGrave_curPrime_Mens,
                     m_MalGrave_curPrime_Ann},
                    {m_s_Cd_MalGrave == CodesMalGrave[2], m_cur_MtMalGrave, Option::Libelle, m_MalGrave_curPrime_Mens,
                     m_MalGrave_curPrime_Ann},
                    {m_bGar_AssVie_Disp && m_bGar_AssVie, m_cur_MtMalGrave, Option::Libelle, m_AssVie_curPrime_Mens,
                     m_AssVie_curPrime_Ann},
                    {m_bGar_RPDeces_Disp && m_bGar_RPDeces, Currency(), Option::Libelle, m_RPDeces_curPrime_Mens,
                     m_RPDeces_curPrime_Ann},
                    {m_bGar_ExoPrimes_Disp && m_bGar_ExoPrimes, Currency(), Option::NonEcrit, m_ExoPrimes_curPrime_Mens,
                     m_ExoPrimes_curPrime_Ann},
                    {m_FraisAdm_cur_Ann > Currency(), Currency(), Option::Vide, m_FraisAdm_cur_Mens,
                     m_FraisAdm_cur_Ann},
                };
                db::Recordset &titres = *m_rsRap_Garanties_Main;
                db::Recordset &garanties = *m_rsRap_Garanties_UnAssure;
                for (int i = 0; i < 7; ++i) {
                    const Ligne &l = lignes[i];
                    if (!l.condition)
                        continue;
                    etape(t.etapeGaranties[i]);
                    // Goes back to the top before each search, so the result doesn't depend on
                    // where the previous row's search stopped.
                    titres.MoveFirst();
                    titres.Find(QStringLiteral("Rpt_NoSeqGarantie=") + QString::number(t.premierTitre + i));
                    // An illness row starts the list again; the riders and the fees follow it.
                    if (i < 3)
                        garanties.Requery();
                    garanties.AddNew();
                    garanties.setValue(QStringLiteral("Rpt_NoSeqGarantie"),
                                       db::required(titres, QStringLiteral("Rpt_NoSeqGarantie")));
                    garanties.setValue(QStringLiteral("Rpt_NoAssure"), m_lngNoAssure);
                    garanties.setValue(QStringLiteral("Rpt_bSelect"), true);
                    Ecrire_Texte(garanties, QStringLiteral("Rpt_Titre"),
                                 db::required(titres, QStringLiteral("Rpt_Titre")).toString());
                    garanties.setValue(QStringLiteral("Rpt_TxtMontant"), money(l.montant));
                    // Tests for null, not for empty: an unknown payment code leaves the column
                    // unwritten, which is not the same as writing an empty text.
                    if (l.option == Option::Libelle && !paiement.isNull())
                        Ecrire_Texte(garanties, QStringLiteral("Rpt_OptionPaiement"), paiement);
                    else if (l.option == Option::Vide)
                        Ecrire_Texte(garanties, QStringLiteral("Rpt_OptionPaiement"), QString());
                    garanties.setValue(QStringLiteral("Rpt_MtPrime_M"), money(l.mensuelle));
                    garanties.setValue(QStringLiteral("Rpt_MtPrime_A"), money(l.annuelle));
                    garanties.Update();
                    QCoreApplication::processEvents();
                }
            }

            // 6. The comparison row, whatever the sections.
            QCoreApplication::processEvents();
            db::Recordset &comparatif = *m_rsRap_Comparatif;
            comparatif.Requery();
            comparatif.AddNew();
            for (int o = 0; o < 3; ++o)
                for (int p = 0; p < 3; ++p)
                    for (int v = 0; v < 3; ++v) {
                        // Read with the same three indexes that filled the table, so the two sets
                        // of loops must change together.
                        const Currency cellule = m_cur_Comparatif[size_t(Comparatif_Index(o, p, v))];
                        // Zero marks an option that isn't offered, and prints as N/D or N/A. An
                        // offered option printed as zero can't be told from it.
                        const QString texte = cellule == Currency() ? t.aucunMontant
                                              : t.anglais           ? modUtil::FormatMontant(cellule, 2)
                                                                    : Money::formatDevise(cellule, 2);
                        // The column name is put together from the three indexes: o = 1, p = 2, v
                        // = 0 gives Rpt_Mt_24_20_Mal. The report's 27 columns must keep these
                        // names.
                        Ecrire_Texte(comparatif,
                                     QStringLiteral("Rpt_Mt_%1_%2_%3")
                                         .arg(QLatin1String(ColMalGrave[o]), QLatin1String(ColPaiement[p]),
                                              QLatin1String(ColVariante[v])),
                                     texte);
                    }
            // The waiver is mentioned under the same condition that adds it to the amounts, so the
            // note and the figures agree.
            Ecrire_Texte(comparatif, QStringLiteral("Rpt_TxtComparatif"),
                         m_bGar_ExoPrimes ? t.noteDebut + t.noteExo + t.noteFin : t.noteDebut + t.noteFin);
            comparatif.Update();
            QCoreApplication::processEvents();

            // 7. The premium-refund table.
            if (m_b_Sec_ResumeProtect) {
                etape(t.etapeRemb);
                Set_StatusBar(t.statutRemb, 1);
                Rap_Preparer_Tableau_Remb_Primes();
            }

            // 8. What the report prints.
            Rap_Fixer_Sections();

            // 9. The rows handed to the report.
            Rap_Delier();
            // Rap_Delier has just run, so no member still points to a report of the other
            // language, and m_rptSub_Autres is empty before the French loop appends to it.
            report::Report &r = t.anglais ? VelmoraReports::CRA_Velm() : VelmoraReports::CR_Velm();
            // A new illustration: none of the titles and positions the last one's events left.
            r.restoreTemplate();
            // The report gets a plain pointer and the form keeps ownership of the rows. They must
            // be unbound through Rap_Delier before the recordset is destroyed.
            r.setDataSource(m_rsRap_Assure_Repres.get());
            m_rptPrincipal = &r;
            if (t.anglais) {
                // The subreports are taken by position, so the order of SousRapportsAng matters
                // here, unlike the French list, which is matched by name.
                m_rptSubAng_Garanties = &r.subreport(QLatin1String(SousRapportsAng[0]));
                m_rptSubAng_Comparatif = &r.subreport(QLatin1String(SousRapportsAng[1]));
                m_rptSubAng_Exigences = &r.subreport(QLatin1String(SousRapportsAng[2]));
                m_rptSubAng_Remb_Primes = &r.subreport(QLatin1String(SousRapportsAng[3]));
                m_rptSubAng_Exigences->setDataSource(m_rsRap_Exigence_codes);
                m_rptSubAng_Garanties->setDataSource(m_rsRap_Garanties_UnAssure.get());
                m_rptSubAng_Comparatif->setDataSource(m_rsRap_Comparatif.get());
                m_rptSubAng_Remb_Primes->setDataSource(m_rsRap_Tableau_Remb_Primes.get());
            } else {
                // Four names get a member of their own because rows are bound to them. The other
                // 21 are only kept in the list, with no data source set here.
                for (const char *nom : SousRapports) {
                    report::Report &sub = r.subreport(QLatin1String(nom));
                    const QLatin1String n(nom);
                    if (n == QLatin1String("SubSommaire"))
                        m_rptSub_Garanties = &sub;
                    else if (n == QLatin1String("SubComparatif"))
                        m_rptSub_Comparatif = &sub;
                    else if (n == QLatin1String("SubRembPrimes"))
                        m_rptSub_Remb_Primes = &sub;
                    else if (n == QLatin1String("SubExigences"))
                        m_rptSub_Exigences = &sub;
                    else
                        m_rptSub_Autres.append(&sub);
                }
                // The four pointers are used without a test. Rap_Delier set them to null, so each
                // of their names must still be in SousRapports for the loop to have filled them.
                m_rptSub_Exigences->setDataSource(m_rsRap_Exigence_codes);
                m_rptSub_Garanties->setDataSource(m_rsRap_Garanties_UnAssure.get());
                m_rptSub_Comparatif->setDataSource(m_rsRap_Comparatif.get());
                m_rptSub_Remb_Primes->setDataSource(m_rsRap_Tableau_Remb_Primes.get());
            }
        },
        how);

    // 10.
    setHourglass(false);
    return ok;
}

void frmCalc_Velmora::Rap_Fixer_Sections()
{
    const bool resume = m_b_Sec_ResumeProtect;
    // At most one of the three is true. With an unknown code none is, and every flag that depends
    // on the illness coverage goes off.
    const bool m4 = m_s_Cd_MalGrave == CodesMalGrave[0];
    const bool m24 = m_s_Cd_MalGrave == CodesMalGrave[1];
    const bool m25 = m_s_Cd_MalGrave == CodesMalGrave[2];

    m_b_bSelect_Couverture = m_b_Sec_Couv;
    m_b_bSelect_Sommaire = m_b_Sec_Somaire;
    m_b_bSelect_comparatif = m_b_Sec_Somaire;
    m_b_bSelect_SectionA4 = resume && m4;
    m_b_bSelect_SectionA24 = resume && m24;
    m_b_bSelect_SectionA25 = resume && m25;
    if (!resume) {
        for (bool *f : {&m_b_bSelect_SectionBC_4Sans, &m_b_bSelect_SectionBC_4Deces, &m_b_bSelect_SectionBC_4Vie,
                        &m_b_bSelect_SectionBC_24Sans, &m_b_bSelect_SectionBC_24Deces, &m_b_bSelect_SectionBC_24Vie,
                        &m_b_bSelect_SectionBC_25Sans, &m_b_bSelect_SectionBC_25Deces, &m_b_bSelect_SectionBC_25Vie})
            *f = false;
    } else if (!(m_bGar_AssVie && m_bGar_RPDeces)) {
        // The form never has both riders chosen; were it so, the flags would stay as they were.
        const bool sans = !m_bGar_AssVie && !m_bGar_RPDeces;
        // Both riders together are excluded at this point, so exactly one of sans, deces and vie
        // is true. With code 24Mal and the refund on death, only the 24Deces flag of the nine is
        // on.
        const bool deces = m_bGar_RPDeces;
        const bool vie = m_bGar_AssVie;
        m_b_bSelect_SectionBC_4Sans = m4 && sans;
        m_b_bSelect_SectionBC_4Deces = m4 && deces;
        m_b_bSelect_SectionBC_4Vie = m4 && vie;
        m_b_bSelect_SectionBC_24Sans = m24 && sans;
        m_b_bSelect_SectionBC_24Deces = m24 && deces;
        m_b_bSelect_SectionBC_24Vie = m24 && vie;
        m_b_bSelect_SectionBC_25Sans = m25 && sans;
        m_b_bSelect_SectionBC_25Deces = m25 && deces;
        m_b_bSelect_SectionBC_25Vie = m25 && vie;
    }
    const ClientScreen *screen = ClientScreen::loaded();
    // The age on the client screen is preferred, as it is the one printed in the header. The
    // form's own age serves only when that screen isn't loaded.
    const qint16 age = screen ? screen->Identite_Rapport().iAge : m_AEC.iAge;
    // Age 55 still gets this section; 56 doesn't.
    m_b_bSelect_SectionD = resume && age <= 55;
    m_b_bSelect_SectionEFG = resume;
    m_b_bSelect_SectionHRembP = resume && m_bGar_RPDeces;
    m_b_bSelect_SectionHVie = resume && m_bGar_AssVie;
    m_b_bSelect_SectionI = resume && m_bGar_ExoPrimes;
    m_b_bSelect_Desc4 = m_b_Sec_Desc_Mal && m4;
    m_b_bSelect_Desc24 = m_b_Sec_Desc_Mal && m24;
    m_b_bSelect_Desc25 = m_b_Sec_Desc_Mal && m25;
    m_b_bSelect_Assistance = m_b_Sec_Desc_Assistance;
    m_b_bSelect_Statistiques = m_b_Sec_Statistique;
}

// The reports keep no row of a form that is going, or of an earlier preparation.
void frmCalc_Velmora::Rap_Delier()
{
    // Null entries are normal: nothing is bound before the first illustration, and afterwards only
    // the members of one language are filled.
    for (report::Report *r :
         {m_rptPrincipal, m_rptSub_Exigences, m_rptSub_Garanties, m_rptSub_Comparatif, m_rptSub_Remb_Primes,
          m_rptSubAng_Garanties, m_rptSubAng_Comparatif, m_rptSubAng_Exigences, m_rptSubAng_Remb_Primes})
        if (r)
            r->setDataSource(nullptr);
    // Cleared so that a second call does nothing. The reports themselves aren't deleted, as these
    // members only point to them. m_rptSub_Autres needs no unbinding, since the preparation sets
    // no data source on its reports.
    m_rptPrincipal = nullptr;
    m_rptSub_Exigences = m_rptSub_Garanties = m_rptSub_Comparatif = m_rptSub_Remb_Primes = nullptr;
    m_rptSubAng_Garanties = m_rptSubAng_Comparatif = m_rptSubAng_Exigences = m_rptSubAng_Remb_Primes = nullptr;
    m_rptSub_Autres.clear();
}
