#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the program's help topics, RTF files, into a QTextDocument: paragraphs, bold, italic,
// underline, sizes, fonts, colours, alignment, indents, tabs, line breaks and simple tables.
//
// Topic files sit in the program folder where anyone can replace them, so the reader takes
// whatever it is given: what it does not understand it skips, and no input makes it crash,
// loop or grow without bound (group depth, table size and text length are capped).
class RtfReader
{
public:
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
    static constexpr int MaxGroupDepth = 200;
    static constexpr int MaxTableColumns = 64;
    static constexpr int MaxTableCells = 4000;
    static constexpr int MaxTextLength = 500000;
    static constexpr int MaxParagraphs = 50000;

    // True when the data opens as an RTF document ("{\rtf", leading blanks allowed).
    static bool isRtf(const QByteArray &data);

    // Replaces the document's content with the text. Data that does not open as RTF is shown as
    // plain text (UTF-8 when valid, else Windows-1252), as the old rich text box did.
    static void read(const QByteArray &data, QTextDocument *document);

    // Reads the file at path into the document; the file name is matched without regard to case.
    // Raises AppError 53 when there is no such file, 75 when it cannot be read and 7 when it is
    // larger than MaxFileSize; the document is left untouched then.
    static void loadFile(const QString &path, QTextDocument *document);

    // The path of the file of folder whose name equals name without regard to case (the exact
    // spelling wins when several differ only by case); empty when there is none. Only a plain
    // file name is looked up: a name with a folder separator, "." or ".." finds nothing.
    static QString findFileNoCase(const QString &folder, const QString &name);
};
