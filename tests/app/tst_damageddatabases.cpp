// A database of the program folder holding nothing but random bytes, as a user meets it: the
// program starts, and its steps that use that file (the start-up, the client screen, a quote saved,
// its illustration) each name the damaged file, never the closed object or the read-only file that
// follow from it; the error log records the same, and no file is written. A client file whose name
// order the start-up fails to rebuild is named the same way.
#include "StartedProgram.h"
#include "SaveCases.h"
#include "../products_common/FormTestSupport.h"
#include "FullDisk.h"
#include "Openers.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmSplash.h"
#include "frmVelmo_Choix_Impresion.h"
#include "frmlogo.h"
#include "modT100.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#ifndef BREVIO_PROGRAM_DIR
#error "BREVIO_PROGRAM_DIR must name the program folder"
#endif

using namespace product_form_test::user;

namespace {

// The quote typed on each product form, and the premium the form stores with it.
struct Product {
    save_cases::Save save;
    const char *premium;
};
const QHash<QString, Product> Products = {
    {QStringLiteral("Velmora"), {save_cases::Velmora, "Velm_Mal_Grave_MtPrime_Ann"}},
    {QStringLiteral("T100"), {save_cases::T100, "T100_MtBase_PrimeA"}},
    {QStringLiteral("Corvantique"), {save_cases::Corvantique, "Corv_VIE_T1_MtPrime_Ann"}},
};

// Plays the user on Velmora's print-sections dialog: its boxes as they are, then View/Print.
void answerSections()
{
    MessageBox::setNextDialogAction([](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        if (!d)
            return int(QDialog::Rejected);
        d->show();
        click(d->cmdFrame[0]);
        d->hide();
        return d->result();
    });
}

const QStringList Files = {QStringLiteral("TQ_Assur.mdb"), QStringLiteral("TQ_Taux.mdb"), QStringLiteral("TQ_Rap.mdb")};

QString damaged(const QString &file)
{
    return QStringLiteral("La base de données « %1 » est endommagée, ou son mot de passe n'est pas le bon.").arg(file);
}

const QString Closed = QString::number(db::err::Closed);
const QString Opening = QString::number(db::err::WrongPassword);

// The error boxes shown so far as "module - procedure - number", each of which must describe
// `description`; those that describe anything else are listed with it. The boxes of the forms'
// own rules (no description) are left out. The boxes are then forgotten.
QStringList errorBoxes(const QString &description)
{
    QStringList out;
    const QRegularExpression box(
        QStringLiteral("^ ERREUR / Module : (.*?)\r\n\r\n ERREUR / Procedure : (.*?)\r\n\r\n"
                       "(?:.*\r\n\r\n)? Description       : (.*)\r\n\r\n Numéro        : (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const MessageBox::Shown &s : MessageBox::shown()) {
        const QRegularExpressionMatch m = box.match(s.text);
        if (!m.hasMatch())
            continue;
        QString line = m.captured(1) + QStringLiteral(" - ") + m.captured(2) + QStringLiteral(" - ") + m.captured(4);
        if (m.captured(3) != description)
            line += QStringLiteral(": ") + m.captured(3);
        out << line;
    }
    MessageBox::clearShown();
    return out;
}

}  // namespace

class TestDamagedDatabases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void damagedFileNamedAtEachStep_data();
    void damagedFileNamedAtEachStep();
    void failedNameOrderRebuildNamedAtStartUp_data();
    void failedNameOrderRebuildNamedAtStartUp();
};

void TestDamagedDatabases::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
    Openers::registerAll();
    frmCalc_Velmora::Register();
    frmCalc_T100::Register();
    frmCalc_Corv::Register();
}

void TestDamagedDatabases::cleanup()
{
    started_program::endIt();
}

