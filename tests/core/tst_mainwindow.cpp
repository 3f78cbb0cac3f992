/*
 * Drives the main window frmlogo with simulated clicks, menu actions and unloads, then checks
 * captions, help topics, window openings, error messages and the end of the program. Before each
 * data row, init() fills a temporary program folder with small help files and replaces the three
 * Navigation entries with functions that load a WorkWindow and log their calls in m_calls.
 * MessageBox runs in testing mode, so messages are read back from MessageBox::shown(). Forms,
 * language and end flag are global state, which is why cleanup() unloads the forms before it takes
 * down the hooks and the folder.
 */
#include "StatusBar.h"
#include "MessageBox.h"
#include "Navigation.h"
#include "RichTextBox.h"
#include "Settings.h"
#include "frmAide.h"
#include "frmCrViewer.h"
#include "frm_VB_YesNo.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// init() creates these files and missingTopic() removes them again. Upper and lower case count,
// because the names must match on a case-sensitive file system.
const QStringList Topics = {"aGlobal.rtf",        "aGlobal-eng.rtf",        "Corvantique.RTF",
                            "Velmora_Pop_Up.rtf", "Velmora_Pop_Up_eng.RTF", "Inf_T100.RTF"};

// Stands for the client screen, the representative file and the deletion window: like them, it
// shows the main window (or its form_To_Show) again when it closes, unless the program is ending.
class WorkWindow : public Form
{
public:
    // The counter stays with the caller and must outlive the window, since queryUnload() writes
    // through the pointer.
    WorkWindow(const QString &name, int *unloads) : m_unloads(unloads) { setObjectName(name); }

    // Becomes null by itself if the target window is destroyed; queryUnload() then falls back to
    // the main window.
    QPointer<QWidget> formToShow;

protected:
    bool queryUnload() override
    {
        // Counted before the end flag is tested, so unloads at program end count too; quitting()
        // relies on that.
        ++*m_unloads;
        if (!g_b_Fin_App) {
            QWidget *back = formToShow ? formToShow.data() : static_cast<QWidget *>(formInstance<frmlogo>());
            back->show();
        }
        return true;
    }

private:
    int *m_unloads;
};

// Both tests are needed: cursor() can also report a shape inherited from a parent, while
// WA_SetCursor tells that the widget has a cursor of its own.
bool usesHourglass(const QWidget *w)
{
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor;
}

}  // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadStartsInFrench();
    void captions_data();
    void captions();
    void switchRelabelsViewersAndClearsTopic();
    void qtDialogsFollowTheLanguage();

    void topics_data();
    void topics();
    void topicReplacesPreviousAndRestoresViewer();
    void missingTopic_data();
    void missingTopic();
    void aboutBoxIsModal();

    void openers_data();
    void openers();
    void failedOpeningLeavesMainWindow_data();
    void failedOpeningLeavesMainWindow();

    void statusBarClickShowsProgramFolder();
    void noCloseBox();
    void bannerCentredOverSoumissions();

    void quitting_data();
    void quitting();

private:
    // The first call in a test loads the main window, so whatever must be ready beforehand, such
    // as removed files or replaced Navigation entries, has to come before it.
    frmlogo *logo() { return formInstance<frmlogo>(); }
    void trigger(const QString &what);
    void unloadEverything();
    QString logText() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    // Calls made through the Navigation entries, in order; openers() compares the whole list, so
    // an extra or misplaced call fails.
    QStringList m_calls;
    QPointer<WorkWindow> m_work;
    // Shared by the windows loaded through Navigation. quitting() uses a counter of its own for
    // the windows it creates itself.
    int m_workUnloads = 0;
    int m_terminated = 0;
};

void TestMainWindow::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

