/*
 * Builds the French and English Velmora illustration reports and decides, at each formatting,
 * which of their sections print and where some texts and columns stand. Register gives the
 * registry two callbacks; the first request for a language loads its template, attaches the event
 * handlers and keeps the report for later requests. The handlers hold no form data: whenever a
 * section is formatted they copy the form's selection flags afresh, so one report object serves
 * successive illustrations. The summary's barcode pictures are read from files, so TQ_Barcode must
 * have written them before that section is formatted.
 */
#include "VelmoraReports.h"

#include "ReportRegistry.h"
#include "TQ_Barcode.h"
#include "frmCalc_Velmora.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Resources of a static library are linked in only when named.
static void initResources()
{
    // The macro declares a function of its own, so Qt requires it outside any namespace; that is
    // why this helper stands above VelmoraReports instead of beside its caller.
    Q_INIT_RESOURCE(velmora);
}

namespace VelmoraReports {

namespace {

using report::ReportObject;
using report::Section;

// The section flags of the one Velmora form, read afresh at each formatting; none set when the
// form is not there.
struct Drapeaux {
    // False by default matters: every condition in the section tables needs at least one flag that
    // is set, so without a form all the conditional sections are suppressed.
    bool couverture = false, sommaire = false, comparatif = false;
    bool a4 = false, a24 = false, a25 = false;
    bool bc4Sans = false, bc4Deces = false, bc4Vie = false;
    bool bc24Sans = false, bc24Deces = false, bc24Vie = false;
    bool bc25Sans = false, bc25Deces = false, bc25Vie = false;
    bool d = false, efg = false, hRembP = false, hVie = false, i = false;
    bool desc4 = false, desc24 = false, desc25 = false, assistance = false, statistiques = false;

