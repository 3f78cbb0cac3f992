// Speed of the report engine: build/bench/brevio-bench-report
#include "Currency.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "report/Report.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A premium-refund table of 450 rows, 45 to a page: ten pages with header, footer and page numbers.
const char *const TemplateText = R"({
  "page": { "size": "Letter", "margins": { "left": 720, "top": 720, "right": 720, "bottom": 720 } },
  "font": { "family": "Arial", "size": 9 },
  "sections": [
    { "name": "Section1", "kind": "pageHeader", "height": 500, "objects": [
      { "name": "txtTitre", "kind": "text", "width": 8000, "height": 300, "text": "Tableau de remboursement des primes",
        "font": { "size": 12, "bold": true } },
      { "name": "lnTitre", "kind": "line", "top": 400, "width": 10800 } ] },
    { "name": "Section2", "kind": "details", "height": 300, "objects": [
      { "name": "fldAnnee", "kind": "field", "column": "Annee", "width": 1000, "height": 300 },
      { "name": "fldDate", "kind": "field", "column": "DtEffet", "format": "date:long", "left": 1000, "width": 3000,
        "height": 300 },
      { "name": "fldPrime", "kind": "field", "column": "Prime", "format": "currency:2", "left": 4000, "width": 2000,
        "height": 300, "align": "right" },
      { "name": "fldRemb", "kind": "field", "column": "Remb", "format": "currency:2", "left": 6000, "width": 2000,
        "height": 300, "align": "right" },
      { "name": "fldNote", "kind": "field", "column": "Note", "left": 8200, "width": 2600, "height": 300,
        "canGrow": true } ] },
    { "name": "Section3", "kind": "pageFooter", "height": 400, "objects": [
      { "name": "txtPage", "kind": "pageNumber", "text": "Page {n} de {m}", "left": 7800, "top": 60, "width": 3000,
        "height": 300, "align": "right" } ] }
  ]
})";

// The member order matters: destruction runs backwards, so the report goes before the recordset it
// points to, the recordset before its connection, and the folder with the files last.
struct Fixture {
    QTemporaryDir dir;
    db::Connection cn;
    db::Recordset rows;
    std::unique_ptr<report::Report> report;

    Fixture()
    {
        // Sets the default locale of the whole process, so that formatting through QLocale does
        // not vary with the settings of the machine.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
        // The report is constructed from a path, so the template text first has to become a file.
        // Closing it flushes the text before the report reads it.
        const QString templatePath = dir.filePath(QStringLiteral("remb.json"));
        QFile file(templatePath);
        file.open(QIODevice::WriteOnly);
        file.write(TemplateText);
        file.close();
        const QString path = dir.filePath(QStringLiteral("TQ_Rap.mdb"));
        db::Connection::Create(path, QStringLiteral("bench-pw"));
        cn.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=bench-pw").arg(path));
        cn.Execute(QStringLiteral("CREATE TABLE tblRemb (Id INTEGER PRIMARY KEY, Annee SMALLINT, DtEffet DATETIME,"
                                  " Prime CURRENCY, Remb CURRENCY, Note TEXT(50))"));
        // The condition matches nothing, so the recordset starts empty and holds just the 450 rows
        // added below. The report reads them from this object, with no second query.
        rows.Open(QStringLiteral("SELECT * FROM tblRemb WHERE Id = -911"), cn, db::adOpenDynamic,
                  db::adLockBatchOptimistic);
        // The values vary in length and content: dates run from 2015 to 2074 and start over, row 1
        // has a premium of 1234.57, every twentieth refund is zero, and every tenth row has a
        // note.
        for (int i = 1; i <= 450; ++i) {
            rows.AddNew();
            rows.setValue(QStringLiteral("Annee"), i);
            rows.setValue(QStringLiteral("DtEffet"), QDate(2015, 3, 7).addYears(i % 60));
            rows.setValue(QStringLiteral("Prime"), QVariant::fromValue(Currency::fromCents(123456 + i)));
            rows.setValue(QStringLiteral("Remb"), QVariant::fromValue(Currency::fromCents(98765 * (i % 20))));
            rows.setValue(QStringLiteral("Note"), i % 10 == 0 ? QStringLiteral("Remboursement") : QString());
        }
        report = std::make_unique<report::Report>(templatePath);
        // Passes a pointer, so rows has to stay alive as long as the report uses it.
        report->setDataSource(&rows);
        // Hides the note field on the nine rows in ten whose note is empty. The name must match
        // the details section of the template, as fldNote must match its object.
        report->onFormat(QStringLiteral("Section2"), [](report::Section &s) {
            s.object(QStringLiteral("fldNote"))
                .setSuppress(s.object(QStringLiteral("fldNote")).value().toString().isEmpty());
        });
    }
};

void BM_RenderTenPagesToPdf(benchmark::State &state)
{
    // Built anew on each call of the benchmark, but before the loop, so filling the table is not
    // timed.
    Fixture f;
    const QString pdf = f.dir.filePath(QStringLiteral("remb.pdf"));
    // A Letter page is 15840 twips high; less margins of 1440, header of 500 and footer of 400,
    // 13500 remain, or 45 rows of 300, and 450 rows make ten pages. Any other count would time
    // different work, so the run stops with an error before the loop.
    if (f.report->layOut().pageCount != 10) {
        state.SkipWithError("the bench report is not ten pages long");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(f.report->renderToPdf(pdf).pageCount);
}
BENCHMARK(BM_RenderTenPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_LayOutTenPages(benchmark::State &state)
{
    // Same rows and template as the PDF benchmark, but layOut is given no output path, so this
    // figure covers the layout without the PDF file.
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.report->layOut().pageCount);
}
BENCHMARK(BM_LayOutTenPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks the platform plugin while this object is constructed, so the variable has to be set
    // before it. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
