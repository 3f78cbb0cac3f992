// The Corvantique illustration's rows: the header row, one row per coverage the client takes and
// the cash values, handed to CRW_CORV_DSR. None of them ever reaches the report database: they
// live in the recordsets' buffers inside a transaction that is always rolled back.
#include "frmCalc_Corv.h"
#include "frmCalc_Corv_Saisie.h"

#include "AmountBox.h"
#include "ClientScreen.h"
#include "CorvReports.h"
#include "PreparationRapport.h"
#include "ReportHeader.h"
#include "ValeursRachat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QVariant>
#include <array>
#include <optional>

using namespace Saisie_Corv;

namespace {

// Builds the rows of the illustration from the form's members and binds them to the report.
// Rap_Preparer_Main first releases the previous binding and looks up the subreports, then writes
// the header row. It next decides coverage by coverage whether a line is due, and passes each one
// as a LigneRapport to Rap_Ajouter_Garantie, which joins it to its master text.
// Rap_Preparer_ValRachatCorv adds the cash values when there is a T100 amount. The recordsets are
// bound last, once their rows are complete, and a step name is updated along the way so that a
// failure can be placed.
const QString SousRapportMontants = QStringLiteral("SubGarantiesMontants");
const QString SousRapportDescriptions = QStringLiteral("SubGarantiesDescriptions");
const QString SousRapportValeurs = QStringLiteral("SubValeurRachat");

// Runs the events waiting in the queue. These can include the form's own handlers, so code that
// needs a consistent set of values should read them before calling this.
void ceder()
{
    QCoreApplication::processEvents();
}

// Wraps the Currency as its own type, so the exact amount reaches the recordset without passing
// through a double or formatted text.
QVariant argent(const Currency &montant)
{
    return QVariant::fromValue(montant);
}

// "pendant 2 ans", "jusqu'à 65 ans"; nothing for a code that is neither a number of years nor
// an age.
std::optional<QString> texteDuree(qint16 code)
{
    switch (code) {
    case 2:
    case 5:
        return QStringLiteral("pendant ") + QString::number(code) + QStringLiteral(" ans");
    case 55:
    case 60:
    case 65:
        return QStringLiteral("jusqu'à ") + QString::number(code) + QStringLiteral(" ans");
    default:
        // Distinct from an empty text: the caller uses it to leave the duration column untouched.
        // A code of 10, for instance, ends here, while 2 gives "pendant 2 ans" and 65 gives
        // "jusqu'à 65 ans".
        return std::nullopt;
    }
}

}  // namespace

// One coverage line of the illustration: its master text's number, the step named when it fails,
// its own texts and its amounts as the form holds them.
struct frmCalc_Corv::LigneRapport {
    // Looked up in Rpt_NoSeqGarantie of the master texts. The lines prepared here use 1 to 23, so
    // the default 0 must be replaced before the line is added.
    int numero = 0;
    QString etape;
    QString carence, duree, occup, info, medic;
    // When false, Rpt_TxtDuree is not written and keeps a new row's value; when true, an empty
    // duree is still written.
    bool dureeEcrite = true;
    std::optional<Currency> montant;  // none: the column keeps a new row's value
    Currency primeMens, primeAnn;
    // Appended to the master title for this illustration only; the master row is not modified.
    QString suffixeTitre;
};

// Our reports read their rows from what the form binds to them: there is no table file to point
// anywhere. What stays of this step is making sure the report and its three subreports are there
// before any row is prepared for them.
void frmCalc_Corv::Rap_Fixer_Emplacement_Tables()
{
    report::Report &r = CorvReports::CRW_CORV_DSR();
    for (const QString &nom : {SousRapportMontants, SousRapportDescriptions, SousRapportValeurs})
        r.subreport(nom);
    for (int i = 0; i < 4; ++i)
        ceder();
}

