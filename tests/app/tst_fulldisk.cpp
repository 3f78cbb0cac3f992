// The disk under the program folder full while the user saves: whichever save it is, the box and
// the error log name the full disk, not the rollback the database had already done itself; a log
// that the full disk cannot take gives no second box; and once the disk has room again, the same
// save goes through and every database is whole.
#include "../products_common/FormTestSupport.h"
#include "FullDisk.h"
#include "frmAssureBaseModif.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmRepresentant.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"
#include "modT100.h"

#include <QLineEdit>

using namespace product_form_test::user;

namespace {

const QString Full = QStringLiteral("La base de données « TQ_Assur.mdb » ou le disque est plein.");

enum Save { NewClient, Representative, Velmora, T100, Corvantique, Modification };
enum Disk {
    StandIn,         // the stand-in full disk under the databases; the log has room
    StandInFullLog,  // the same, and the log on a device that is always full
    SmallFilesystem  // a real filesystem of its own, filled: the databases and the log on it
};

// A quote on a product form: the form, its rate module, and the amount typed into it.
struct Quote {
    qint16 index;
    void (*registerForm)();
    void (*openRates)();
    const char *table;  // the submission's, keyed by the client's number
    const char *key;
    const char *tabs;
    const char *amountBox;
    void (*beforeAmount)(Form *);  // the steps the form asks before the amount
};

// A valid occupation class opens the life coverages; T1 is the one the quote must have.
void classAndT1(Form *f)
{
    type(f->findChild<QLineEdit *>(QStringLiteral("txtClasse")), QStringLiteral("A"));
    leave(f->findChild<QLineEdit *>(QStringLiteral("txtClasse")));
    tick(f->findChild<QWidget *>(QStringLiteral("chk_Vie_0")));
}

const Quote Quotes[] = {
    {ProductForms::Velmora, &frmCalc_Velmora::Register, &mod_Velmora::Initialiser_RecordSets, "tblAssureVelmora",
     "Velm_NoAssure", "tabGar", "txt_Mal_Grave_Mt", nullptr},
    {ProductForms::T100, &frmCalc_T100::Register, &modT100::Initialiser_RecordSets, "tblAssureT100", "T100_NoAssure",
     "tabT100", "txtMtBase", nullptr},
    {ProductForms::Corvantique, &frmCalc_Corv::Register, &mod_Corv::Initialiser_RecordSets, "tblAssureCorvantique",
     "Corv_NoAssure", "tabGar", "txt_Vie_Mt_0", &classAndT1},
};

const Quote *quoteOf(int save)
{
    switch (save) {
    case Velmora:
        return &Quotes[0];
    case T100:
        return &Quotes[1];
    case Corvantique:
        return &Quotes[2];
    default:
        return nullptr;
    }
}

}  // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskNamedOnce_data();
    void fullDiskNamedOnce();

private:
    // The program folder moved onto the small filesystem: the client database and its log there.
    void moveProgramFolder(const QString &folder);
    // The window of the save with the user's entry on it; the button that saves it.
    QWidget *entryToSave(int save);
    // What the save leaves in the client database once it went through.
    bool stored(int save);
    // The client and the representative stored before the case are still there.
    bool storedBefore();
    QString integrity(const QString &dataSource);

    product_form_test::ProductFolder m_fx{QStringLiteral("essai-disque")};
    std::unique_ptr<TestSupport::SmallDisk> m_small;
};

void TestFullDisk::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    TestSupport::FullDisk::install();
}

void TestFullDisk::init()
{
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.clients().addClient(900, QStringLiteral("Auger"), QStringLiteral("Anne"), QDate(1979, 3, 1), 2);
}

void TestFullDisk::cleanup()
{
    TestSupport::FullDisk::setFull(false);
    MessageBox::enableTesting(true);
    m_fx.tearDown(ProductForms::Velmora);
    for (qint16 index : {ProductForms::T100, ProductForms::Corvantique})
        ProductForms::product(index) = ProductForms::Product();
    m_small.reset();
}