void TestDamagedDatabases::damagedFileNamedAtEachStep_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("product");      // the product quoted, when the client screen lists clients
    QTest::addColumn<QStringList>("startUp");  // the error boxes of each step, as damagedFileNamedAtEachStep lists them
    QTest::addColumn<QStringList>("screen");
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QStringList>("amount");
    QTest::addColumn<QStringList>("save");
    QTest::addColumn<QStringList>("illustration");

    // The client screen cannot list anyone: a new client is typed and saved on it.
    QTest::newRow("TQ_Assur.mdb") << "TQ_Assur.mdb" << QString()
                                  << QStringList{"modAssure - Initialiser_RecordSets - " + Opening}
                                  << QStringList{"frmAssureBase - Form_Load - " + Opening}
                                  << QStringList{"frmAssureBase - Save_Nouvel_Assure - " + Closed} << QStringList()
                                  << QStringList() << QStringList();
    const struct {
        const char *product, *module, *reading;
    } forms[] = {{"T100", "frmCalc_T100", "Get_SoumissionT100"},
                 {"Velmora", "frmCalc_Velmora", "Get_SoumissionVelmora"},
                 {"Corvantique", "frmCalc_Corvantique", "Get_SoumissionCorv"}};
    // Every other file is opened all the same: a new client's quote is priced and illustrated.
    // The hand-over's reading of the client's stored quote names the file as well.
    for (const auto &f : forms) {
        const QString form = QString::fromLatin1(f.module);
        QTest::addRow("TQ_Assur.mdb, %s", f.product)
            << "TQ_Assur.mdb" << f.product << QStringList{"modAssure - Initialiser_RecordSets - " + Opening}
            << QStringList{"frmAssureBase - Form_Load - " + Opening}
            << QStringList{form + " - Form_Load - " + Opening, form + " - " + f.reading + " - " + Closed}
            << QStringList() << QStringList() << QStringList();
    }
    // No rate can be read: each lookup names the file, not the tables it left closed.
    QTest::newRow("TQ_Taux.mdb") << "TQ_Taux.mdb"
                                 << "T100"
                                 << QStringList{"modT100 - Initialiser_RecordSets - " + Opening,
                                                "mod_Corv - Initialiser_RecordSets - " + Opening,
                                                "mod_Velmora - Initialiser_RecordSets - " + Opening}
                                 << QStringList()
                                 << QStringList{"frmCalc_T100 - Form_Load - " + Opening,
                                                "frmCalc_T100 - Remplir_Cbo_RIP - " + Closed}
                                 << QStringList{"modT100 - Calc_T100_PrimeBase - " + Closed} << QStringList()
                                 << QStringList{"modT100 - Calc_T100_PrimeBase - " + Closed};
    // On each product form the quote works and is saved; only its illustration needs the file,
    // and says so once.
    for (const auto &f : forms) {
        const QString form = QString::fromLatin1(f.module);
        QTest::addRow("TQ_Rap.mdb, %s", f.product)
            << "TQ_Rap.mdb" << f.product << QStringList{"mod_Velmora - Initialiser_RecordSets - " + Opening}
            << QStringList() << QStringList{form + " - Form_Load - " + Opening} << QStringList() << QStringList()
            << QStringList{form + " - Rap_Preparer_Main - " + Closed};
    }
}