void frmCalc_Corv::Rap_Ajouter_Garantie(const LigneRapport &ligne, QString &etape)
{
    // Set before the search, so that a missing master text is reported under this coverage and not
    // under the one before it.
    etape = ligne.etape;
    db::Recordset &titres = *m_rsRap_Garanties_Main;
    db::Recordset &garanties = *m_rsRap_Garanties_UnAssure;
    // The master recordset keeps its position from one call to the next. Going back to the first
    // row makes the search independent of the line added before, so lines may come in any order.
    titres.MoveFirst();
    titres.Find(QStringLiteral("Rpt_NoSeqGarantie=") + QString::number(ligne.numero));
    // Without its master row the copy fails for want of a current row, before any row is begun.
    const QVariant numero = titres.value(QStringLiteral("Rpt_NoSeqGarantie"));

    // From here to Update the new row is the current one of garanties, while titres stays on the
    // master row that the texts are copied from.
    garanties.AddNew();
    garanties.setValue(QStringLiteral("Rpt_NoSeqGarantie"), numero);
    garanties.setValue(QStringLiteral("Rpt_NoAssure"), m_lngNoAssure);
    garanties.setValue(QStringLiteral("Rpt_bSelect"), true);
    garanties.setValue(QStringLiteral("Rpt_CodeGarantie"), titres.value(QStringLiteral("Rpt_CodeGarantie")));
    QVariant titre = titres.value(QStringLiteral("Rpt_TitreGarantie"));
    // Only a line with a suffix turns the title into text; the others copy the master value as it
    // is, null included.
    if (!ligne.suffixeTitre.isEmpty())
        titre = titre.toString() + ligne.suffixeTitre;
    garanties.setValue(QStringLiteral("Rpt_TitreGarantie"), titre);
    for (const char *colonne : {"Rpt_TitreGarantie_Ligne", "Rpt_Texte_Memo"})
        garanties.setValue(QLatin1String(colonne), titres.value(QLatin1String(colonne)));
    garanties.setValue(QStringLiteral("Rpt_TxtCarence"), ligne.carence);
    if (ligne.dureeEcrite)
        garanties.setValue(QStringLiteral("Rpt_TxtDuree"), ligne.duree);
    garanties.setValue(QStringLiteral("Rpt_Occup"), ligne.occup);
    garanties.setValue(QStringLiteral("Rpt_Info"), ligne.info);
    garanties.setValue(QStringLiteral("Rpt_Medic"), ligne.medic);
    // The partial-disability, inflation, health, dental and dependants' lines carry no amount.
    // Skipping the column keeps them apart from a coverage whose amount is zero.
    if (ligne.montant)
        garanties.setValue(QStringLiteral("Rpt_MtIndem"), argent(*ligne.montant));
    garanties.setValue(QStringLiteral("Rpt_MtPrime_M"), argent(ligne.primeMens));
    garanties.setValue(QStringLiteral("Rpt_MtPrime_A"), argent(ligne.primeAnn));
    garanties.Update();
    ceder();
}