void TestFullDisk::moveProgramFolder(const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("TQ_Assur.mdb"));
    QVERIFY(QFile::copy(QDir(m_fx.clients().folder()).filePath(QStringLiteral("TQ_Assur.mdb")), file));
    Settings::setProgramFolder(folder);
    modMain::APP_Initialiser();
    g_s_Cnx_Assur = db::dataSource(file, QStringLiteral("essai"));
    modAssure::Initialiser_RecordSets();
}

QWidget *TestFullDisk::entryToSave(int save)
{
    if (const Quote *q = quoteOf(save)) {
        Form *f = product_form_test::handOver<Form>(q->index, client(900, 45));
        if (q->beforeAmount)
            q->beforeAmount(f);
        auto *tabs = f->findChild<QTabWidget *>(QLatin1String(q->tabs));
        if (tabs->currentIndex() != 0)
            chooseTab(tabs, 0);
        auto *amount = f->findChild<QLineEdit *>(QLatin1String(q->amountBox));
        type(amount, QStringLiteral("60000"));
        leave(amount);
        return f->findChild<QPushButton *>(QStringLiteral("cmdToolBar_4"));
    }
    frmAssureBase *screen = m_fx.clients().open();
    switch (save) {
    case NewClient:
        type(screen->txtAssure[0], QStringLiteral("Gagnon"));
        type(screen->txtAssure[1], QStringLiteral("Lucie"));
        type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
        leave(screen->txtAssure[2]);
        return screen->cmdActionNvAssure[1];
    case Representative: {
        frmRepresentant *w = formInstance<frmRepresentant>();
        w->form_To_Show = screen;
        w->Init_Lang_REP();
        w->show();
        screen->hide();
        if (!activate(w))
            return nullptr;
        click(w->cmdRep[1]);
        type(w->txtRep[2], QStringLiteral("12 rue des Érables"));
        return w->cmdAction[1];
    }
    case Modification: {
        chooseTab(screen->tabAssure, 1);
        clients_test::choose(screen->cboAssureExistant, screen->cboAssureExistant->findData(900));
        click(screen->cmdAssurExistantModif);
        if (!isFormLoaded<frmAssureBaseModif>())
            return nullptr;
        frmAssureBaseModif *modif = formInstance<frmAssureBaseModif>();
        if (!activate(modif))
            return nullptr;
        type(modif->txtAssure[0], QStringLiteral("Tremblay"));
        leave(modif->txtAssure[0]);
        return modif->cmdToolBar[2];
    }
    default:
        return nullptr;
    }
}

bool TestFullDisk::stored(int save)
{
    db::Connection cn;
    cn.Open(g_s_Cnx_Assur);
    const auto client = [&](qint32 no) {
        return TestSupport::firstRow(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = ?"), {no});
    };
    switch (save) {
    case NewClient:
        return client(1001).value(QStringLiteral("As_Nom")) == QStringLiteral("Gagnon");
    case Representative:
        return TestSupport::firstRow(cn, QStringLiteral("SELECT Re_Adresse FROM tblRepresentant WHERE Re_NoRep = 2"))
                   .value(QStringLiteral("Re_Adresse"))
               == QStringLiteral("12 rue des Érables");
    case Modification:
        return client(900).value(QStringLiteral("As_Nom")) == QStringLiteral("Tremblay");
    default: {
        const Quote *q = quoteOf(save);
        return !product_form_test::storedSubmission(cn, QLatin1String(q->table), QLatin1String(q->key), 900).isEmpty();
    }
    }
}

bool TestFullDisk::storedBefore()
{
    db::Connection cn;
    cn.Open(g_s_Cnx_Assur);
    return TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = 900")) == 1
           && TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblRepresentant WHERE Re_NoRep = 2")) == 1;
}

QString TestFullDisk::integrity(const QString &dataSource)
{
    db::Connection cn;
    cn.Open(dataSource);
    return TestSupport::firstRow(cn, QStringLiteral("PRAGMA integrity_check"))
        .value(QStringLiteral("integrity_check"))
        .toString();
}

void TestFullDisk::fullDiskNamedOnce_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("module");     // of the box that names the full disk
    QTest::addColumn<QString>("procedure");  // the same
    QTest::addColumn<QStringList>("after");  // the boxes that follow it, as the save's own rules show them

    const QStringList none;
    const struct {
        const char *name;
        Save save;
        const char *module;
        const char *procedure;
        QStringList after;
    } saves[] = {
        // The client's number is written first; without one the client is not saved.
        {"new client",
         NewClient,
         "modAssure",
         "Get_Prochain_NoAssure",
         {TestSupport::errorBoxText(QStringLiteral("frmAssureBase"), QStringLiteral("Save_Nouvel_Assure"),
                                    QStringLiteral(" ERREUR FATALE - Prochain No Client, introuvable "))}},
        {"representative", Representative, "frmRepresentant", "Save_Rep", none},
        {"Velmora quote", Velmora, "frmCalc_Velmora", "Save_Soumission", none},
        {"T100 quote", T100, "frmCalc_T100", "Save_Soumission", none},
        {"Corvantique quote", Corvantique, "frmCalc_Corvantique", "Save_Soumission", none},
        {"client modification", Modification, "frmAssureBaseModif", "Save_Assure", none},
    };
    for (const auto &s : saves) {
        QTest::addRow("%s, stand-in full disk", s.name)
            << int(s.save) << int(StandIn) << s.module << s.procedure << s.after;
        QTest::addRow("%s, stand-in full disk, full log", s.name)
            << int(s.save) << int(StandInFullLog) << s.module << s.procedure << s.after;
        QTest::addRow("%s, small filesystem filled", s.name)
            << int(s.save) << int(SmallFilesystem) << s.module << s.procedure << s.after;
    }
}

