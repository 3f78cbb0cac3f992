#pragma once

// A client database holding only the representatives a case adds, the representative window
// opened on it as its openers open it, and what the tests read back.

#include "Clock.h"
#include "Form.h"
#include "MessageBox.h"
#include "RepresentativeReader.h"
#include "Settings.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmRepresentant.h"
#include "frm_VB_YesNo.h"
#include "modMain.h"
#include "modUtil.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace rep_test {

inline QString errorBox(const QString &procedure, const QString &description, qint32 number)
{
    return TestSupport::errorBoxText(QStringLiteral("frmRepresentant"), procedure, description, number);
}

// The window that opened the representative file, counting the re-readings it was asked for.
class Opener : public QWidget, public RepresentativeReader
{
public:
    int rereads = 0;
    void Appel_Relire_Representants() override { ++rereads; }
};

// What the user answers to the save question, and what the question said.
struct Question {
    bool asked = false;
    QString title;
    QString text;
    QString yes;
};

inline void answerNext(bool yes, Question *seen = nullptr)
{
    MessageBox::setNextDialogAction([yes, seen](QDialog *dialog) {
        auto *yesNo = qobject_cast<frm_VB_YesNo *>(dialog);
        if (!yesNo)
            return int(QDialog::Rejected);
        if (seen) {
            seen->asked = true;
            seen->title = yesNo->windowTitle();
            seen->text = yesNo->lbl_Msg->text();
            seen->yes = yesNo->cmdAction[0]->text();
        }
        yesNo->cmdAction[yes ? 0 : 1]->click();
        return int(yes ? QDialog::Accepted : QDialog::Rejected);
    });
}

class Fixture
{
public:
    void setUp()
    {
        // The program folder, holding a client database with the shipped schema.
        m_db = std::make_unique<TestSupport::FixtureDb>();
        Settings::setProgramFolder(m_db->folder());
        modMain::APP_Initialiser();
        m_db->applySqlFile(QStringLiteral("TQ_Assur.sql"));
        m_dataSource = m_db->dataSource();
        g_s_Cnx_Assur = m_dataSource;
    }

    // Every case starts with an empty table numbering from 1, in French, nothing shown.
    void reset()
    {
        m_db->exec(QStringLiteral("DELETE FROM tblRepresentant"));
        m_db->exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'tblRepresentant'"));
        g_s_Cnx_Assur = m_dataSource;
        g_s_Langue = QStringLiteral("F");
        g_b_Fin_App = false;
        MessageBox::enableTesting(true);
        modUtil::resetEndApp();
        modUtil::setTerminateHook([] {});
        QFile::remove(g_s_Log_Err);
    }

    void tearDown()
    {
        g_b_Fin_App = true;
        Form::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_b_Fin_App = false;
        modUtil::resetEndApp();
        MessageBox::enableTesting(false);
        Clock::reset();
    }

    // Columns by name; the number is given by the database unless Re_NoRep is among them.
    void add(const QVariantMap &columns)
    {
        QStringList names, marks;
        QVariantList values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        m_db->exec(QStringLiteral("INSERT INTO tblRepresentant (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                   values);
    }
    void add(int no, const QString &nom, const QString &prenom, const QVariant &code = QStringLiteral("ABC123"))
    {
        add({{"Re_NoRep", no},
             {"Re_Nom", nom},
             {"Re_Prenom", prenom},
             {"Re_Code", code},
             {"Re_Adresse", QStringLiteral("%1 rue Principale").arg(no * 10)},
             {"Re_Ville", "Laval"},
             {"Re_Province", "Québec"},
             {"Re_CdPostal", "H7N 2K3"},
             {"Re_Notel", "450 555-0100"},
             {"Re_DtCree", QDateTime(QDate(2020, 1, 2), QTime(9, 0))},
             {"Re_DtDerniereMaj", QDateTime(QDate(2021, 3, 4), QTime(10, 0))}});
    }

    // The stored row of a representative; empty when there is none.
    QVariantMap row(int no)
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tblRepresentant WHERE Re_NoRep = ?"), m_db->connection(),
                db::adOpenStatic, db::adLockReadOnly, {no});
        QVariantMap out;
        if (rs.RecordCount() == 0)
            return out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.insert(rs.field(i).name, rs.value(i));
        return out;
    }
    int count()
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT Re_NoRep FROM tblRepresentant"), m_db->connection());
        return rs.RecordCount();
    }

    // Opens the window as the main window and the client screen's toolbar do.
    frmRepresentant *open(QWidget *opener, bool withLanguage = true)
    {
        frmRepresentant *w = formInstance<frmRepresentant>();
        w->form_To_Show = opener;
        if (withLanguage)
            w->Init_Lang_REP();
        w->show();
        if (opener)
            opener->hide();
        activate(w);
        return w;
    }

    static void activate(QWidget *w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    QString folder() const { return m_db->folder(); }

private:
    std::unique_ptr<TestSupport::FixtureDb> m_db;
    QString m_dataSource;
};

// The user's hands on the window.
inline void typeInto(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keySequence(box, QKeySequence::SelectAll);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        for (const QChar ch : text) {
            // Test's key tables know ASCII only; an accented letter comes as the text it types.
            if (ch.unicode() < 128)
                QTest::keyClick(box, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
}

inline void tabOut(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Tab);
}

inline QColor labelColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QString readLog()
{
    return TestSupport::readFile(g_s_Log_Err);
}

inline QStringList boxTexts()
{
    QStringList out;
    for (const MessageBox::Shown &s : MessageBox::shown())
        if (!s.isDialog)
            out << s.text;
    return out;
}

}  // namespace rep_test
