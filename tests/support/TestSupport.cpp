#include "TestSupport.h"

#include "AppError.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>

namespace TestSupport {

FixtureDb::FixtureDb(const QString &fileName, const QString &password)
    : m_path(QDir(m_dir.path()).filePath(fileName)), m_password(password), m_cn(new db::Connection)
{
    db::Connection::Create(m_path, m_password);
    m_cn->Open(dataSource());
}

QString FixtureDb::dataSource() const
{
    return m_path + QStringLiteral(";Jet OLEDB:Database Password=") + m_password;
}

void FixtureDb::exec(const QString &sql, const QVariantList &params)
{
    m_cn->Execute(sql, params);
}

void FixtureDb::applySqlFile(const QString &name)
{
    QFile f(QDir(sqlFolder()).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(53, QStringLiteral("Fichier introuvable : ") + name);
    m_cn->Execute(QString::fromUtf8(f.readAll()));
}

QString sqlFolder()
{
    return QStringLiteral(BREVIO_SOURCE_DIR "/data/sql");
}

QString errorBoxText(const QString &module, const QString &procedure, const QString &description, qint32 number)
{
    return QStringLiteral(" ERREUR / Module : ") + module + QStringLiteral("\r\n\r\n ERREUR / Procedure : ") + procedure
           + QStringLiteral("\r\n\r\n Description       : ") + description
           + QStringLiteral("\r\n\r\n Numéro        : ") + QString::number(number);
}

std::optional<AppError> errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &e) {
        return e;
    }
    return std::nullopt;
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QVariantMap firstRow(db::Connection &cn, const QString &sql, const QVariantList &params)
{
    db::Recordset rs;
    rs.Open(sql, cn, db::adOpenStatic, db::adLockReadOnly, params);
    QVariantMap row;
    if (rs.RecordCount() == 0)
        return row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.field(i).name, rs.value(i));
    return row;
}

int rowCount(db::Connection &cn, const QString &sql, const QVariantList &params)
{
    db::Recordset rs;
    rs.Open(sql, cn, db::adOpenStatic, db::adLockReadOnly, params);
    return rs.RecordCount();
}

}  // namespace TestSupport