void TestDamagedDatabases::damagedFileNamedAtEachStep()
{
    QFETCH(QString, file);
    QFETCH(QString, product);
    QFETCH(QStringList, startUp);
    QFETCH(QStringList, screen);
    QFETCH(QStringList, form);
    QFETCH(QStringList, amount);
    QFETCH(QStringList, save);
    QFETCH(QStringList, illustration);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir program(dir.path());
    QVERIFY(started_program::copyBuiltFolder(program));
    Settings::setProgramFolder(program.path());
    modMain::APP_Initialiser();
    // A representative and his client, saved before the file was damaged.
    const auto clientOf = [](db::Connection &cn) {
        return TestSupport::firstRow(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = 1001"));
    };
    QVariantMap saved;
    {
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        cn.Execute(QStringLiteral("INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) "
                                  "VALUES (77, 'Tremblay', 'Marc', 'AB1234')"));
        cn.Execute(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_DtNais, As_Sexe, "
                                  "As_Fumeur, As_NoRep, As_NbProduits) VALUES (1001, 'Gagnon', 'Lucie', ?, 'H', 'Non', "
                                  "77, 0)"),
                   {QDate(1979, 3, 1).startOfDay()});
        saved = clientOf(cn);
    }
    const QString path = program.filePath(file);
    {
        QFile f(path);
        const qint64 size = f.size();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(int(size), Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(size / 4));
        QCOMPARE(f.write(bytes), size);
    }
    const QByteArray before = product_form_test::fileHash(path);
    const QString description = damaged(file);
    int boxes = 0;
    const auto step = [&](const char *name, const QStringList &expected) {
        const QStringList shown = errorBoxes(description);
        boxes += int(shown.size());
        if (shown != expected)
            QTest::qFail(
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), shown.join(QStringLiteral(" | ")))),
                __FILE__, __LINE__);
        return shown == expected;
    };

    MessageBox::enableTesting(true);
    modUtil::setTerminateHook([] {});
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    QCOMPARE(modMain::Main(hooks), modMain::StartResult::Running);
    if (!step("start-up", startUp))
        return;

    click(formSlot<frmlogo>()->cmdSoumission);
    QVERIFY(isFormLoaded<frmAssureBase>());
    frmAssureBase *clients = formSlot<frmAssureBase>();
    QVERIFY(activate(clients));
    if (!step("client screen", screen))
        return;
    const bool noClientFile = file == QLatin1String("TQ_Assur.mdb");
    if (product.isEmpty()) {
        type(clients->txtAssure[0], QStringLiteral("Bouchard"));
        type(clients->txtAssure[1], QStringLiteral("Anne"));
        type(clients->txtAssure[2], QStringLiteral("1979-03-01"));
        leave(clients->txtAssure[2]);
        click(clients->cmdActionNvAssure[1]);
        if (!step("new client saved", form))
            return;
    } else {
        // Lucie Gagnon's quote: typed, saved and illustrated. Without the client file, a new
        // client's quote, illustrated without being saved.
        const save_cases::Quote *quote = save_cases::quoteOf(Products.value(product).save);
        QVERIFY(quote);
        Form *f = nullptr;
        if (noClientFile || quote->index == ProductForms::Corvantique) {
            // No client and no representative to choose on the screen, or no item of the product
            // list: the hand-over alone opens the form.
            f = product_form_test::handOver<Form>(quote->index, client(noClientFile ? 0 : 1001, 45));
        } else {
            chooseTab(clients->tabAssure, 1);
            clients_test::choose(clients->cboAssureExistant, clients->cboAssureExistant->findData(1001));
            clients_test::choose(clients->cboChoixProduit, quote->index);
            click(clients->cmdCalcPrime);
            if (!Form::loadedForms().isEmpty())
                f = Form::loadedForms().constLast();
        }
        QVERIFY(f);
        QVERIFY2(QByteArray(f->metaObject()->className()).startsWith("frmCalc_" + product.left(4).toLatin1()),
                 f->metaObject()->className());
        QVERIFY(activate(f));
        if (!step("form", form))
            return;
        if (quote->beforeAmount)
            quote->beforeAmount(f);
        auto *tabs = f->findChild<QTabWidget *>(QLatin1String(quote->tabs));
        QVERIFY(tabs);
        if (tabs->currentIndex() != 0)
            chooseTab(tabs, 0);
        auto *amountBox = f->findChild<QLineEdit *>(QLatin1String(quote->amountBox));
        QVERIFY(amountBox);
        type(amountBox, QStringLiteral("60000"));
        leave(amountBox);
        if (!step("amount", amount))
            return;
        if (!noClientFile) {
            click(f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_4")));
            if (!step("save", save))
                return;
            // The quote was priced from the rates and stored with its premium.
            db::Connection cn;
            cn.Open(g_s_Provider + g_s_Cnx_Assur);
            const QVariantMap stored =
                product_form_test::storedSubmission(cn, QLatin1String(quote->table), QLatin1String(quote->key), 1001);
            const QVariant premium = stored.value(QLatin1String(Products.value(product).premium));
            if (file == QLatin1String("TQ_Taux.mdb"))
                QVERIFY2(premium.value<Currency>() == Currency(), qPrintable(premium.toString()));
            else
                QVERIFY2(premium.value<Currency>() > Currency(), qPrintable(premium.toString()));
        }
        if (quote->index == ProductForms::Velmora)
            answerSections();
        const int previews = product_form_test::viewPrint(f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_3")));
        if (!step("illustration", illustration))
            return;
        // An illustration whose rows could not all be prepared is not shown.
        QCOMPARE(previews, illustration.isEmpty() ? 1 : 0);
    }

    // Each box has its record, in the same words.
    const QString log = TestSupport::readFile(g_s_Log_Err);
    QCOMPARE(log.count(QStringLiteral("              Desc:  ") + description + QStringLiteral("\r\n")), boxes);
    QCOMPARE(log.count(QStringLiteral("***ERREUR")), boxes);
    // Nothing wrote the damaged file, and what was saved before is as it was.
    QCOMPARE(product_form_test::fileHash(path), before);
    if (file != QLatin1String("TQ_Assur.mdb")) {
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        QCOMPARE(clientOf(cn), saved);
    }
}

void TestDamagedDatabases::failedNameOrderRebuildNamedAtStartUp_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("full disk") << "full";
    QTest::newRow("damaged page") << "page";
    // Thrown by the rebuild's own code on its thread, not by the database.
    QTest::newRow("no memory left for the comparison") << "memory";
}