// Runs before each test function and each data row. A QVERIFY that fails here leaves init() at
// once, and Qt Test then does not run the test itself.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const QString &name : Topics) {
        QFile f(m_dir->filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each file holds its own name, so the viewer's text tells which one was read: aGlobal.rtf
        // shows "Sujet aGlobal.rtf".
        f.write("{\\rtf1\\ansi Sujet " + name.toUtf8() + "\\par}");
    }
    Settings::setProgramFolder(m_dir->path());
    modMain::APP_Initialiser();
    MessageBox::enableTesting(true);
    modUtil::resetEndApp();
    m_terminated = 0;
    // With this hook the test process goes on after End_App(), and the number of terminations can
    // be checked.
    modUtil::setTerminateHook([this] { ++m_terminated; });
    m_calls.clear();
    m_workUnloads = 0;
    // Starts with no language chosen, so the "F" that loadStartsInFrench() finds must have been
    // set by loading the main window.
    g_s_Langue.clear();

    // Builds a loader for one window name. The inner function runs long after this one has
    // returned, so it captures the name by value; a reference would dangle.
    auto load = [this](const QString &name) {
        return [this, name]() -> Form * {
            m_calls << QStringLiteral("load");
            m_work = new WorkWindow(name, &m_workUnloads);
            return m_work;
        };
    };
    // Builds a step that logs its name, the language in force and whether the form is already
    // visible, for example "Init_Lang_Assure F shown=1". The last part reveals whether the step
    // ran before or after the window was shown.
    auto note = [this](const QString &what) {
        return [this, what](Form *f) {
            m_calls << QStringLiteral("%1 %2 shown=%3").arg(what, g_s_Langue).arg(f->isVisible());
        };
    };
    Navigation::clientScreen() = {load("frmAssureBase"), note("Init_Lang_Assure"),
                                  note("Clear_Controls_Init_NouvelAssure")};
    // Unlike the other two, this entry also receives the window to show again on closing. It is
    // logged by object name and kept for queryUnload().
    Navigation::representativeFile() = {
        load("frmRepresentant"),
        [this](Form *f, QWidget *w) {
            m_calls
                << QStringLiteral("form_To_Show %1 shown=%2").arg(w ? w->objectName() : QString()).arg(f->isVisible());
            // The cast holds because the loader above creates a WorkWindow. A test that installs
            // another loader must return the same type or, as failedOpeningLeavesMainWindow()
            // does, throw before this step.
            static_cast<WorkWindow *>(f)->formToShow = w;
        },
        note("Init_Lang_REP")};
    Navigation::clientDeletion() = {load("frmAssure_Delete"), note("Init_Lang_DELETE")};
}

void TestMainWindow::cleanup()
{
    // Must come first: the forms unload while the program folder and the MessageBox testing mode
    // are still in place.
    unloadEverything();
    Navigation::clientScreen() = {};
    Navigation::representativeFile() = {};
    Navigation::clientDeletion() = {};
    modUtil::setTerminateHook(nullptr);
    MessageBox::enableTesting(false);
    Settings::setProgramFolder(QString());
    m_dir.reset();
}

void TestMainWindow::unloadEverything()
{
    // An empty hook replaces the counting one, so unloading the main window here neither ends the
    // test process nor changes m_terminated.
    modUtil::setTerminateHook([] {});
    // Without the flag, each WorkWindow would show the main window again while the forms are being
    // unloaded.
    g_b_Fin_App = true;
    Form::UnloadAll();
    // Unloaded forms are deleted through a posted event. It is delivered here so that no form from
    // this row is left when the next one starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reset after the unloads and not before, because the end flag has to hold while they run.
    modUtil::resetEndApp();
}

