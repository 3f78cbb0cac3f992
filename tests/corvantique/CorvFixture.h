#pragma once

// A small Corvantique rate database for the rate-module tests: the tables as the shipped
// database declares them, holding only the rows a case adds.

#include "../core/RateModuleCase.h"
#include "Clock.h"
#include "Currency.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "modMain.h"
#include "mod_Corv.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace corv_test {

const QString Password = QStringLiteral("essai-corv");
const QString CrLf = QStringLiteral("\r\n");

using TestSupport::money;

inline QVariant m(const char *text)
{
    return QVariant::fromValue(money(text));
}

inline QString boxText(const QString &procedure, const QString &description, qint32 number = 9999)
{
    return TestSupport::errorBoxText(QStringLiteral("mod_Corv"), procedure, description, number);
}

using rate_module_test::readLog;

// The Corvantique tables of the shipped schema, but those named in `without`.
inline QStringList creates(const QStringList &without)
{
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (tblCorv_\\w+) \\((.*?)\\n\\);"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    auto it = create.globalMatch(TestSupport::sqlText(QStringLiteral("TQ_Taux.sql")));
    while (it.hasNext()) {
        const auto match = it.next();
        if (!without.contains(match.captured(1)))
            out << match.captured(0);
    }
    return out;
}

class Fixture
{
public:
    explicit Fixture(const QStringList &without = {})
        : m_taux(QStringLiteral("TQ_Taux.mdb"), Password, creates(without))
    {
    }

    // One row: columns and their values (a null value is an invalid QVariant).
    void row(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        m_taux.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values);
    }

    void param(const QVariant &baga, const QVariant &frais, const QVariant &fraisFacteur, const QVariant &partielle)
    {
        row("tblCorv_Param",
            {"Corv_FactPrimeMens", "Corv_BAGA_Facteur", "Corv_Inval_MtMaxAbsolu", "Corv_Inval_FraisFixes",
             "Corv_Inval_FraisFixes_Facteur", "Corv_Inval_Gar_InvalPartielle"},
            {m("0.09"), baga, m("10000"), frais, fraisFacteur, partielle});
    }

    void exec(const QString &sql, const QVariantList &params = {}) { m_taux.exec(sql, params); }

    // Points the program at the file and runs the start-up loader.
    void load()
    {
        g_s_Cnx_Taux = m_taux.dataSource();
        mod_Corv::Initialiser_RecordSets();
    }

private:
    TestSupport::FixtureDb m_taux;
};

// What every case starts with, and the module loaded from the fixture.
inline void startCase(Fixture &fx, const QTemporaryDir &logDir, const QDate &today = QDate(2024, 6, 15))
{
    rate_module_test::startCase(logDir, today);
    fx.load();
}

using rate_module_test::endCase;

// The texts of the boxes shown since the case began.
inline QStringList boxes()
{
    QStringList out;
    for (const auto &b : MessageBox::shown())
        out << b.text;
    return out;
}

}  // namespace corv_test