// A client file of an earlier version, whose name index the start-up must rebuild, on a full disk,
// with a page damaged or with no memory left for the rebuild's comparison: the start-up's one box
// names the file and the cause, as for a file that cannot be opened; the file is not used, and keeps
// every byte; once the cause is gone, the next opening rebuilds it.
void TestDamagedDatabases::failedNameOrderRebuildNamedAtStartUp()
{
    QFETCH(QString, fault);
    const bool damagedPage = fault == QLatin1String("page");
    TestSupport::FullDisk::install();
    const auto roomAgain = qScopeGuard([] {
        TestSupport::FullDisk::setFull(false);
        db::setNameOrderComparisonFaultForTests(nullptr);
    });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir program(dir.path());
    QVERIFY(started_program::copyBuiltFolder(program));
    Settings::setProgramFolder(program.path());
    modMain::APP_Initialiser();
    const QString path = program.filePath(QStringLiteral("TQ_Assur.mdb"));
    {
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                  "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom) "
                                  "SELECT 1000 + i, 'Øberg ' || i, 'Anne' FROM n"));
        cn.Execute(QStringLiteral("DROP TABLE brevio_name_order; PRAGMA application_id = 0"));
    }
    const QByteArray before = product_form_test::fileHash(path);
    QByteArray page;
    qint64 at = 0;
    if (damagedPage) {
        // The file's last page, of the clients' table or of its name index: the rebuild reads both.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        at = f.size() - 4096;
        f.seek(at);
        page = f.read(4096);
        f.seek(at + 100);
        f.write(QByteArray(64, '\x5a'));
    } else if (fault == QLatin1String("full")) {
        TestSupport::FullDisk::setFull(true);
    } else {
        db::setNameOrderComparisonFaultForTests([] { throw std::bad_alloc(); });
    }
    const QByteArray faulty = product_form_test::fileHash(path);
    const QString description =
        damagedPage ? damaged(QStringLiteral("TQ_Assur.mdb"))
        : fault == QLatin1String("full")
            ? QStringLiteral("La base de données « TQ_Assur.mdb » ou le disque est plein.")
            : QStringLiteral("La base de données « TQ_Assur.mdb » ne peut pas être ouverte : %1.")
                  .arg(QString::fromLocal8Bit(std::strerror(ENOMEM)));

    MessageBox::enableTesting(true);
    modUtil::setTerminateHook([] {});
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    QCOMPARE(modMain::Main(hooks), modMain::StartResult::Running);
    QCOMPARE(errorBoxes(description),
             QStringList{"modAssure - Initialiser_RecordSets - " + QString::number(db::err::Generic)});
    const QString log = TestSupport::readFile(g_s_Log_Err);
    QCOMPARE(log.count(QStringLiteral("              Desc:  ") + description + QStringLiteral("\r\n")), 1);
    QCOMPARE(product_form_test::fileHash(path), faulty);
    const QString source = g_s_Provider + g_s_Cnx_Assur;
    started_program::endIt();

    TestSupport::FullDisk::setFull(false);
    db::setNameOrderComparisonFaultForTests(nullptr);
    if (damagedPage) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(page);
    }
    QCOMPARE(product_form_test::fileHash(path), before);
    db::Connection cn;
    cn.Open(source);
    QCOMPARE(TestSupport::firstRow(cn, QStringLiteral("PRAGMA integrity_check")).value("integrity_check").toString(),
             QStringLiteral("ok"));
    QCOMPARE(
        TestSupport::firstRow(cn, QStringLiteral("SELECT count(*) AS n FROM tblAssureBase WHERE As_Nom = 'OBERG 7'"))
            .value("n")
            .toInt(),
        1);
}

QTEST_MAIN(TestDamagedDatabases)
#include "tst_damageddatabases.moc"