QString TestMainWindow::logText() const
{
    // A log that cannot be opened reads as empty text, so a caller counting entries gets 0 and
    // fails on its own check.
    QFile f(g_s_Log_Err);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestMainWindow::trigger(const QString &what)
{
    // Two buttons are reached by member, the tool buttons by the last digit of the name
    // ("ssCmdToolB_2" clicks index 2), and other names are taken as a QAction, which needs no open
    // menu. An unknown name marks the test failed, but QFAIL returns from this method alone and
    // the caller carries on.
    frmlogo *w = logo();
    if (what == QLatin1String("cmdSoumission"))
        QTest::mouseClick(w->cmdSoumission, Qt::LeftButton);
    else if (what == QLatin1String("cmdHelp"))
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
    else if (what.startsWith(QLatin1String("ssCmdToolB_")))
        QTest::mouseClick(w->ssCmdToolB[what.back().digitValue()], Qt::LeftButton);
    else if (auto *action = w->findChild<QAction *>(what))
        action->trigger();
    else
        QFAIL(qPrintable("no such control: " + what));
}

void TestMainWindow::loadStartsInFrench()
{
    // Nothing is clicked in this test: the state checked below comes from loading alone.
    frmlogo *w = logo();
    QVERIFY(w->isVisible());
    QVERIFY(w->isMaximized());
    QVERIFY(w->opt_Lang[0]->isChecked());
    QVERIFY(!w->opt_Lang[1]->isChecked());
    QCOMPARE(g_s_Langue, QStringLiteral("F"));
    QCOMPARE(w->windowTitle(), QStringLiteral("  Ardenix Assurance Inc."));
    QCOMPARE(w->cmdSoumission->text(), QStringLiteral("   &Soumissions"));
    QCOMPARE(w->lblVersion->text(), QStringLiteral(" Version  2015.1"));
    QCOMPARE(w->opt_Lang[0]->text(), QStringLiteral("&Français"));
    QCOMPARE(w->opt_Lang[1]->text(), QStringLiteral("&English"));

    // The first language pass also loads the help viewer and the preview window, hidden.
    QVERIFY(isFormLoaded<frmAide>());
    QCOMPARE(formSlot<frmAide>()->windowTitle(), QStringLiteral("Ardenix Assurance - Aide"));
    QVERIFY(!formSlot<frmAide>()->isVisible());
    QVERIFY(isFormLoaded<frmCrViewer>());
    QCOMPARE(formSlot<frmCrViewer>()->windowTitle(), QStringLiteral("Ardenix Assurance -  Soumission   "));
    QVERIFY(!formSlot<frmCrViewer>()->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestMainWindow::captions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    // The first word of each target is an object name, and the ending "tool tip" selects the tool
    // tip instead of the caption. Texts are compared exactly, including leading and trailing
    // spaces and the & that marks the shortcut letter.
    const QList<std::array<const char *, 3>> table = {
        {"frmAide caption", "Ardenix Assurance - Aide", "Ardenix Assurance - Help"},
        {"frmlogo caption", "  Ardenix Assurance Inc.", "  Ardenix Assurance Inc."},
        {"mnuAbout", "À &propos", "A&bout Illustration"},
        {"mnuAideMain", "&Aide", "&Help"},
        {"mnuInfoLogiciel", "&Fonctionnement du logiciel", "&Using this applicarion"},
        {"mnuInfoProdCorv", "&Corvantique", "&Corvantique"},
        {"mnuInfoProdMain", "Inf&ormation sur les produits", "Pr&oduct Information"},
        {"mnuInfoProdVelmora", "V&elmora", "V&elmora"},
        {"mnuInfoProdT100", "&Kestal 2000 - T100", "&Kestal 2000 - T100"},
        {"mnuRepMain", "&Représentant", "Re&presentative"},
        {"cmdHelp caption", " Fonct&ionnement", " &Operation "},
        {"cmdHelp tool tip", " Comment utiliser ce logiciel ", " How to use this applicarion "},
        {"ssCmdToolB_0 caption", " &Quitter", " E&xit"},
        {"ssCmdToolB_0 tool tip", " Quitter le logiciel d'illustrations ", " Exit this applicarion "},
        {"ssCmdToolB_1 caption", "Re&présentant", "&Representative"},
        {"ssCmdToolB_1 tool tip", " Modifier dossier représentant ", " Modify the representative file"},
        {"ssCmdToolB_2 caption", "&Destruction dossier", " File &Deletion "},
        {"ssCmdToolB_2 tool tip", " Détruire les dossiers clients choisis ", " Delete selected customers "},
        {"lbl_Logiciel caption", "  Logiciel d'illustrations", "  Illustration Software "},
        {"cmdSoumission caption", "   &Soumissions", " Illustrations "},
        {"cmdSoumission tool tip", "  Clients et soumissions ", "  Customers and illustrations "},
        {"frmCrViewer caption", "Ardenix Assurance -  Soumission   ", "Ardenix Assurance -  Illustration"},
    };
    // Column 0 is the target, so lang + 1 picks the text: 0 takes the French one, 1 the English
    // one. The 22 entries give 44 rows, named like "A, mnuAbout".
    for (int lang = 0; lang < 2; ++lang)
        for (const auto &row : table)
            QTest::addRow("%s, %s", lang ? "A" : "F", row[0])
                << lang << QString::fromUtf8(row[0]) << QString::fromUtf8(row[lang + 1]);
}

void TestMainWindow::captions()
{
    QFETCH(int, option);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    frmlogo *w = logo();
    // Through English and back, so that every French caption is one the switch put there.
    QTest::mouseClick(w->opt_Lang[1], Qt::LeftButton);
    if (option == 0)
        QTest::mouseClick(w->opt_Lang[0], Qt::LeftButton);
    QCOMPARE(g_s_Langue, option ? QStringLiteral("A") : QStringLiteral("F"));

    // "cmdHelp tool tip" gives the name "cmdHelp" and sets tip, while "cmdHelp caption" gives the
    // same name with tip false.
    const QString name = target.section(' ', 0, 0);
    const bool tip = target.endsWith(QLatin1String("tool tip"));
    QString shown;
    // The three forms are read directly; the other names are searched among the main window's
    // children. The type found decides which property holds the caption: title() for a menu,
    // text() for an action, button or label.
    if (name == QLatin1String("frmAide"))
        shown = formSlot<frmAide>()->windowTitle();
    else if (name == QLatin1String("frmCrViewer"))
        shown = formSlot<frmCrViewer>()->windowTitle();
    else if (name == QLatin1String("frmlogo"))
        shown = w->windowTitle();
    else if (auto *menu = w->findChild<QMenu *>(name))
        shown = menu->title();
    else if (auto *action = w->findChild<QAction *>(name))
        shown = action->text();
    else if (auto *button = w->findChild<QPushButton *>(name))
        shown = tip ? button->toolTip() : button->text();
    else if (auto *label = w->findChild<QLabel *>(name))
        shown = label->text();
    else
        QFAIL(qPrintable("no such control: " + name));
    QCOMPARE(shown, expected);
}

void TestMainWindow::switchRelabelsViewersAndClearsTopic()
{
    frmlogo *w = logo();
    trigger(QStringLiteral("cmdHelp"));
    // The same pointer is used after the language switch, so the checks that follow concern the
    // open viewer and not a newly loaded one.
    frmAide *aide = formSlot<frmAide>();
    QVERIFY(aide->isVisible());
    QVERIFY(!aide->TexteAide->toPlainText().isEmpty());

    QTest::mouseClick(w->opt_Lang[1], Qt::LeftButton);
    QCOMPARE(aide->windowTitle(), QStringLiteral("Ardenix Assurance - Help"));
    // The topic was loaded in French; after the switch both the file name and the text must be
    // gone, or the viewer would show French under an English caption.
    QVERIFY(aide->TexteAide->fileName().isEmpty());
    QVERIFY(aide->TexteAide->toPlainText().isEmpty());
    QCOMPARE(formSlot<frmCrViewer>()->windowTitle(), QStringLiteral("Ardenix Assurance -  Illustration"));

    // The help viewer closed by the user comes back with the caption of the language in force.
    aide->Unload();
    // After Unload() the old pointer may refer to a destroyed form, so the viewer is fetched again
    // from its slot below.
    QTest::mouseClick(w->opt_Lang[0], Qt::LeftButton);
    QVERIFY(isFormLoaded<frmAide>());
    QCOMPARE(formSlot<frmAide>()->windowTitle(), QStringLiteral("Ardenix Assurance - Aide"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// Qt's own dialogs and buttons, as a file dialog and a button box show them now.
static QStringList qtTexts()
{
    // The dialogs are built anew on each call, so their texts come from the translation installed
    // at that moment.
    QFileDialog files;
    // A native dialog has no Qt child widgets, and the search for "lookInLabel" below would return
    // null.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    return {files.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(),
            box.button(QDialogButtonBox::Save)->text(), box.button(QDialogButtonBox::Cancel)->text()};
}

void TestMainWindow::qtDialogsFollowTheLanguage()
{
    // Without this file Qt has no French texts to show, so the test is skipped instead of failing
    // because of the installation.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
        QSKIP("Qt's French translations (Debian package qt6-translations-l10n) are not installed");
    const QStringList french{"Voir dans :", "Enregistrer", "Annuler"};
    const QStringList english{"Look in:", "Save", "Cancel"};

    frmlogo *w = logo();
    // French is expected before any click, because loading the main window already puts it in
    // force.
    QCOMPARE(qtTexts(), french);
    QTest::mouseClick(w->opt_Lang[1], Qt::LeftButton);
    QCOMPARE(qtTexts(), english);
    QTest::mouseClick(w->opt_Lang[0], Qt::LeftButton);
    QCOMPARE(qtTexts(), french);
}

void TestMainWindow::topics_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");

    // Entry, French file, English file. Corvantique and T100 have one file for both languages, so
    // switching must not change the name opened.
    const QList<std::array<const char *, 3>> table = {
        {"cmdHelp", "aGlobal.rtf", "aGlobal-eng.rtf"},
        {"mnuInfoLogiciel", "aGlobal.rtf", "aGlobal-eng.rtf"},
        {"mnuInfoProdCorv", "Corvantique.RTF", "Corvantique.RTF"},
        {"mnuInfoProdVelmora", "Velmora_Pop_Up.rtf", "Velmora_Pop_Up_eng.RTF"},
        {"mnuInfoProdT100", "Inf_T100.RTF", "Inf_T100.RTF"},
    };
    for (int lang = 0; lang < 2; ++lang)
        for (const auto &row : table)
            QTest::addRow("%s, %s", lang ? "A" : "F", row[0])
                << lang << QString::fromUtf8(row[0]) << QString::fromUtf8(row[lang + 1]);
}

void TestMainWindow::topics()
{
    QFETCH(int, option);
    QFETCH(QString, entry);
    QFETCH(QString, file);

    frmlogo *w = logo();
    // For option 0 this clicks the button already checked, which must leave French in force.
    QTest::mouseClick(w->opt_Lang[option], Qt::LeftButton);
    trigger(entry);

    QVERIFY(isFormLoaded<frmAide>());
    frmAide *aide = formSlot<frmAide>();
    QVERIFY(aide->isVisible());
    // The name shows which file was asked for and the text below shows that it was really read.
    // trimmed() drops the line end that may follow the RTF paragraph.
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + file);
    QCOMPARE(aide->TexteAide->toPlainText().trimmed(), QStringLiteral("Sujet ") + file);
    QVERIFY(w->isVisible());
    QVERIFY(!usesHourglass(w));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestMainWindow::topicReplacesPreviousAndRestoresViewer()
{
    trigger(QStringLiteral("mnuInfoProdCorv"));
    frmAide *aide = formSlot<frmAide>();
    // Opening another topic must bring this minimized viewer back, not just load the text behind
    // the user's back.
    aide->showMinimized();
    QVERIFY(aide->isMinimized());

    trigger(QStringLiteral("mnuInfoProdT100"));
    // An equal pointer means that the viewer was reused and not loaded a second time.
    QCOMPARE(formSlot<frmAide>(), aide);
    QVERIFY(!aide->isMinimized());
    QVERIFY(aide->isVisible());
    QCOMPARE(aide->TexteAide->toPlainText().trimmed(), QStringLiteral("Sujet Inf_T100.RTF"));
}

void TestMainWindow::missingTopic_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("procedure");

    // The help button and the help menu report the same procedure because they share one routine;
    // the product entries each report their own click handler.
    QTest::newRow("help button") << "cmdHelp"
                                 << "Aide_Globale";
    QTest::newRow("help menu") << "mnuInfoLogiciel"
                               << "Aide_Globale";
    QTest::newRow("Corvantique") << "mnuInfoProdCorv"
                                 << "mnuInfoProdCorv_Click";
    QTest::newRow("Velmora") << "mnuInfoProdVelmora"
                             << "mnuInfoProdVelmora_Click";
    QTest::newRow("Kestal") << "mnuInfoProdT100"
                            << "mnuInfoProdT100_Click";
}

void TestMainWindow::missingTopic()
{
    QFETCH(QString, entry);
    QFETCH(QString, procedure);
    // Removed before the main window loads. The single message expected below also shows that
    // loading it does not need these files.
    for (const QString &name : Topics)
        QVERIFY(QFile::remove(m_dir->filePath(name)));

    frmlogo *w = logo();
    trigger(entry);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    // The line break after the procedure name is part of the comparison, so a longer name that
    // merely starts the same way does not pass.
    QVERIFY(shown[0].text.startsWith(QStringLiteral(" ERREUR / Module : frmLogo\r\n\r\n ERREUR / Procedure : ")
                                     + procedure + QStringLiteral("\r\n")));
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    // The space after the name has the same purpose in the log, and the count of 1 rules out an
    // error logged twice.
    QCOMPARE(logText().count(QStringLiteral("***ERREUR - dans frmLogo - ") + procedure + ' '), 1);
    // The viewer was shown before the file failed, and stays.
    QVERIFY(formSlot<frmAide>()->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(!usesHourglass(w));
}

void TestMainWindow::aboutBoxIsModal()
{
    bool mainWindowVisible = false;
    // Must be registered before the trigger, since a modal dialog holds up the call that opens it.
    // The action runs while the box is open, notes whether the main window is visible, then closes
    // the box with Escape.
    MessageBox::setNextDialogAction([&](QDialog *dialog) {
        mainWindowVisible = logo()->isVisible();
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    trigger(QStringLiteral("mnuAbout"));

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].isDialog);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmAbout"));
    QCOMPARE(shown[0].title, QStringLiteral("À propos de Ardenix Assurance - Illustrations"));
    QVERIFY(mainWindowVisible);
    // Zero pending actions confirms that the dialog used the one registered above.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
}

void TestMainWindow::openers_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("calls");

    // shown=1 means the client screen is already visible when its language and controls are set.
    // The other windows expect shown=0: they are prepared first and shown afterwards.
    QTest::newRow("Soumissions") << "cmdSoumission"
                                 << "frmAssureBase"
                                 << QStringList{"load", "Init_Lang_Assure F shown=1",
                                                "Clear_Controls_Init_NouvelAssure F shown=1"};
    // Button and menu share this list, so both ways in must make the same calls in the same order.
    const QStringList rep{"load", "form_To_Show frmlogo shown=0", "Init_Lang_REP F shown=0"};
    QTest::newRow("representative button") << "ssCmdToolB_1"
                                           << "frmRepresentant" << rep;
    QTest::newRow("representative menu") << "mnuRepMain"
                                         << "frmRepresentant" << rep;
    QTest::newRow("deletion button") << "ssCmdToolB_2"
                                     << "frmAssure_Delete" << QStringList{"load", "Init_Lang_DELETE F shown=0"};
}

void TestMainWindow::openers()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QStringList, calls);

    frmlogo *w = logo();
    // Puts a text in the panel so that the check for an empty one proves that the opening cleared
    // it.
    w->Set_StatusBar(QStringLiteral("texte d'avant"), 1);

    // The second round checks that a window can be opened again after its unload; the expected
    // "load" entry shows that it is created anew.
    for (int round = 0; round < 2; ++round) {
        m_calls.clear();
        trigger(entry);
        QCOMPARE(m_calls, calls);
        QVERIFY(m_work);
        QCOMPARE(m_work->objectName(), window);
        QVERIFY(m_work->isVisible());
        QVERIFY(!w->isVisible());
        QVERIFY(!usesHourglass(w));
        QVERIFY(w->statBar->panels[0]->text().isEmpty());

        // Closing the work window brings the main window back; the next opening loads afresh.
        QPointer<WorkWindow> opened = m_work;
        // Unload() goes through queryUnload(), which shows the main window again.
        QVERIFY(opened->Unload());
        QVERIFY(w->isVisible());
        // The deletion is only posted by the unload. Once it is delivered the QPointer turns null,
        // which proves that the window was destroyed and not just hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
    }
    // Two rounds with one unload each.
    QCOMPARE(m_workUnloads, 2);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!g_b_Fin_App);
}