void TestFullDisk::fullDiskNamedOnce()
{
    QFETCH(int, save);
    QFETCH(int, disk);
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(QStringList, after);

    if (disk == SmallFilesystem) {
        m_small = std::make_unique<TestSupport::SmallDisk>();
        const QString refused = m_small->mount();
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        moveProgramFolder(m_small->path());
    }
    if (const Quote *q = quoteOf(save)) {
        q->registerForm();
        m_fx.load(q->openRates);
    }
    QWidget *button = entryToSave(save);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(shownTexts(), QStringList());

    const QString log = g_s_Log_Err;
    if (disk == SmallFilesystem) {
        QVERIFY(m_small->fill());
    } else {
        TestSupport::FullDisk::setFull(true);
        if (disk == StandInFullLog)
            g_s_Log_Err = QStringLiteral("/dev/full");
    }
    QString standardError;
    {
        TestSupport::StandardError capture;
        click(button);
        standardError = capture.text();
    }
    if (disk == SmallFilesystem)
        m_small->free();
    TestSupport::FullDisk::setFull(false);
    g_s_Log_Err = log;

    // One box names the full disk, in the layer's words; nothing else is said of the failure.
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1 + after.size());
    QCOMPARE(boxes.first().text, TestSupport::errorBoxText(module, procedure, Full, db::err::Generic));
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(boxes[i + 1].text, after[i]);
    const QString written = TestSupport::readFile(g_s_Log_Err);
    if (disk == StandIn) {
        QVERIFY2(written.contains(QStringLiteral("    ***ERREUR - dans ") + module + QStringLiteral(" - ") + procedure
                                  + QLatin1Char(' ')),
                 qPrintable(written));
        QVERIFY(written.contains(QStringLiteral("              Desc:  ") + Full + QStringLiteral("\r\n")));
        QVERIFY2(!standardError.contains(QStringLiteral("LogToFile")), qPrintable(standardError));
    } else {
        // The log could take none of it: its own failure is on standard error, once per record.
        QVERIFY(!written.contains(Full));
        const QString line = QStringLiteral("modUtil - LogToFile : %1 : Disque plein (61)\n")
                                 .arg(disk == StandInFullLog ? QStringLiteral("full") : QStringLiteral("TQ_Err.Log"));
        QCOMPARE(standardError.count(line), int(boxes.size()));
    }
    QVERIFY(!stored(save));
    QVERIFY(storedBefore());

    // The disk has room again: the same entry saves, and nothing of the failure is left behind.
    MessageBox::clearShown();
    QVERIFY(button->isEnabled());
    click(button);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(stored(save));
    QVERIFY(storedBefore());
    for (const QString &source : {g_s_Cnx_Assur, m_fx.tauxDb().dataSource(), m_fx.rapDb().dataSource()})
        QCOMPARE(integrity(source), QStringLiteral("ok"));
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
