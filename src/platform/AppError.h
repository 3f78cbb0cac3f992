#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>
#include <string>

// The one exception type of the program: an error number (signed 32-bit, as the
// error box and the log show it) and a description. Rule failures use 9999.
class AppError : public std::exception
{
public:
    static constexpr qint32 RuleFailure = 9999;

    // The English text, where the program has one, is for the logs that are written in English.
    AppError(qint32 number, QString description, QString englishDescription = QString())
        : m_number(number),
          m_description(std::move(description)),
          m_englishDescription(std::move(englishDescription)),
          m_what(m_description.toStdString())
    {
    }

    // A failure of one of the program's own rules, always number 9999.
    static AppError rule(const QString &description) { return AppError(RuleFailure, description); }
    // A number beyond what its type holds, run-time error 6.
    static AppError overflow() { return AppError(6, QStringLiteral("Dépassement de capacité")); }

    qint32 number() const { return m_number; }
    const QString &description() const { return m_description; }
    // The English text when the failure has one, else the description.
    const QString &englishDescription() const
    {
        return m_englishDescription.isEmpty() ? m_description : m_englishDescription;
    }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    qint32 m_number;
    QString m_description;
    QString m_englishDescription;
    std::string m_what;
};