void TestMainWindow::failedOpeningLeavesMainWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("procedure");

    QTest::newRow("Soumissions") << "cmdSoumission"
                                 << "cmdSoumission_Click";
    QTest::newRow("representative button") << "ssCmdToolB_1"
                                           << "Appel_Representant";
    QTest::newRow("representative menu") << "mnuRepMain"
                                         << "Appel_Representant";
    QTest::newRow("deletion button") << "ssCmdToolB_2"
                                     << "Appel_DeleteAssure";
}

void TestMainWindow::failedOpeningLeavesMainWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, procedure);
    // Throws in place of creating a window, so the later Navigation steps are not reached. The
    // caller must catch the error, report it once and restore the cursor.
    auto fail = []() -> Form * { throw AppError(3044, QStringLiteral("Chemin non valide.")); };
    Navigation::clientScreen().load = fail;
    Navigation::representativeFile().load = fail;
    Navigation::clientDeletion().load = fail;

    frmlogo *w = logo();
    trigger(entry);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(QStringLiteral(" ERREUR / Procedure : ") + procedure + QStringLiteral("\r\n")));
    // The number given to AppError has to end the message unchanged.
    QVERIFY(shown[0].text.endsWith(QStringLiteral(" Numéro        : 3044")));
    QVERIFY(w->isVisible());
    QVERIFY(!usesHourglass(w));
}