bool frmCalc_Corv::Rap_Preparer_Main()
{
    using ReportHeader::Ecrire_Texte;
    const auto commencer = [this] {
        // A failure before the binding must not leave the last report bound to rows that now
        // hold part of this one.
        Rap_Delier();
        Rap_Fixer_Emplacement_Tables();
    };
    // The step name is shared by reference with the code that runs this body, so each new value
    // must be assigned before the work it describes.
    return Preparer_Rapport(Module, QStringLiteral("Rap_Preparer_Main"), *m_cnRap, commencer, [&](QString &etape) {
        // 3, 4. The header row.
        etape = QStringLiteral(" En cours / Info Client - représentant ");
        // The client's identity comes from the client screen, not from this form. Without that
        // screen no header can be written, so the preparation stops here, before a row is begun.
        ClientScreen *screen = ClientScreen::loaded();
        if (!screen)
            throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
        const ReportIdentity id = screen->Identite_Rapport();
        db::Recordset &entete = *m_rsRap_Assure_Repres;
        entete.Requery();
        entete.AddNew();
        ReportHeader::Ecrire_Client(entete, id);
        entete.setValue(QStringLiteral("Corv_Age"), id.iAgeDernierAniv);
        Ecrire_Texte(entete, QStringLiteral("Corv_Classe"), m_sCdClasse);
        entete.setValue(QStringLiteral("Corv_Salaire"), argent(m_curMtSalaire));
        // The same count drives the message below: 4 dependants leave it empty, 5 or more print
        // the request to confirm the health and dental premiums.
        entete.setValue(QStringLiteral("Corv_Nbr_PAC"), m_iNbPAC);
        Ecrire_Texte(entete, QStringLiteral("Corv_Message"),
                     m_iNbPAC >= 5 ? QStringLiteral("Contacter Ardenix Assurance pour confirmer la prime des "
                                                    "garanties Maladie et Frais dentaires.")
                                   : QString());
        Ecrire_Texte(entete, QStringLiteral("Corv_CSST"), m_b_CSST ? QStringLiteral("Oui") : QStringLiteral("Non"));
        if (m_b_Conj) {
            Ecrire_Texte(entete, QStringLiteral("Corv_Prenom_Nom_Conj"),
                         m_Conj_Prenom + QStringLiteral(" ") + m_Conj_Nom);
            // An invalid date is written as an empty variant; a valid one becomes midnight at the
            // start of that day, because the value passed is a date with time.
            entete.setValue(QStringLiteral("Corv_DtNais_Conj"),
                            m_Conj_DtNais.isValid() ? QVariant(m_Conj_DtNais.startOfDay()) : QVariant());
            Ecrire_Texte(entete, QStringLiteral("Corv_Sexe_Conj"), m_Conj_Sexe);
            entete.setValue(QStringLiteral("Corv_Age_Conj"), m_Conj_iAgeDernierAniv);
            Ecrire_Texte(entete, QStringLiteral("Corv_Fumeur_Conj"), m_Conj_Fumeur);
        } else {
            // Without a spouse the name reads "Aucun" and the sex and smoker texts are blank. The
            // birth date and age are not written at all and keep a new row's values.
            Ecrire_Texte(entete, QStringLiteral("Corv_Prenom_Nom_Conj"), QStringLiteral("Aucun"));
            Ecrire_Texte(entete, QStringLiteral("Corv_Sexe_Conj"), QString());
            Ecrire_Texte(entete, QStringLiteral("Corv_Fumeur_Conj"), QString());
        }
        // Both requirements are computed before either is written. An empty one for the spouse
        // also drops its label, so no heading is printed with nothing after it.
        const QString exigence = CALC_Exigence_Proposant();
        const QString exigenceConjoint = CALC_Exigence_Conjoint();
        Ecrire_Texte(entete, QStringLiteral("Corv_Exigence"), QStringLiteral("Exigence du proposant :  ") + exigence);
        Ecrire_Texte(entete, QStringLiteral("Corv_Exigence_Conj"),
                     exigenceConjoint.isEmpty() ? QString()
                                                : QStringLiteral("Exigence du conjoint    :  ") + exigenceConjoint);
        ReportHeader::Ecrire_Representant(entete, id);
        // Completes the header row before any coverage row is begun.
        entete.Update();

        // 5.
        ceder();
        m_rsRap_Garanties_UnAssure->Requery();

        // 6. The coverage rows, life first.
        const QString T = QStringLiteral(" En cours /Recherche Texte - ");
        // Fills in what the lines have in common; callers then add waiting period, duration or
        // other texts to the copy they receive. The label is decoded as UTF-8 because several
        // contain accents, and it becomes the step name, as in " En cours /Recherche Texte - BAGA
        // T1 adhérent ".
        auto ligne = [&T](int numero, const char *etape, std::optional<Currency> montant, Currency primeMens,
                          Currency primeAnn) {
            LigneRapport l;
            l.numero = numero;
            l.etape = T + QString::fromUtf8(etape) + QStringLiteral(" ");
            l.montant = montant;
            l.primeMens = primeMens;
            l.primeAnn = primeAnn;
            return l;
        };
        const Currency zero;
        struct Vie {
            bool ajoutee;
            LigneRapport ligne;
        };
        // The whole table is evaluated before the first row is added, so the life conditions and
        // amounts all date from one moment even though waiting events run after each row. Lines
        // are built for coverages not held too, which costs nothing: only Rap_Ajouter_Garantie
        // touches the recordsets. Some entries depend on a choice flag and others on a nonzero
        // amount; a new entry needs its own condition and master number.
        const Vie vie[] = {
            {m_b_Gar_VIE_T1_Disp && m_b_Gar_VIE_T1,
             ligne(1, "Vie T1 adhérent", m_VIE_T1_curMtIndem, m_VIE_T1_curPrime_Mens, m_VIE_T1_curPrime_Ann)},
            {m_VIE_T1_BAGA_curMt != zero && m_b_Gar_VIE_T1_BAGA_Disp,
             ligne(2, "BAGA T1 adhérent", m_VIE_T1_BAGA_curMt, m_VIE_T1_BAGA_curPrime_Mens,
                   m_VIE_T1_BAGA_curPrime_Ann)},
            {m_b_Gar_VIE_T100_Disp && m_b_Gar_VIE_T100,
             ligne(3, "Vie T100 adhérent", m_VIE_T100_curMtIndem, m_VIE_T100_curPrime_Mens, m_VIE_T100_curPrime_Ann)},
            {m_VIE_T100_BAGA_curMt != zero && m_b_Gar_VIE_T100_BAGA_Disp,
             ligne(4, "BAGA T100 adhérent", m_VIE_T100_BAGA_curMt, m_VIE_T100_BAGA_curPrime_Mens,
                   m_VIE_T100_BAGA_curPrime_Ann)},
            {m_VIE_MMA_curMtIndem != zero && m_b_Gar_VIE_MMA_Disp,
             ligne(5, "MMA adhérent", m_VIE_MMA_curMtIndem, m_VIE_MMA_curPrime_Mens, m_VIE_MMA_curPrime_Ann)},
            {m_b_Gar_Vie_Conj_T1_Disp && m_b_Gar_Vie_Conj_T1,
             ligne(6, "Vie T1 conjoint", m_VIE_Conj_T1_curMtIndem, m_Vie_Conj_T1_curPrime_Mens,
                   m_Vie_Conj_T1_curPrime_Ann)},
            {m_VIE_Conj_curMtMMA != zero,
             ligne(7, "MMA conjoint", m_VIE_Conj_curMtMMA, m_Vie_Conj_MMA_curPrime_Mens, m_Vie_Conj_MMA_curPrime_Ann)},
            {m_b_Gar_Vie_Conj_T100_Disp && m_b_Gar_Vie_Conj_T100,
             ligne(8, "Vie T100 conjoint", m_VIE_Conj_T100_curMtIndem, m_Vie_Conj_T100_curPrime_Mens,
                   m_Vie_Conj_T100_curPrime_Ann)},
            {m_b_Gar_VIE_PAC_Disp && m_b_Gar_VIE_PAC,
             ligne(9, "MMA personnes à charge", std::nullopt, m_VIE_PAC_curPrime_Mens, m_VIE_PAC_curPrime_Ann)},
        };
        for (const Vie &v : vie)
            if (v.ajoutee)
                Rap_Ajouter_Garantie(v.ligne, etape);

        // Disability, by tier: the tier, its partial-disability, inflation and insurability riders.
        for (int no : {1, 2}) {
            // Holds references to the form's members, not copies, so the tests and amounts below
            // see the values current when each one is read.
            const PalierInval p = palierInval(this, no);
            // Each tier owns five consecutive master numbers: 10 to 14 for tier 1 and 15 to 19 for
            // tier 2. In order they are the tier, partial disability, fixed inflation, indexed
            // inflation and the additional option. Number 20 belongs to overhead expenses, so a
            // further rider would not fit without renumbering.
            const int base = no == 1 ? 10 : 15;
            const QByteArray n = QByteArray::number(no);
            if (p.disponible && p.choisi) {
                // The joined label is a temporary that lives until the end of this statement. That
                // is enough, because ligne converts it to a QString before returning.
                LigneRapport l = ligne(base, ("Invalidité " + n).constData(), p.indemnite, p.primeM, p.primeA);
                l.carence = QString::number(p.carence) + QStringLiteral(" jours");
                const std::optional<QString> duree = texteDuree(p.duree);
                // A duration code without a text still prints its line; only the duration column
                // is left alone. With code 5 the column receives "pendant 5 ans".
                l.dureeEcrite = duree.has_value();
                l.duree = duree.value_or(QString());
                l.occup = QString::number(p.occPropre) + QStringLiteral(" ans");
                Rap_Ajouter_Garantie(l, etape);
            }
            // Each rider is tested on its own two flags, outside the test on the tier. Code that
            // withdraws a tier must therefore clear its riders as well, or their lines will still
            // be added.
            if (p.partielDisponible && p.partielChoisi)
                Rap_Ajouter_Garantie(
                    ligne(base + 1, ("Partielle " + n).constData(), std::nullopt, p.partielM, p.partielA), etape);
            if (p.indexDisponible && p.indexChoisi) {
                // Any code other than "Fixe" takes the indexed text. For tier 2, "Fixe" uses
                // master number 17 and the others use 18, so the title and the info text change
                // together.
                const bool fixe = p.cdIndex == QLatin1String("Fixe");
                LigneRapport l =
                    ligne(fixe ? base + 2 : base + 3, ("Inflation " + n).constData(), std::nullopt, p.indexM, p.indexA);
                l.info = fixe ? QStringLiteral("4% Fixe pendant 10 ans") : QStringLiteral("IPC (min 2% - max 4%)");
                Rap_Ajouter_Garantie(l, etape);
            }
            if (p.bagaDisponible && p.bagaChoisi) {
                // Tier 2 holds its amount as text, read as a conversion to money reads it.
                const Currency montant = no == 1 ? m_Inval_1_BAGA_curMt : AmountBox::Lire(m_Inval_2_BAGA_curMt);
                Rap_Ajouter_Garantie(ligne(base + 4, ("Additionnelle " + n).constData(), montant, p.bagaM, p.bagaA),
                                     etape);
            }
        }
        if (m_b_Gar_INVAL_FGE_Disp && m_b_Gar_INVAL_FGE)
            Rap_Ajouter_Garantie(ligne(20, "Frais généraux", m_Inval_FGE_curMtIndem, m_Inval_FGE_curPrime_Mens,
                                       m_Inval_FGE_curPrime_Ann),
                                 etape);

        // Health.
        const QString protection = nomProtection(m_MAL_CdProtect);
        if (m_b_Gar_MAL_Base_Disp && m_b_Gar_MAL_Base) {
            LigneRapport l = ligne(21, "Maladie", std::nullopt, m_MAL_Base_curPrime_Mens, m_MAL_Base_curPrime_Ann);
            l.info = protection;
            // Supplementary drugs have no line of their own; they show as an addition to the title
            // of the health line.
            if (m_b_MAL_Medicament)
                l.suffixeTitre = QStringLiteral(" + médic. complément.");
            Rap_Ajouter_Garantie(l, etape);
        }
        // Dental shows the same protection text as health, since both read the single code
        // m_MAL_CdProtect.
        if (m_b_Gar_MAL_Dentaire_Disp && m_b_Gar_MAL_Dentaire) {
            LigneRapport l =
                ligne(22, "Frais dentaires", std::nullopt, m_MAL_Dentaire_curPrime_Mens, m_MAL_Dentaire_curPrime_Ann);
            l.info = protection;
            Rap_Ajouter_Garantie(l, etape);
        }
        if (m_b_Gar_MAL_Redoute_Disp && m_b_Gar_MAL_Redoute)
            Rap_Ajouter_Garantie(ligne(23, "Maladie redoutées", m_MAL_Redoute_curMtIndem, m_MAL_Redoute_curPrime_Mens,
                                       m_MAL_Redoute_curPrime_Ann),
                                 etape);

        // 7. The cash values report their own errors.
        ceder();
        // Depends on the T100 amount itself and not on the choice flag used for its coverage line.
        // Without an amount the recordset is still requeried, because it is bound to its subreport
        // below in either case.
        if (m_VIE_T100_curMtIndem > zero)
            Rap_Preparer_ValRachatCorv(m_VIE_T100_curMtIndem, m_AEC.iAge, m_AEC.Sexe, m_AEC.Fumeur);
        else
            m_rsRap_ValRachat_UnAssure->Requery();

        // 8, 9. The rows handed to the report.
        etape = QStringLiteral(" En cours / Appel de Crystal Reports ");
        ceder();
        report::Report &r = CorvReports::CRW_CORV_DSR();
        // A new illustration: none of what the last one's events left.
        r.restoreTemplate();
        r.setDataSource(m_rsRap_Assure_Repres.get());
        // The subreports are kept in members for later use: Rap_Delier takes a set
        // m_rptSubGarantiesMontants as the sign that a binding was made, and reaches the main
        // report through it.
        m_rptSubGarantiesMontants = &r.subreport(SousRapportMontants);
        m_rptSubGarantiesDescriptions = &r.subreport(SousRapportDescriptions);
        m_rptSubValeurRachat = &r.subreport(SousRapportValeurs);
        // The amounts and the descriptions are two views of the same coverage rows, so a line
        // added once appears in both. The bindings receive plain pointers while the form's members
        // keep the recordsets, and Rap_Delier releases them by those same pointers.
        m_rptSubGarantiesMontants->setDataSource(m_rsRap_Garanties_UnAssure.get());
        m_rptSubGarantiesDescriptions->setDataSource(m_rsRap_Garanties_UnAssure.get());
        m_rptSubValeurRachat->setDataSource(m_rsRap_ValRachat_UnAssure.get());
        ceder();
    });
}

