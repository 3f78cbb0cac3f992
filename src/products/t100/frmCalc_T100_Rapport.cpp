// The T100 illustration's rows: the header row, one row per coverage of the submission and the
// cash values of the base coverage, handed to CRW_T100_DSR. None of them ever reaches the file.
#include "frmCalc_T100.h"

#include "ClientScreen.h"
#include "Money.h"
#include "PreparationRapport.h"
#include "ReportHeader.h"
#include "ValeursRachat.h"
#include "T100Reports.h"
#include "db/Recordset.h"
#include "modT100.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QDate>
#include <QVariant>
#include <limits>

namespace {

const QString Module = QStringLiteral("frmCalc_T100");

// The subreports, in the order the preparation opens them.
const QString SousRapportMontants = QStringLiteral("SubGarantiesMontants");
const QString SousRapportDesc = QStringLiteral("SubGarantiesDesc");
const QString SousRapportValeurs = QStringLiteral("SubValeursRachat");

// The variant holds the Currency itself, not a double or a text, so the premium columns receive
// the exact amount.
QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

// An amount as the illustration prints it: the regional money format, whole dollars.
QString devise(Currency amount)
{
    return Money::formatDevise(amount, 0);
}

// Narrows with a check, because the plain cast below would quietly change a value out of range.
// 32767 passes; 32768 raises the Overflow error instead of turning into -32768.
qint16 entier16(int value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw modUtil::rt::error(modUtil::rt::Overflow);
    return qint16(value);
}

}  // namespace

