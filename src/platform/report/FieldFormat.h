#pragma once

#include <QString>
#include <QVariant>

namespace report::detail {

// A field's "format" text, read once.
struct FieldFormat {
    enum Kind { ByType, Text, Currency, Number, Date };
    Kind kind = ByType;
    int decimals = 2;
    QString datePattern;  // "short", "long" or a QLocale pattern

    // False for a format the engine does not know.
    static bool parse(const QString &text, FieldFormat &out);

    // The value as a field of this format prints it; Null prints nothing.
    QString apply(const QVariant &value) const;
};

}  // namespace report::detail