void TestMainWindow::statusBarClickShowsProgramFolder()
{
    frmlogo *w = logo();
    QLabel *panel = w->statBar->panels[0];
    // The tests build full paths by appending a file name directly, which works only with this
    // final slash.
    QVERIFY(g_s_Chemin_App.endsWith('/'));
    QTest::mouseClick(panel, Qt::LeftButton);
    QCOMPARE(panel->text(), g_s_Chemin_App);

    // Panels the bar does not have are ignored without a word.
    w->Set_StatusBar(QStringLiteral("ailleurs"), 0);
    // Panel numbers start at 1, so 1 writes to panels[0]; 0 and 7 lie outside the range and must
    // leave the text as it was.
    w->Set_StatusBar(QStringLiteral("ailleurs"), 7);
    QCOMPARE(panel->text(), g_s_Chemin_App);
    w->Set_StatusBar(QStringLiteral("ici"), 1);
    QCOMPARE(panel->text(), QStringLiteral("ici"));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestMainWindow::noCloseBox()
{
    frmlogo *w = logo();
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
    // Escape closes an ordinary dialog, but here the window must stay loaded and visible, with no
    // termination counted.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(isFormLoaded<frmlogo>());
    QVERIFY(w->isVisible());
    QCOMPARE(m_terminated, 0);
}

void TestMainWindow::bannerCentredOverSoumissions()
{
    frmlogo *w = logo();
    // Positions are final only once the window is on screen, so the first measurement waits for
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // One pixel of difference is allowed because QRect::center() works in whole numbers: starting
    // at 0, a width of 100 gives 49 and a width of 101 gives 50.
    auto centred = [w] {
        const QRect banner = w->SSPanel1->geometry();
        const QRect button = w->cmdSoumission->geometry();
        return w->SSPanel1->isVisible() && qAbs(banner.center().x() - button.center().x()) <= 1;
    };
    QVERIFY(centred());

    for (const QSize size : {QSize(700, 560), QSize(1100, 760)}) {
        // The window starts maximized, and it has to return to its normal state for the new size
        // to apply.
        w->showNormal();
        w->resize(size);
        // Recalculates the layout at once, and the pending resize events are then handled before
        // the positions are compared.
        w->layout()->activate();
        QCoreApplication::processEvents();
        QVERIFY2(centred(), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }
}

void TestMainWindow::quitting_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("quit button") << "button";
    QTest::newRow("main window unloaded") << "unload";
    QTest::newRow("End_App called twice") << "twice";
}

void TestMainWindow::quitting()
{
    QFETCH(QString, how);

    frmlogo *w = logo();
    // Adds a form that loading the main window does not bring in, so that the end of the program
    // has to unload it as well.
    formInstance<frm_VB_YesNo>();
    int extraUnloads = 0;
    // The test does not delete these two windows; they are left to the unload at program end.
    auto *first = new WorkWindow(QStringLiteral("premiere"), &extraUnloads);
    auto *second = new WorkWindow(QStringLiteral("seconde"), &extraUnloads);
    first->show();
    second->show();
    // Guarded pointers, because forms may be destroyed during the exit and a plain pointer could
    // not be checked afterwards.
    QList<QPointer<Form>> loaded;
    for (Form *form : Form::loadedForms())
        loaded << form;
    QCOMPARE(loaded.size(), 6);  // main window, help viewer, preview, yes/no, two work windows

    if (how == QLatin1String("button")) {
        QTest::mouseClick(w->ssCmdToolB[0], Qt::LeftButton);
    } else if (how == QLatin1String("unload")) {
        QVERIFY(w->Unload());
    } else {
        // The second call must find the end already under way and do nothing, which leaves the
        // count at 1.
        modUtil::End_App();
        modUtil::End_App();
    }

    QCOMPARE(m_terminated, 1);
    QVERIFY(g_b_Fin_App);
    // Unloaded windows are destroyed once pending events run.
    for (const QPointer<Form> &form : loaded)
        QVERIFY(!form || form->isUnloaded());
    // One unload for each of the two work windows. With the end flag set they did not show the
    // main window again, so the list of loaded forms can be empty below.
    QCOMPARE(extraUnloads, 2);
    // Nothing was shown again or loaded anew on the way out.
    QVERIFY(Form::loadedForms().isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