// Our reports read their rows only from what the form binds to them: there is no table file to
// point anywhere. What stays of this step is making sure the report and the three subreports
// the preparation binds are there before any row is prepared for them.
void frmCalc_T100::Rap_Fixer_Emplacement_Tables()
{
    // Sets the three subreport pointers but not m_rptPrincipal, which Rap_Preparer_Main sets only
    // once the main report is bound. If a run fails in between, the next Rap_Delier skips the main
    // report and still unbinds the subreports.
    report::Report &r = T100Reports::CRW_T100_DSR();
    m_rptSousRapport1 = &r.subreport(SousRapportMontants);
    m_rptSousRapport2 = &r.subreport(SousRapportDesc);
    m_rptSousRapport3 = &r.subreport(SousRapportValeurs);
    // Events are handled here while the report is half prepared, so slots of the form may run
    // between this step and the first row.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The work is split in two callables given to Preparer_Rapport: commencer unbinds the last report
// and fetches the subreports, and the body fills the three recordsets, then binds them. The body
// rewrites etape before a stage starts, so when something throws it names the stage under way.
bool frmCalc_T100::Rap_Preparer_Main()
{
    using ReportHeader::Ecrire_Texte;
    const auto commencer = [this] {
        // A failure before the binding must not leave the last report's binding to rows that now
        // hold part of this one.
        Rap_Delier();
        // Has to follow Rap_Delier, which works through the pointers kept from the previous run;
        // this call replaces them.
        Rap_Fixer_Emplacement_Tables();
    };
    return Preparer_Rapport(Module, QStringLiteral("Rap_Preparer_Main"), *cnRap, commencer, [&](QString &etape) {
        // The counter numbers this report. The rows of a form that goes must not stay bound.
        if (++m_lngNoRapport == 1) {
            // Taken on the form's first report only, so the destroyed signal is connected once
            // however many reports follow. The addresses are copied because the handler cannot go
            // through the form's members.
            const db::Recordset *lignes[] = {rsRap_Assure_Repres.get(), rsRap_Garanties_UnAssure.get(),
                                             rsRap_ValRachat_UnAssure.get()};
            // Qt emits destroyed from the QObject destructor, when the members of the derived form
            // are already gone. The handler therefore captures addresses instead of the form, and
            // must only pass them on, not read rows through them. An exception leaving it would
            // end the program, hence the catch.
            connect(this, &QObject::destroyed, [lignes] {
                try {
                    report::Report &r = T100Reports::CRW_T100_DSR();
                    for (const db::Recordset *rs : lignes)
                        r.releaseRows(rs);
                } catch (const std::exception &) {
                    // Never made: nothing to let go of.
                }
            });
        }

        // 4.
        const QString exigence = modT100::Calc_T100_Exigence(m_curMtBase + m_cur_MtGA, m_AEC.iAge);

        // 5, 6. The header row.
        etape = QStringLiteral(" En cours / Info Client - représentant ");
        // The client's identity is read from the client screen, so that screen must be loaded. If
        // it is not, the report stops with ObjectNotSet before the header recordset is touched.
        ClientScreen *screen = ClientScreen::loaded();
        if (!screen)
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        const ReportIdentity id = screen->Identite_Rapport();
        db::Recordset &entete = *rsRap_Assure_Repres;
        entete.Requery();
        entete.AddNew();
        Ecrire_Texte(entete, QStringLiteral("T100_Exigence"), exigence);
        // As_NoAssure takes the report counter here, not the client's number. The coverage rows
        // below carry m_lngNoAssure in Rpt_NoAssure, so the two columns do not hold the same
        // value.
        entete.setValue(QStringLiteral("As_NoAssure"), m_lngNoRapport);
        ReportHeader::Ecrire_Client(entete, id, {false, true});
        // The printed age comes from the client screen, while the requirement text and the cash
        // values are worked out from m_AEC.iAge.
        entete.setValue(QStringLiteral("T100_Age"), id.iAge);
        ReportHeader::Ecrire_Representant(entete, id);
        // Both branches write the same five owner columns, so the header row has a value set for
        // each of them with or without an owner. A new owner column belongs in both.
        if (m_b_Preneur) {
            Ecrire_Texte(entete, QStringLiteral("T100_PrNom"), m_PrNom);
            Ecrire_Texte(entete, QStringLiteral("T100_PrAge"), QString::number(m_iPrAgePlusProcheAniv));
            entete.setValue(QStringLiteral("T100_PrDtNais"),
                            m_PrDtNais.isValid() ? QVariant(m_PrDtNais.startOfDay()) : QVariant());
            // Only two values can be printed: "H" stays "H", and anything else, an empty text
            // included, gives "F". The smoker column works the same way, with "Non" for anything
            // but "Oui".
            Ecrire_Texte(entete, QStringLiteral("T100_PrSexe"),
                         m_PrSexe == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("F"));
            Ecrire_Texte(entete, QStringLiteral("T100_PrFumeur"),
                         m_PrFumeur == QLatin1String("Oui") ? QStringLiteral("Oui") : QStringLiteral("Non"));
        } else {
            Ecrire_Texte(entete, QStringLiteral("T100_PrNom"), QString());
            Ecrire_Texte(entete, QStringLiteral("T100_PrAge"), QString());
            // The date whose serial number is 1.
            entete.setValue(QStringLiteral("T100_PrDtNais"), QDate(1899, 12, 31).startOfDay());
            Ecrire_Texte(entete, QStringLiteral("T100_PrSexe"), QString());
            Ecrire_Texte(entete, QStringLiteral("T100_PrFumeur"), QString());
        }
        // The row is completed before pending events are handled, so no slot meets a header still
        // being filled.
        entete.Update();
        QCoreApplication::processEvents();

        // 7, 8. The coverage rows: the base coverage, then each rider chosen and available.
        etape = QStringLiteral("En cours /Recherche Texte - Garantie de Base ");
        db::Recordset &garanties = *rsRap_Garanties_UnAssure;
        db::Recordset &titres = *rsRap_Garanties_Main;
        // Requeried once, ahead of the loop; inside it, the query would run again over the
        // coverage rows already added.
        garanties.Requery();

        // How a coverage fills its amount column: a formatted amount, an empty text, nothing
        // written at all, or a number of years.
        enum class Montant { Devise, Vide, NonEcrit, Duree };
        // One line of the table below. The flags and amounts are copied from the form's members
        // when the table is built, so each report sees the values of that moment, and events
        // handled between rows no longer change them.
        struct Ligne {
            int code;
            bool ajoutee;
            Montant montant;
            Currency mt;
            Currency primeA, primeM;
            const char *etape;
        };
        // A rider gets a row only when it is both offered and chosen; the base coverage always
        // gets one. Rows are added in the order listed here. The codes are looked up in the title
        // table and jump from 7 to 9.
        const Ligne lignes[] = {
            {0, true, Montant::Devise, m_curMtBase, m_cur_MtBase_PrimeA, m_cur_MtBase_PrimeM,
             "En cours /Recherche Texte - Garantie de Base "},
            {1, m_bGarEPP_Disp && m_bGarEPP, Montant::Vide, Currency(), m_cur_MtEPP_PrimeA, m_cur_MtEPP_PrimeM,
             " En cours /Recherche Texte - Garantie EPP "},
            {2, m_bGarEPA_Disp && m_bGarEPA, Montant::NonEcrit, Currency(), m_cur_MtEPA_PrimeA, m_cur_MtEPA_PrimeM,
             " En cours /Recherche Texte - Garantie EPA "},
            {3, m_bGarEPP25_Disp && m_bGarEPP25, Montant::Vide, Currency(), m_cur_MtEPP25_PrimeA, m_cur_MtEPP25_PrimeM,
             " En cours /Recherche Texte - Garantie EPP25 "},
            {4, m_bGarDIMTI_Disp && m_bGarDIMTI, Montant::Devise, m_cur_MtDIMTI, m_cur_MtDIMTI_PrimeA,
             m_cur_MtDIMTI_PrimeM, " En cours /Recherche Texte - Garantie DIMTI "},
            {5, m_bGarDID_Disp && m_bGarDID, Montant::Devise, m_cur_MtDID, m_cur_MtDID_PrimeA, m_cur_MtDID_PrimeM,
             " En cours /Recherche Texte - Garantie DID "},
            {6, m_bGarRIP_Disp && m_bGarRIP, Montant::Duree, Currency(), m_cur_MtRIP_PrimeA, m_cur_MtRIP_PrimeM,
             " En cours /Recherche Texte - Garantie RIP "},
            {7, m_bGarGA_Disp && m_bGarGA, Montant::Devise, m_cur_MtGA, m_cur_MtGA_PrimeA, m_cur_MtGA_PrimeM,
             " En cours /Recherche Texte - Garantie GA "},
            {9, m_bGarAE_Disp && m_bGarAE, Montant::Devise, m_cur_MtAE, m_cur_MtAE_PrimeA, m_cur_MtAE_PrimeM,
             " En cours /Recherche Texte - Garantie AE "},
        };
        for (const Ligne &l : lignes) {
            if (!l.ajoutee)
                continue;
            etape = QString::fromUtf8(l.etape);
            // Back to the first row before each search, so the result does not depend on where the
            // previous coverage's search stopped.
            titres.MoveFirst();
            titres.Find(QStringLiteral("Rpt_NoSeqGarantie=") + QString::number(l.code));
            garanties.AddNew();
            // The number written is read from the title row the search stopped on, not from
            // l.code, so it comes from the same row as the titles copied below.
            garanties.setValue(QStringLiteral("Rpt_NoSeqGarantie"),
                               db::required(titres, QStringLiteral("Rpt_NoSeqGarantie")));
            garanties.setValue(QStringLiteral("Rpt_NoAssure"), m_lngNoAssure);
            garanties.setValue(QStringLiteral("Rpt_bSelect"), true);
            switch (l.montant) {
            case Montant::Devise:
                Ecrire_Texte(garanties, QStringLiteral("Rpt_TxMontantGarantie"), devise(l.mt));
                break;
            case Montant::Vide:
                Ecrire_Texte(garanties, QStringLiteral("Rpt_TxMontantGarantie"), QString());
                break;
            case Montant::Duree:
                // The amount column shows the length of the rider instead of a sum: a duration of
                // 10 gives "10 ans".
                Ecrire_Texte(garanties, QStringLiteral("Rpt_TxMontantGarantie"),
                             QString::number(m_iRIP_NbDuree) + QStringLiteral(" ans"));
                break;
            // The column stays as AddNew left it, which is not the same as the empty text written
            // for Vide.
            case Montant::NonEcrit:
                break;
            }
            garanties.setValue(QStringLiteral("Rpt_MtPrime_M"), money(l.primeM));
            garanties.setValue(QStringLiteral("Rpt_MtPrime_A"), money(l.primeA));
            // These columns are copied under the same name from the title row, so a name added
            // here must exist in both recordsets.
            for (const char *colonne : {"Rpt_TitreGarantie", "Rpt_CodeGarantie", "Rpt_Texte_Resume"}) {
                const QString c = QLatin1String(colonne);
                garanties.setValue(c, titres.value(c));
            }
            garanties.Update();
            QCoreApplication::processEvents();
        }

        // 9. The cash values report their own errors.
        QCoreApplication::processEvents();
        // The method traps its own errors and returns nothing, so a failure there does not stop
        // this one: the report is then bound to the cash value rows added so far.
        Rap_Preparer_ValRachat(m_curMtBase, m_AEC.iAge);

        // 10. The rows handed to the report.
        report::Report &r = T100Reports::CRW_T100_DSR();
        // A new illustration: none of what the last one's events left.
        r.restoreTemplate();
        r.setDataSource(rsRap_Assure_Repres.get());
        // Set after the main report has taken its rows, so a pointer that is not null tells
        // Rap_Delier there is a binding to undo.
        m_rptPrincipal = &r;
        // Looked up again after restoreTemplate, so the rows are bound to the subreports as they
        // stand once the template is restored.
        m_rptSousRapport1 = &r.subreport(SousRapportMontants);
        m_rptSousRapport2 = &r.subreport(SousRapportDesc);
        m_rptSousRapport3 = &r.subreport(SousRapportValeurs);
        m_rptSousRapport1->setDataSource(rsRap_Garanties_UnAssure.get());
        // Both coverage subreports read the same recordset; a change to its rows shows in the two
        // of them.
        m_rptSousRapport2->setDataSource(rsRap_Garanties_UnAssure.get());
        m_rptSousRapport3->setDataSource(rsRap_ValRachat_UnAssure.get());
    });
}

// Adds one row for each rate row that Preparer leaves to read. At age 45, a rate row for 20 years
// gives an attained age of 65 and two texts worked out from the rates and the base amount.
void frmCalc_T100::Rap_Preparer_ValRachat(const Currency &MtBase, qint16 Age)
{
    modUtil::Trap(
        Module, QStringLiteral("Rap_Preparer_ValRachat"),
        [&] {
            db::Recordset &taux = *rsValRachat;
            db::Recordset &valeurs = *rsRap_ValRachat_UnAssure;
            // Preparer gets both recordsets ready, and the loop starts from the row where it
            // leaves the rates. If that is already the end, no row is added.
            ValeursRachat::Preparer(taux, valeurs, Age);

            while (!taux.eof()) {
                const qint16 duree = entier16(db::required(taux, QStringLiteral("Rachat_NbDuree")).toInt());
                // Added as int and checked afterwards, so a sum above 32767 raises Overflow
                // instead of wrapping.
                const qint16 ageAtteint = entier16(int(Age) + int(duree));
                const QString rachat = ValeursRachat::Texte(
                    db::requiredMoney(taux, QStringLiteral("Rachat_MtVal_Rac")).toDouble(), MtBase);
                const QString libere = ValeursRachat::Texte(
                    db::requiredMoney(taux, QStringLiteral("Rachat_MtAss_Lib")).toDouble(), MtBase);
                // The row is opened once all four values are known, so a rate that cannot be read
                // leaves no half-filled row behind.
                valeurs.AddNew();
                valeurs.setValue(QStringLiteral("Rpt_NbAgeAtteint"), ageAtteint);
                valeurs.setValue(QStringLiteral("Rpt_NbAnneeAss"), duree);
                ReportHeader::Ecrire_Texte(valeurs, QStringLiteral("Rpt_Txt_MtValRachat"), rachat);
                ReportHeader::Ecrire_Texte(valeurs, QStringLiteral("Rpt_Txt_MtAssLiberee"), libere);
                valeurs.Update();
                taux.MoveNext();
            }
        },
        modUtil::LookupReport);
}

void frmCalc_T100::Rap_Delier()
{
    // Pointers still null are skipped, so this can run before any report was made.
    for (report::Report *r : {m_rptPrincipal, m_rptSousRapport1, m_rptSousRapport2, m_rptSousRapport3})
        if (r)
            r->setDataSource(nullptr);
    // Only the main pointer is cleared. The subreport pointers stay, and
    // Rap_Fixer_Emplacement_Tables sets them again at the next report.
    m_rptPrincipal = nullptr;
}