    // The groupings below cut the same flags two ways: by number of illnesses (bc4, bc24, bc25)
    // and by rider (sans, deces, vie). With bc24Deces alone set, bc24() and deces() hold and the
    // others of these six do not.
    bool a() const { return a4 || a24 || a25; }
    bool bc4() const { return bc4Sans || bc4Deces || bc4Vie; }
    bool bc24() const { return bc24Sans || bc24Deces || bc24Vie; }
    bool bc25() const { return bc25Sans || bc25Deces || bc25Vie; }
    bool sans() const { return bc4Sans || bc24Sans || bc25Sans; }
    bool deces() const { return bc4Deces || bc24Deces || bc25Deces; }
    bool vie() const { return bc4Vie || bc24Vie || bc25Vie; }
    bool desc() const { return desc4 || desc24 || desc25; }
    bool desc24ou25() const { return desc24 || desc25; }
};

// Returns a copy, so one handler decides on a single consistent state even though it tests several
// flags.
Drapeaux drapeaux()
{
    Drapeaux d;
    // Must come before the slot is dereferenced below.
    if (!isFormLoaded<frmCalc_Velmora>())
        return d;
    const frmCalc_Velmora &f = *formSlot<frmCalc_Velmora>();
    // A new selection flag needs a field in Drapeaux and a line here; without the line it stays
    // false and whatever depends on it stays hidden.
    d.couverture = f.m_b_bSelect_Couverture;
    d.sommaire = f.m_b_bSelect_Sommaire;
    d.comparatif = f.m_b_bSelect_comparatif;
    d.a4 = f.m_b_bSelect_SectionA4;
    d.a24 = f.m_b_bSelect_SectionA24;
    d.a25 = f.m_b_bSelect_SectionA25;
    d.bc4Sans = f.m_b_bSelect_SectionBC_4Sans;
    d.bc4Deces = f.m_b_bSelect_SectionBC_4Deces;
    d.bc4Vie = f.m_b_bSelect_SectionBC_4Vie;
    d.bc24Sans = f.m_b_bSelect_SectionBC_24Sans;
    d.bc24Deces = f.m_b_bSelect_SectionBC_24Deces;
    d.bc24Vie = f.m_b_bSelect_SectionBC_24Vie;
    d.bc25Sans = f.m_b_bSelect_SectionBC_25Sans;
    d.bc25Deces = f.m_b_bSelect_SectionBC_25Deces;
    d.bc25Vie = f.m_b_bSelect_SectionBC_25Vie;
    d.d = f.m_b_bSelect_SectionD;
    d.efg = f.m_b_bSelect_SectionEFG;
    d.hRembP = f.m_b_bSelect_SectionHRembP;
    d.hVie = f.m_b_bSelect_SectionHVie;
    d.i = f.m_b_bSelect_SectionI;
    d.desc4 = f.m_b_bSelect_Desc4;
    d.desc24 = f.m_b_bSelect_Desc24;
    d.desc25 = f.m_b_bSelect_Desc25;
    d.assistance = f.m_b_bSelect_Assistance;
    d.statistiques = f.m_b_bSelect_Statistiques;
    return d;
}

using Condition = bool (*)(const Drapeaux &);
using Effet = std::function<void(Section &, const Drapeaux &)>;

// A section printed when its condition holds, with what else its event does (before or after
// deciding, which changes nothing: the flags are read once per formatting).
void evenement(report::Report &r, const QString &section, Condition montre, Effet effet = {})
{
    // Both callables are captured by copy because the handler outlives this call.
    r.onFormat(section, [montre, effet](Section &s) {
        const Drapeaux d = drapeaux();
        // The effect runs even when the section is about to be suppressed, so it must cope with
        // any combination of flags, including none.
        if (effet)
            effet(s, d);
        // Suppression is written both ways, so a section hidden at one formatting comes back at
        // the next if its flag has been set meanwhile.
        if (montre)
            s.setSuppress(!montre(d));
    });
}

// The next text of the coverage line starts where the one before it ends.
void placerApres(ReportObject &apres, const ReportObject &avant)
{
    // Uses the position avant has now, so a chain must be placed from left to right. With avant at
    // 500 and 2000 wide, apres starts at 2500.
    apres.setLeft(avant.left() + avant.width());
    apres.setTop(avant.top());
}

// Out of sight, to the right of the printed area.
void ecarter(ReportObject &o)
{
    // The shift is relative to the present position, unlike the fixed Hors of the refund table; a
    // later placerApres overwrites it entirely.
    o.setLeft(o.left() + 10000);
}

// The line naming the coverage and its rider: first and second texts, the refund-at-death text
// between them or the life text after them.
void ligneCouverture(Section &s, const Drapeaux &d)
{
    // The first text is the anchor: no branch moves it, and the others are placed from it directly
    // or through a neighbour.
    ReportObject &premier = s.object(QStringLiteral("txtLigne1"));
    ReportObject &second = s.object(QStringLiteral("txtLigne2"));
    ReportObject &deces = s.object(QStringLiteral("txtLigneRembDeces"));
    ReportObject &vie = s.object(QStringLiteral("txtLigneAssVie"));
    // When no rider flag is set, none of the three branches runs and the four texts are left where
    // they are.
    if (d.sans()) {
        placerApres(second, premier);
        ecarter(deces);
        ecarter(vie);
    }
    if (d.deces()) {
        // The refund text has to be placed before the second one, which is measured from it. With
        // the first text at 500 and 2000 wide and a refund text 1500 wide, the refund text goes to
        // 2500 and the second to 4000.
        placerApres(deces, premier);
        placerApres(second, deces);
        ecarter(vie);
    }
    if (d.vie()) {
        placerApres(second, premier);
        // Here the second text must be in place first, since the life text follows it.
        placerApres(vie, second);
        ecarter(deces);
    }
}

// The four barcode pictures of the submission; one that cannot be loaded leaves all four empty,
// silently: the illustration is still worth printing without them.
void codesBarres(Section &s, const Drapeaux &)
{
    // The four objects are looked up outside the try, so an exception from a lookup is not
    // swallowed as a missing picture would be.
    std::vector<ReportObject *> images;
    for (int n = 0; n < 4; ++n)
        images.push_back(&s.object(QStringLiteral("picCodeBarre%1").arg(n)));
    try {
        // Clearing first drops the pictures of an earlier formatting before the files are read
        // again.
        for (ReportObject *image : images)
            image->clearPicture();
        // The number in the object's name is the file's number: 0 is the header symbol, 1 to 3 the
        // data segments.
        for (int n = 0; n < 4; ++n)
            images[size_t(n)]->setPicture(TQ_Barcode::Fichier_Image(n));
    } catch (const std::exception &) {
        // Pictures before the failing one are already set: if number 2 fails, 0 and 1 must be
        // emptied too, or an incomplete set of codes would print.
        for (ReportObject *image : images)
            image->clearPicture();
    }
}

// Left positions of the refund table's three moving columns by rider.
struct Colonnes {
    int decesAvecDeces;  // the refund-at-death column, with that rider
    int vieAvecVie;      // the life column, with the life rider
};
// Greater than any column position used here, the largest being 9140, so a column parked there
// stands to the right of the others.
constexpr int Hors = 10000;
constexpr int PrincipaleAvecDeces = 9140;
constexpr int PrincipaleAvecVie = 7320;

// Serves both the value row and the heading row: the caller passes the three object names of the
// row, and the positions come out identical.
void colonnesRemb(Section &s, const Drapeaux &d, const Colonnes &c, const QString &principale, const QString &deces,
                  const QString &vie)
{
    ReportObject &p = s.object(principale);
    ReportObject &rd = s.object(deces);
    ReportObject &v = s.object(vie);
    if (d.sans()) {
        rd.setLeft(Hors);
        v.setLeft(Hors);
    }
    // The refund-at-death column goes to the left of the main one: in French 7540 against 9140, in
    // English 7140 against 9140.
    if (d.deces()) {
        rd.setLeft(c.decesAvecDeces);
        p.setLeft(PrincipaleAvecDeces);
        v.setLeft(Hors);
    }
    // The life column goes to the right of the main one: 7320 then 8840 in French, 7320 then 8540
    // in English.
    if (d.vie()) {
        p.setLeft(PrincipaleAvecVie);
        v.setLeft(c.vieAvecVie);
        rd.setLeft(Hors);
    }
}

// The refund table's values and, so that each heading stays over its column, its headings.
void evenementsRemb(report::Report &r, const QString &sousRapport, const Colonnes &c)
{
    // A section inside a sub-report is addressed by the sub-report's name, an underscore and its
    // own name, as in "SubRembPrimes_Section5". These handlers move columns and never touch
    // suppression.
    r.onFormat(sousRapport + QStringLiteral("_Section5"), [c](Section &s) {
        colonnesRemb(s, drapeaux(), c, QStringLiteral("fldRembProgressif"), QStringLiteral("fldRembDeces"),
                     QStringLiteral("fldCapitalDeces"));
    });
    r.onFormat(sousRapport + QStringLiteral("_Section4"), [c](Section &s) {
        colonnesRemb(s, drapeaux(), c, QStringLiteral("txtTitreRembProgressif"), QStringLiteral("txtTitreRembDeces"),
                     QStringLiteral("txtTitreCapitalDeces"));
    });
}

void dateImpression(report::Report &r, const QString &langue)
{
    // The text is set at formatting, not when the report is built, because the report object is
    // kept and may print again on a later day.
    r.onFormat(QStringLiteral("Section7"), [langue](Section &s) {
        s.object(QStringLiteral("txtDateImpression")).setText(modUtil::FormatDateImpression(langue));
    });
}

// Section numbers belong to the French template and do not carry over to the English one:
// Section12 holds the barcodes here and the product title there.
void evenementsFrancais(report::Report &r)
{
    // Condition is a plain function pointer, so these lambdas cannot capture; everything they need
    // must come through Drapeaux.
    const std::vector<std::pair<const char *, Condition>> sections{
        {"Section3", [](const Drapeaux &d) { return d.i; }},
        {"Section4", [](const Drapeaux &d) { return d.a(); }},
        {"Section5", [](const Drapeaux &d) { return d.a(); }},
        {"Section10", [](const Drapeaux &d) { return d.couverture; }},
        {"Section11", [](const Drapeaux &d) { return d.a() && !d.bc4(); }},
        {"Section13", [](const Drapeaux &d) { return d.efg && !d.assistance; }},
        {"Section14", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section16", [](const Drapeaux &d) { return d.comparatif; }},
        {"Section17", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section21", [](const Drapeaux &d) { return d.efg; }},
        {"Section23", [](const Drapeaux &d) { return d.a24; }},
        {"Section24", [](const Drapeaux &d) { return d.a25; }},
        {"Section25", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section26", [](const Drapeaux &d) { return d.desc4; }},
        {"Section28", [](const Drapeaux &d) { return d.d; }},
        {"Section29", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section31", [](const Drapeaux &d) { return d.efg; }},
        {"Section32", [](const Drapeaux &d) { return d.hVie; }},
        {"Section33", [](const Drapeaux &d) { return d.assistance; }},
        {"Section34", [](const Drapeaux &d) { return d.hRembP; }},
        {"Section35", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section36", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section37", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section39", [](const Drapeaux &d) { return d.comparatif; }},
        {"Section40", [](const Drapeaux &d) { return d.assistance; }},
        {"Section44", [](const Drapeaux &d) { return d.assistance; }},
        {"Section45", [](const Drapeaux &d) { return d.a4; }},
        {"Section46", [](const Drapeaux &d) { return d.assistance; }},
        {"Section47", [](const Drapeaux &d) { return d.a(); }},
        {"Section54", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section55", [](const Drapeaux &d) { return d.desc4; }},
        {"Section56", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section57", [](const Drapeaux &d) { return d.desc24ou25(); }},
        {"Section58", [](const Drapeaux &d) { return d.desc25; }},
    };
    // Section2 and Section12 are not in the table because they also have an effect; they are
    // attached below.
    for (const auto &[nom, condition] : sections)
        evenement(r, QLatin1String(nom), condition);

    evenement(
        r, QStringLiteral("Section2"), [](const Drapeaux &d) { return d.a(); },
        [](Section &s, const Drapeaux &d) {
            // For 4 illnesses neither branch applies and the title is left untouched.
            ReportObject &titre = s.object(QStringLiteral("txtTitreProduit"));
            if (d.bc24())
                titre.setText(QStringLiteral("Velmora : 24 maladies"));
            else if (d.bc25())
                titre.setText(QStringLiteral("Velmora : 25 maladies"));
            ligneCouverture(s, d);
        });
    evenement(
        r, QStringLiteral("Section12"), [](const Drapeaux &d) { return d.sommaire; }, codesBarres);
    dateImpression(r, QStringLiteral("F"));
    evenementsRemb(r, QStringLiteral("SubRembPrimes"), Colonnes{7540, 8840});
}

void evenementsAnglais(report::Report &r)
{
    // Where Section3 and Section63 exclude 4 and 24 illnesses, the 25-illness option remains: a25
    // with bc25Vie prints them, a24 with bc24Sans does not.
    const std::vector<std::pair<const char *, Condition>> sections{
        {"Section1", [](const Drapeaux &d) { return d.a() && !d.bc4(); }},
        {"Section2", [](const Drapeaux &d) { return d.a(); }},
        {"Section3", [](const Drapeaux &d) { return !d.bc4() && !d.bc24() && d.a(); }},
        {"Section4", [](const Drapeaux &d) { return d.a() && !d.bc4(); }},
        {"Section5", [](const Drapeaux &d) { return d.a(); }},
        {"Section10", [](const Drapeaux &d) { return d.couverture; }},
        {"Section11", [](const Drapeaux &d) { return d.a(); }},
        {"Section13", [](const Drapeaux &d) { return d.a(); }},
        {"Section15", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section16", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section17", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section18", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section19", [](const Drapeaux &d) { return d.sommaire; }},
        {"Section21", [](const Drapeaux &d) { return d.a(); }},
        {"Section22", [](const Drapeaux &d) { return d.a(); }},
        {"Section23", [](const Drapeaux &d) { return d.a(); }},
        {"Section24", [](const Drapeaux &d) { return d.efg && !d.assistance; }},
        {"Section25", [](const Drapeaux &d) { return d.efg && !d.assistance; }},
        {"Section26", [](const Drapeaux &d) { return d.a() && d.hVie; }},
        {"Section27", [](const Drapeaux &d) { return d.a(); }},
        {"Section28", [](const Drapeaux &d) { return d.a() && d.hRembP; }},
        {"Section29", [](const Drapeaux &d) { return d.a() && d.i; }},
        {"Section32", [](const Drapeaux &d) { return d.assistance; }},
        {"Section48", [](const Drapeaux &d) { return d.desc25; }},
        {"Section57", [](const Drapeaux &d) { return d.assistance; }},
        {"Section58", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section59", [](const Drapeaux &d) { return d.assistance; }},
        {"Section60", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section61", [](const Drapeaux &d) { return d.statistiques; }},
        {"Section62", [](const Drapeaux &d) { return d.assistance; }},
        {"Section63", [](const Drapeaux &d) { return !d.bc4() && !d.bc24() && d.a(); }},
    };
    for (const auto &[nom, condition] : sections)
        evenement(r, QLatin1String(nom), condition);
    // The illness descriptions: those of every option, those of the 24 and 25 illnesses.
    for (int n : {30, 39, 41, 45, 55})
        evenement(r, QStringLiteral("Section%1").arg(n), [](const Drapeaux &d) { return d.desc(); });
    // With desc4 alone set, the five sections above print and these stay suppressed; desc24 or
    // desc25 prints both groups.
    for (int n : {31, 33, 34, 35, 36, 37, 38, 40, 42, 43, 44, 46, 47, 49, 50, 51, 52, 53, 54, 56})
        evenement(r, QStringLiteral("Section%1").arg(n), [](const Drapeaux &d) { return d.desc24ou25(); });

    evenement(
        r, QStringLiteral("Section12"), [](const Drapeaux &d) { return d.a(); },
        [](Section &s, const Drapeaux &d) {
            ReportObject &titre = s.object(QStringLiteral("txtTitreProduit"));
            if (d.bc24())
                titre.setText(QStringLiteral("Velmora: 24 illnesses"));
            else if (d.bc25())
                titre.setText(QStringLiteral("Velmora: 25 illnesses"));
            ligneCouverture(s, d);
        });
    evenement(
        r, QStringLiteral("Section14"), [](const Drapeaux &d) { return d.a(); },
        [](Section &s, const Drapeaux &d) {
            // Unlike the product title, this heading is also written for 4 illnesses; it is the
            // 25-illness case that leaves it untouched.
            ReportObject &titre = s.object(QStringLiteral("txtTitreCouverture"));
            if (d.bc4())
                titre.setText(QStringLiteral("Basic coverage:  4 illnesses"));
            else if (d.bc24())
                titre.setText(QStringLiteral("Comprehensive coverage:  24 illnesses"));
        });
    // Uses the French report's handler, so both templates must name their picture objects
    // picCodeBarre0 to picCodeBarre3.
    evenement(
        r, QStringLiteral("Section20"), [](const Drapeaux &d) { return d.sommaire; }, codesBarres);
    dateImpression(r, QStringLiteral("A"));
    evenementsRemb(r, QStringLiteral("SubProgRefund"), Colonnes{7140, 8540});
}

// Returns the owning pointer by reference so that designer can fill it; the two reports then live
// until the program ends.
std::unique_ptr<report::Report> &slot(bool anglais)
{
    static std::unique_ptr<report::Report> fr;
    static std::unique_ptr<report::Report> en;
    return anglais ? en : fr;
}

report::Report &designer(bool anglais)
{
    std::unique_ptr<report::Report> &r = slot(anglais);
    if (!r) {
        // Must precede the construction below, which reads its template from a ":/" resource path.
        initResources();
        auto nouveau = std::make_unique<report::Report>(anglais ? QStringLiteral(":/velmora/reports/CRA_Velm.json")
                                                                : QStringLiteral(":/velmora/reports/CR_Velm.json"));
        if (anglais)
            evenementsAnglais(*nouveau);
        else
            evenementsFrancais(*nouveau);
        // Stored only once the handlers are attached: if loading or attaching throws, the slot
        // stays empty and the next call starts again.
        r = std::move(nouveau);
    }
    return *r;
}

}  // namespace

// The reference is to the one kept French report, the same at each call; callers do not own it.
report::Report &CR_Velm()
{
    return designer(false);
}

report::Report &CRA_Velm()
{
    return designer(true);
}

void Register()
{
    // The callback defers the work: registering loads no template, and a language never asked for
    // is never built. The pointer it returns remains owned by slot.
    ReportRegistry::registerReport(QStringLiteral("Velmora"), QStringLiteral("F"), [] { return &CR_Velm(); });
    ReportRegistry::registerReport(QStringLiteral("Velmora"), QStringLiteral("A"), [] { return &CRA_Velm(); });
}

}  // namespace VelmoraReports