void frmCalc_Corv::Rap_Preparer_ValRachatCorv(const Currency &MtBase, qint16 Age, const QString &Sexe,
                                              const QString &Fumeur)
{
    modUtil::Trap(
        Module, QStringLiteral("Rap_Preparer_ValRachatCorv"),
        [&] {
            db::Recordset &taux = *m_rsCorv_ValRachat;
            db::Recordset &valeurs = *m_rsRap_ValRachat_UnAssure;
            // The loop below begins wherever this call leaves taux and reads on to the end, so
            // nothing may move that recordset in between.
            ValeursRachat::Preparer(taux, valeurs, Age);

            // Picks the rate columns by sex and smoking: "F" with "Oui" gives Fem_FumO, hence
            // Mt_ValRachat_Fem_FumO and Mt_AssVieLib_Fem_FumO. Any other sex code falls to Hom and
            // any other smoker code to FumN, so a blank reads as a non-smoking man.
            const QString cas = QString(Sexe == QLatin1String("F") ? QStringLiteral("Fem") : QStringLiteral("Hom"))
                                + (Fumeur == QLatin1String("Oui") ? QStringLiteral("_FumO") : QStringLiteral("_FumN"));
            const QString colRachat = QStringLiteral("Mt_ValRachat_") + cas;
            const QString colLibere = QStringLiteral("Mt_AssVieLib_") + cas;
            while (!taux.eof()) {
                // Read before AddNew, so a row without a duration fails before a new one is begun.
                // For age 40 and a duration of 5, the row shows age 45 reached in insurance year
                // 5.
                const int duree = db::required(taux, QStringLiteral("Rachat_NbDuree")).toInt();
                valeurs.AddNew();
                valeurs.setValue(QStringLiteral("Rpt_NbAgeAtteint"), int(Age) + duree);
                valeurs.setValue(QStringLiteral("Rpt_NbAnneeAss"), duree);
                valeurs.setValue(QStringLiteral("Rpt_Txt_MtValRachat"),
                                 ValeursRachat::Texte(db::required(taux, colRachat).toDouble(), MtBase));
                valeurs.setValue(QStringLiteral("Rpt_Txt_MtAssLiberee"),
                                 ValeursRachat::Texte(db::required(taux, colLibere).toDouble(), MtBase));
                // The title and column headings are data too: they are repeated in each row, so
                // they exist only when there is at least one.
                valeurs.setValue(QStringLiteral("Rpt_lblTitre"),
                                 QStringLiteral("Sommaire des valeurs disponibles à compter du 5e anniversaire"));
                valeurs.setValue(QStringLiteral("Rpt_lblAge"), QStringLiteral("Âge atteint"));
                valeurs.setValue(QStringLiteral("Rpt_lblAnAss"), QStringLiteral("Année d'assurance"));
                valeurs.setValue(QStringLiteral("Rpt_lblValRachat"), QStringLiteral("Valeurs de rachat garanties"));
                valeurs.setValue(QStringLiteral("Rpt_AssLib"), QStringLiteral("Assurance libérée réduite garantie"));
                valeurs.Update();
                ceder();
                // The loop has no other way forward: without this step the same rate row would be
                // written endlessly.
                taux.MoveNext();
            }
        },
        modUtil::LookupReport);
}

void frmCalc_Corv::Rap_Delier()
{
    // Nothing is bound before the first binding.
    if (!m_rptSubGarantiesMontants)
        return;
    // The main report is reached from the subreport, and all three recordsets are released through
    // it, including the header rows bound to the main report itself. The member is not cleared, so
    // a later call goes through the same release again.
    report::Report &rapport = *m_rptSubGarantiesMontants->parent();
    for (const db::Recordset *rs :
         {m_rsRap_Assure_Repres.get(), m_rsRap_Garanties_UnAssure.get(), m_rsRap_ValRachat_UnAssure.get()})
        rapport.releaseRows(rs);
}
