/*
 * Turns RTF bytes into the contents of a QTextDocument, or shows them as plain text when they do
 * not start with an RTF header. Loading a file finds it by name whatever its case, checks its
 * size, then passes the bytes to read, which clears the document and picks one of the two paths.
 * The parser makes a single pass: control words change a state that braces save and restore, and
 * characters gather in a pending run. That run is inserted when its formatting changes or when a
 * paragraph, cell, row or the document ends. Fonts and colours are looked up at insertion, so
 * their tables must come before the text that uses them.
 */
#include "rtf/RtfReader.h"

#include "AppError.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <QVector>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The code page every topic has been written in; bytes 0x80-0x9F differ from Latin-1.
char16_t fromWindows1252(unsigned char b)
{
    // A zero entry is a byte without a character, which callers drop. Byte 0x85 reads index 5 and
    // gives 0x2026, the ellipsis.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    if (b >= 0x80 && b <= 0x9F)
        return high[b - 0x80];
    // Outside 0x80-0x9F the byte value is already the Unicode value, so 0xE9 stays 0xE9.
    return b;
}

// Bytes that map to zero, the NUL byte included, are left out, so the result can be shorter than
// the input.
QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const char16_t u = fromWindows1252(static_cast<unsigned char>(c));
        if (u)
            out.append(QChar(u));
    }
    return out;
}

// Word and Wordpad measure in twips; the document measures in pixels at 96 dpi.
qreal twipsToPixels(int twips)
{
    // An inch is 1440 twips or 96 pixels, hence 15 twips to a pixel: a 720 twip indent becomes 48
    // pixels.
    return twips / 15.0;
}

// Where the content of the current group goes: into the document, nowhere, or into one of the two
// lookup tables. It is part of State, so the closing brace brings back the outer destination.
enum class Dest { Text, Skip, FontTable, ColorTable };

// Equality decides whether the next character may join the pending run. A new field must also go
// into operator==, or a change of it alone would not start a new run.
struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;  // -1 subscript, 1 superscript
    int font = -1;     // the document's default font
    // Font size in half points, so 24 is 12 pt.
    int halfPoints = 24;
    // Index into m_colors. Zero, and any index without a valid colour, leaves the text colour
    // unset.
    int color = 0;

    bool operator==(const CharProps &o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike
               && hidden == o.hidden && vertical == o.vertical && font == o.font && halfPoints == o.halfPoints
               && color == o.color;
    }
    bool operator!=(const CharProps &o) const { return !(*this == o); }
};

// Paragraph settings stay in force from one paragraph to the next until \pard resets them. A
// negative first gives a hanging indent.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;  // twips
    bool inTable = false;
};

// Everything a pair of braces scopes. pushGroup copies it whole, so a setting added here is
// inherited by inner groups and undone at their end.
struct State {
    Dest dest = Dest::Text;
    CharProps chr;
    ParaProps para;
    int uc = 1;
};

enum class Word {
    // destinations
    FontTable,
    ColorTable,
    SkipDest,
    // document
    Deff,
    // paragraphs and sections
    Par,
    Pard,
    Line,
    Tab,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    // characters
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    V,
    Fs,
    F,
    Cf,
    Super,
    Sub,
    NoSuperSub,
    // special characters
    U,
    Uc,
    Bin,
    Emdash,
    Endash,
    Bullet,
    Lquote,
    Rquote,
    Ldblquote,
    Rdblquote,
    Emspace,
    Enspace,
    // tables
    Trowd,
    Cellx,
    Intbl,
    Cell,
    Row,
    NestCell,
    NestRow,
    // colour table
    Red,
    Green,
    Blue,
};

// Built once, on the first call, and shared by every parser after that. Lookup is case sensitive,
// as RTF names are.
const QHash<QByteArray, Word> &words()
{
    static const QHash<QByteArray, Word> table = [] {
        QHash<QByteArray, Word> t{
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"deff", Word::Deff},
            {"par", Word::Par},
            {"sect", Word::Par},
            {"page", Word::Par},
            {"pard", Word::Pard},
            {"line", Word::Line},
            {"tab", Word::Tab},
            {"ql", Word::Ql},
            {"qc", Word::Qc},
            {"qr", Word::Qr},
            {"qj", Word::Qj},
            {"li", Word::Li},
            {"ri", Word::Ri},
            {"fi", Word::Fi},
            {"sb", Word::Sb},
            {"sa", Word::Sa},
            {"plain", Word::Plain},
            {"b", Word::B},
            {"i", Word::I},
            {"ul", Word::Ul},
            {"ulnone", Word::UlNone},
            {"uld", Word::Ul},
            {"uldb", Word::Ul},
            {"ulw", Word::Ul},
            {"ulth", Word::Ul},
            {"uldash", Word::Ul},
            {"ulwave", Word::Ul},
            {"ulhair", Word::Ul},
            {"strike", Word::Strike},
            {"v", Word::V},
            {"fs", Word::Fs},
            {"f", Word::F},
            {"cf", Word::Cf},
            {"super", Word::Super},
            {"sub", Word::Sub},
            {"nosupersub", Word::NoSuperSub},
            {"u", Word::U},
            {"uc", Word::Uc},
            {"bin", Word::Bin},
            {"emdash", Word::Emdash},
            {"endash", Word::Endash},
            {"bullet", Word::Bullet},
            {"lquote", Word::Lquote},
            {"rquote", Word::Rquote},
            {"ldblquote", Word::Ldblquote},
            {"rdblquote", Word::Rdblquote},
            {"emspace", Word::Emspace},
            {"enspace", Word::Enspace},
            {"qmspace", Word::Enspace},
            {"trowd", Word::Trowd},
            {"cellx", Word::Cellx},
            {"intbl", Word::Intbl},
            {"cell", Word::Cell},
            {"row", Word::Row},
            {"nestcell", Word::NestCell},
            {"nestrow", Word::NestRow},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
        };
        // Destinations whose content is not text to show.
        for (const char *name : {"stylesheet",
                                 "info",
                                 "pict",
                                 "object",
                                 "objdata",
                                 "header",
                                 "headerl",
                                 "headerr",
                                 "headerf",
                                 "footer",
                                 "footerl",
                                 "footerr",
                                 "footerf",
                                 "footnote",
                                 "annotation",
                                 "fldinst",
                                 "themedata",
                                 "colorschememapping",
                                 "latentstyles",
                                 "datastore",
                                 "listtable",
                                 "listoverridetable",
                                 "rsidtbl",
                                 "generator",
                                 "xmlnstbl",
                                 "pgdsctbl",
                                 "mmathPr",
                                 "shp",
                                 "shpinst",
                                 "nonshppict",
                                 "bkmkstart",
                                 "bkmkend",
                                 "filetbl",
                                 "revtbl",
                                 "atnid",
                                 "atnauthor",
                                 "author",
                                 "operator",
                                 "title",
                                 "subject",
                                 "keywords",
                                 "comment",
                                 "doccomm",
                                 "pn",
                                 "xe",
                                 "tc",
                                 "template",
                                 "userprops",
                                 "background",
                                 "ftnsep",
                                 "ftnsepc",
                                 "ftncn",
                                 "aftnsep",
                                 "aftnsepc",
                                 "aftncn",
                                 "private",
                                 "fchars",
                                 "lchars",
                                 "txe",
                                 "blipuid",
                                 "falt",
                                 "panose",
                                 "nesttableprops"})
            t.insert(name, Word::SkipDest);
        return t;
    }();
    return table;
}

// Reads one document and is used once. It keeps raw pointers into the caller's bytes, which must
// outlive it and stay unchanged while run is working.
class Parser
{
public:
    Parser(const QByteArray &data, QTextDocument *document)
        : m_p(data.constData()),
          m_end(data.constData() + data.size()),
          m_cursor(document)
    {
    }

    void run()
    {
        // One edit block: outside one, every insertion lays out its whole paragraph again to
        // place the cursor, which makes long paragraphs quadratic.
        QTextCursor editBlock(m_cursor);
        // A cursor of its own holds the block, because m_cursor is replaced whenever parsing moves
        // into or out of a table cell.
        editBlock.beginEditBlock();
        parse();
        editBlock.endEditBlock();
    }

private:
    void parse()
    {
        while (m_p < m_end) {
            const char c = *m_p++;
            switch (c) {
            case '{':
                pushGroup();
                break;
            case '}':
                // Whatever follows the outermost closing brace is ignored.
                if (!popGroup())
                    return finish();
                break;
            case '\\':
                controlSequence();
                break;
            // Bare line breaks only lay out the RTF source. With a backslash in front they reach
            // controlSymbol and end a paragraph.
            case '\r':
            case '\n':
                break;
            default:
                byteChar(static_cast<unsigned char>(c));
                break;
            }
        }
        // Data that stops with groups still open ends here, and the text read so far is kept.
        finish();
    }

    // ---- groups -------------------------------------------------------------------------
    void pushGroup()
    {
        m_ucSkip = 0;
        // Once one group has overflowed, deeper ones must be counted as well, or their closing
        // braces would pop states that belong to outer groups.
        if (m_overflow > 0 || int(m_stack.size()) >= RtfReader::MaxGroupDepth) {
            // Beyond any depth a real topic reaches: the content is skipped, braces still count.
            ++m_overflow;
            return;
        }
        // Only a copy is saved. m_state carries on unchanged, which is how the inner group
        // inherits the outer settings.
        m_stack.push_back(m_state);
    }

    // False once the outermost group is closed: the document ends there.
    bool popGroup()
    {
        m_ucSkip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_stack.empty())
            return false;
        // The last font entry may lack its semicolon, so it is stored before the outer state
        // replaces the font table destination.
        const Dest closing = m_state.dest;
        if (closing == Dest::FontTable)
            commitFont();
        // Pending text needs no flush here: it carries its own character format in m_pendingProps,
        // and the next character is compared with that.
        m_state = m_stack.back();
        m_stack.pop_back();
        return !m_stack.empty();
    }

    // The common test for text, paragraph, cell and row ends. controlWord and byteChar check
    // overflow and destination themselves, since they also feed the font and colour tables.
    bool skipping() const { return m_overflow > 0 || m_state.dest == Dest::Skip; }

    // ---- tokens -------------------------------------------------------------------------
    void controlSequence()
    {
        if (m_p >= m_end)
            return;
        const char c = *m_p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const char *start = m_p;
            while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z')))
                ++m_p;
            // Names are at most 32 letters; a longer one is nothing we know.
            const QByteArray name = (m_p - start) <= 32 ? QByteArray(start, int(m_p - start)) : QByteArray();
            bool hasParam = false;
            bool negative = false;
            qint64 value = 0;
            // A minus sign belongs to the word only when a digit follows. Otherwise it stays in
            // the input and is read as text.
            if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
                negative = true;
                ++m_p;
            }
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
                hasParam = true;
                // Accumulation stops once the value passes the 32-bit range, so a long run of
                // digits cannot overflow the 64-bit total. The remaining digits are still
                // consumed, or they would show up as text.
                if (value <= std::numeric_limits<qint32>::max())
                    value = value * 10 + (*m_p - '0');
                ++m_p;
            }
            // One space ends a control word and is part of it. A second space is text.
            if (m_p < m_end && *m_p == ' ')
                ++m_p;
            value = std::min<qint64>(value, std::numeric_limits<qint32>::max());
            // For "\fi-360 " this passes the name fi, hasParam true and the value -360.
            controlWord(name, hasParam, int(negative ? -value : value));
            return;
        }
        ++m_p;
        controlSymbol(c);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textChar(QChar::fromLatin1(c));
            break;
        // Two hex digits give one byte: \'e9 is 14 * 16 + 9 = 233, which is é in the code page.
        case '\'': {
            int value = 0;
            int digits = 0;
            for (; digits < 2 && m_p < m_end && hexValue(*m_p) >= 0; ++digits)
                value = value * 16 + hexValue(*m_p++);
            // The escaped flag makes a semicolon written as \'3b part of a font name instead of
            // the end of the entry.
            if (digits == 2)
                byteChar(static_cast<unsigned char>(value), true);
            break;  // a broken escape shows nothing
        }
        // The rest of the group is dropped, even if the word after \* is in the table, because
        // controlWord returns at once for a skipped destination. Only \bin is still honoured
        // there.
        case '*':
            if (m_overflow == 0)
                m_state.dest = Dest::Skip;
            break;
        case '~':
            textChar(QChar(0x00A0));
            break;
        case '_':
            textChar(QChar(0x2011));
            break;
        // A backslash before a CR LF pair gives one paragraph end: the CR is taken here and parse
        // ignores the LF.
        case '\r':
        case '\n':
            special(Word::Par);
            break;
        case '\t':
            special(Word::Tab);
            break;
        default:
            // \- (optional hyphen), \| \: and unknown symbols: nothing to show, but a symbol
            // still stands for one character after \u.
            if (m_ucSkip > 0)
                --m_ucSkip;
            break;
        }
    }

    // Returns -1 for anything that is not a hex digit, which is what stops the \'xx loop.
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // The order of the checks matters: \bin first, since its bytes must be jumped over everywhere,
    // then the fallback count, then unknown words, then the destination. Only words in a text
    // group reach the large switch.
    void controlWord(const QByteArray &name, bool hasParam, int param)
    {
        const auto it = words().constFind(name);
        const bool known = it != words().constEnd();
        // Plain merely fills the variable for an unknown word. The test of known below returns
        // before it could be acted on.
        const Word w = known ? *it : Word::Plain;

        if (known && w == Word::Bin) {
            // Raw bytes follow; they are never text, whatever the destination.
            const qint64 n = std::clamp<qint64>(hasParam ? param : 0, 0, m_end - m_p);
            // The count was limited to the bytes left, so the pointer stops at m_end at the
            // latest. A missing or negative count skips nothing.
            m_p += n;
            if (m_ucSkip > 0)
                --m_ucSkip;
            return;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (!known || m_overflow > 0)
            return;

        switch (m_state.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            // \f starts a new entry, so an earlier one that lacked its semicolon is stored first.
            if (w == Word::F) {
                commitFont();
                m_fontNumber = param;
            } else if (w == Word::U) {
                appendFontName(unicodeUnit(param));
                m_ucSkip = m_state.uc;
            }
            return;
        case Dest::ColorTable:
            if (w == Word::Red || w == Word::Green || w == Word::Blue) {
                // Components are kept within 0 to 255, the range QColor accepts: \red300 becomes
                // 255.
                const int v = std::clamp(param, 0, 255);
                (w == Word::Red ? m_red : w == Word::Green ? m_green : m_blue) = v;
                m_colorSet = true;
            }
            return;
        case Dest::Text:
            break;
        }

        CharProps &chr = m_state.chr;
        ParaProps &para = m_state.para;
        // Toggles switch on without a parameter or with a nonzero one, so \b and \b1 start bold
        // and \b0 ends it.
        const bool on = !hasParam || param != 0;
        switch (w) {
        case Word::FontTable:
            m_state.dest = Dest::FontTable;
            // This value means that no entry is open. A parsed parameter goes no lower than
            // -2147483647, so it cannot collide with a real font number.
            m_fontNumber = std::numeric_limits<int>::min();
            m_fontName.clear();
            break;
        case Word::ColorTable:
            m_state.dest = Dest::ColorTable;
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
            break;
        case Word::SkipDest:
            m_state.dest = Dest::Skip;
            break;
        case Word::Deff:
            // Only the number is kept. charFormat looks up the font when text is inserted, so
            // \deff may come before the font table, as it normally does.
            m_defaultFont = param;
            break;
        case Word::Pard:
            // This clears inTable too: the next text leaves the table unless \intbl is repeated.
            para = ParaProps();
            break;
        case Word::Ql:
            para.align = Qt::AlignLeft;
            break;
        case Word::Qc:
            para.align = Qt::AlignHCenter;
            break;
        case Word::Qr:
            para.align = Qt::AlignRight;
            break;
        case Word::Qj:
            para.align = Qt::AlignJustify;
            break;
        case Word::Li:
            para.left = std::clamp(param, 0, 30000);
            break;
        case Word::Ri:
            para.right = std::clamp(param, 0, 30000);
            break;
        case Word::Fi:
            para.first = std::clamp(param, -30000, 30000);
            break;
        case Word::Sb:
            para.before = std::clamp(param, 0, 30000);
            break;
        case Word::Sa:
            para.after = std::clamp(param, 0, 30000);
            break;
        case Word::Plain:
            // Hidden is reset along with the rest, so text after \plain shows again.
            chr = CharProps();
            break;
        case Word::B:
            chr.bold = on;
            break;
        case Word::I:
            chr.italic = on;
            break;
        case Word::Ul:
            chr.underline = on;
            break;
        case Word::UlNone:
            chr.underline = false;
            break;
        case Word::Strike:
            chr.strike = on;
            break;
        case Word::V:
            chr.hidden = on;
            break;
        case Word::Fs:
            // \fs20 is 10 pt. The lower limit of 2 keeps the point size at 1 or more.
            chr.halfPoints = hasParam ? std::clamp(param, 2, 2000) : 24;
            break;
        case Word::F:
            chr.font = param;
            break;
        case Word::Cf:
            chr.color = param;
            break;
        case Word::Super:
            chr.vertical = 1;
            break;
        case Word::Sub:
            chr.vertical = -1;
            break;
        case Word::NoSuperSub:
            chr.vertical = 0;
            break;
        case Word::Uc:
            m_state.uc = std::clamp(param, 0, 16);
            break;
        case Word::U:
            textChar(unicodeUnit(param));
            m_ucSkip = m_state.uc;
            break;
        case Word::Trowd:
            // A new row definition starts its own list of cell edges. A table already in the
            // document is not changed until enterCell opens the next row.
            m_cellx.clear();
            break;
        case Word::Cellx:
            // The parameter is the right edge of a cell in twips, not its width. columnWidths
            // takes the differences.
            if (m_cellx.size() < RtfReader::MaxTableColumns)
                m_cellx.append(param);
            break;
        case Word::Intbl:
            para.inTable = true;
            break;
        case Word::Cell:
            endCell();
            break;
        case Word::Row:
            endRow();
            break;
        // Words that stand for a character or end a paragraph go on to special, which ignores the
        // others, such as a colour component outside a colour table.
        default:
            special(w);
            break;
        }
    }

    // \uN gives a signed 16-bit unit.
    static char16_t unicodeUnit(int param) { return char16_t(param < 0 ? param + 65536 : param); }

    void special(Word w)
    {
        switch (w) {
        case Word::Par:
            endParagraph();
            break;
        case Word::Line:
            textChar(QChar(QChar::LineSeparator));
            break;
        case Word::Tab:
            textChar(QChar('\t'));
            break;
        // Nested tables are not built. Their cells become tabs and their rows line breaks inside
        // the outer cell.
        case Word::NestCell:
            textChar(QChar('\t'));
            break;
        case Word::NestRow:
            textChar(QChar(QChar::LineSeparator));
            break;
        case Word::Emdash:
            textChar(QChar(0x2014));
            break;
        case Word::Endash:
            textChar(QChar(0x2013));
            break;
        case Word::Bullet:
            textChar(QChar(0x2022));
            break;
        case Word::Lquote:
            textChar(QChar(0x2018));
            break;
        case Word::Rquote:
            textChar(QChar(0x2019));
            break;
        case Word::Ldblquote:
            textChar(QChar(0x201C));
            break;
        case Word::Rdblquote:
            textChar(QChar(0x201D));
            break;
        case Word::Emspace:
            textChar(QChar(0x2003));
            break;
        case Word::Enspace:
            textChar(QChar(0x2002));
            break;
        default:
            break;
        }
    }

    // A plain byte of the file or a \'xx escape.
    void byteChar(unsigned char b, bool escaped = false)
    {
        // This comes before the destination is looked at, so fallback bytes are dropped in font
        // names as well as in text.
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (m_overflow > 0)
            return;
        switch (m_state.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';' && !escaped)
                commitFont();
            else if (const char16_t u = fromWindows1252(b))
                appendFontName(QChar(u));
            return;
        case Dest::ColorTable:
            // Each semicolon adds an entry, even one without components, so that positions match
            // the \cf numbers. From ";\red255\green0\blue0;" index 0 is an invalid colour, meaning
            // no colour is set, and index 1 is red.
            if (b == ';' && !escaped) {
                if (m_colors.size() < 1000)
                    m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_colorSet = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        case Dest::Text:
            break;
        }
        if (b == '\t') {
            textChar(QChar('\t'));
            return;
        }
        if (b < 0x20)
            return;  // control bytes are junk, not text
        if (const char16_t u = fromWindows1252(b))
            textChar(QChar(u));
    }

    // ---- text ---------------------------------------------------------------------------
    void textChar(QChar ch)
    {
        // Reached with a count above zero for symbols such as \~ or \{, which stand for one
        // fallback character each.
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (skipping() || m_state.dest != Dest::Text || m_state.chr.hidden)
            return;
        if (ch.isHighSurrogate()) {
            m_highSurrogate = ch;
            return;
        }
        const QChar high = m_highSurrogate;
        // Cleared for each character that gets this far, so a high half followed by anything but a
        // low half disappears.
        m_highSurrogate = QChar();
        if (ch.isLowSurrogate() && high.isNull())
            return;  // half a character
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != '\t') || (u >= 0x7F && u < 0xA0))
            return;
        // Checked once per character, so a surrogate pair arriving at the last free place ends one
        // unit over the limit.
        if (m_textLength >= RtfReader::MaxTextLength)
            return;
        // The old run is inserted before prepareInsertion moves the cursor, otherwise its text
        // would land in the new cell or below the table.
        if (m_pending.isEmpty() || m_pendingProps != m_state.chr || m_pendingInTable != m_state.para.inTable) {
            flush();
            prepareInsertion();
            m_pendingProps = m_state.chr;
            m_pendingInTable = m_state.para.inTable;
        }
        if (ch.isLowSurrogate()) {
            m_pending.append(high);
            ++m_textLength;
        }
        m_pending.append(ch);
        ++m_textLength;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // The block takes the paragraph settings in force now, while the characters take those
        // saved when the run began.
        m_cursor.setBlockFormat(blockFormat(m_state.para));
        m_cursor.insertText(m_pending, charFormat(m_pendingProps));
        m_pending.clear();
    }

    QTextCharFormat charFormat(const CharProps &p) const
    {
        QTextCharFormat f;
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(p.italic);
        f.setFontUnderline(p.underline);
        f.setFontStrikeOut(p.strike);
        f.setFontPointSize(p.halfPoints / 2.0);
        // A font of -1 stands for the \deff font. If the number is not in the table, no family is
        // set and the document's own default applies.
        const auto font = m_fonts.constFind(p.font >= 0 ? p.font : m_defaultFont);
        if (font != m_fonts.constEnd() && !font->isEmpty())
            f.setFontFamilies(QStringList{*font});
        if (p.color > 0 && p.color < m_colors.size() && m_colors.at(p.color).isValid())
            f.setForeground(m_colors.at(p.color));
        if (p.vertical != 0)
            f.setVerticalAlignment(p.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaProps &p)
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(twipsToPixels(p.left));
        f.setRightMargin(twipsToPixels(p.right));
        f.setTextIndent(twipsToPixels(p.first));
        f.setTopMargin(twipsToPixels(p.before));
        f.setBottomMargin(twipsToPixels(p.after));
        return f;
    }

    // Puts the cursor where the next text belongs: the current table cell, or below the table.
    void prepareInsertion()
    {
        if (m_state.para.inTable)
            enterCell();
        else if (m_table)
            leaveTable();
    }

    void endParagraph()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        // Past the limit a line separator still keeps the lines apart, without adding another
        // block.
        if (m_paragraphs >= RtfReader::MaxParagraphs) {
            textChar(QChar(QChar::LineSeparator));
            return;
        }
        flush();
        // An empty paragraph had no character to place the cursor, so that is done here.
        prepareInsertion();
        m_cursor.setBlockFormat(blockFormat(m_state.para));
        ++m_paragraphs;
        // The new block starts with the same format, because RTF paragraph settings carry over to
        // the next paragraph.
        m_cursor.insertBlock(blockFormat(m_state.para), charFormat(m_state.chr));
    }

    // ---- tables -------------------------------------------------------------------------
    void enterCell()
    {
        // The table is created only when its first cell is needed, and rows are added in the same
        // way. With no \cellx seen it starts with one column and grows below.
        if (!m_table) {
            const int columns = std::max(1, int(m_cellx.size()));
            QTextTableFormat format;
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellPadding(4);
            format.setCellSpacing(0);
            // Widths come from the edges known at this point, those of the first row. Later rows
            // do not change them.
            format.setColumnWidthConstraints(columnWidths());
            m_table = m_cursor.insertTable(1, columns, format);
            m_row = 0;
            m_column = 0;
            // An impossible column forces the cursor move at the end of the method.
            m_cursorColumn = -1;
            m_rowOpen = true;
        } else if (!m_rowOpen) {
            const int wanted = std::max(int(m_cellx.size()), m_table->columns());
            // The limit is tested against the whole grid after growth, since a wider row widens
            // every row. When it is reached no row is added, and the content goes on in the last
            // row.
            if ((m_table->rows() + 1) * wanted <= RtfReader::MaxTableCells) {
                if (wanted > m_table->columns())
                    m_table->appendColumns(wanted - m_table->columns());
                m_table->appendRows(1);
            }
            m_row = m_table->rows() - 1;
            m_column = 0;
            m_cursorColumn = -1;
            m_rowOpen = true;
        }
        // A row can have more cells than edges. The table gains a column while the limits allow
        // it; after that the extra cells share the last column.
        if (m_column >= m_table->columns()) {
            if (m_table->columns() < RtfReader::MaxTableColumns
                && m_table->rows() * (m_table->columns() + 1) <= RtfReader::MaxTableCells)
                m_table->appendColumns(1);
            m_column = std::min(m_column, m_table->columns() - 1);
        }
        // The cursor moves only when the cell changes. It goes to the end of the cell, so text
        // sent to a cell already in use is added after what is there.
        if (m_cursorColumn != m_column || m_cursorRow != m_row) {
            m_cursor = m_table->cellAt(m_row, m_column).lastCursorPosition();
            m_cursorColumn = m_column;
            m_cursorRow = m_row;
        }
    }

    // Edges of 1500 and 4500 twips give columns of 100 and 200 pixels. One edge that does not lie
    // beyond the one before discards all widths, and a column is at most 2000 pixels wide.
    QVector<QTextLength> columnWidths() const
    {
        QVector<QTextLength> widths;
        int left = 0;
        for (int right : m_cellx) {
            if (right <= left)
                return {};  // boundaries out of order: let the layout decide
            widths.append(QTextLength(QTextLength::FixedLength, std::min(twipsToPixels(right - left), 2000.0)));
            left = right;
        }
        return widths;
    }

    void endCell()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        flush();
        // An empty cell has put nothing in the table yet, so its row and column are made sure of
        // before the count moves on. m_column may then point past the last column, which the next
        // enterCell deals with.
        enterCell();
        ++m_column;
    }

    void endRow()
    {
        if (skipping() || m_state.dest != Dest::Text || !m_table)
            return;
        flush();
        // The row is only marked as closed. The next one is appended when a cell needs it, so a
        // table does not end in an empty row.
        m_rowOpen = false;
    }

    // Needs an open table and no pending text. Qt keeps a block after every table, and the cursor
    // goes there. As m_table is forgotten, later \intbl text starts a new table.
    void leaveTable()
    {
        m_cursor = m_table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_table = nullptr;
        m_rowOpen = false;
        m_cursorRow = m_cursorColumn = -1;
    }

    // ---- font table ---------------------------------------------------------------------
    void appendFontName(QChar ch)
    {
        // The cap keeps a font table with missing semicolons from gathering an endless name.
        if (m_fontName.size() < 200 && !ch.isNull())
            m_fontName.append(ch);
    }

    // The first name given for a number wins, and empty names are not stored. The entry is reset
    // each time, so a semicolon followed by a closing brace stores it once.
    void commitFont()
    {
        if (m_fontNumber != std::numeric_limits<int>::min() && m_fonts.size() < 1000) {
            const QString name = m_fontName.trimmed();
            if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
                m_fonts.insert(m_fontNumber, name);
        }
        m_fontNumber = std::numeric_limits<int>::min();
        m_fontName.clear();
    }

    void finish()
    {
        flush();
        // The last paragraph may have no \par, and flush does nothing when it is empty, so its
        // format is set here.
        m_cursor.setBlockFormat(blockFormat(m_state.para));
    }

    const char *m_p;
    const char *m_end;
    QTextCursor m_cursor;

    State m_state;
    std::vector<State> m_stack;
    // Open braces beyond MaxGroupDepth. Above zero, everything is skipped and m_stack is left
    // alone.
    int m_overflow = 0;
    int m_ucSkip = 0;
    QChar m_highSurrogate;

    QString m_pending;
    CharProps m_pendingProps;
    bool m_pendingInTable = false;
    // Counted in UTF-16 units, as MaxTextLength is compared with it.
    int m_textLength = 0;
    int m_paragraphs = 0;

    QHash<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontNumber = std::numeric_limits<int>::min();
    QString m_fontName;

    QVector<QColor> m_colors;
    bool m_colorSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;

    QVector<int> m_cellx;
    // Owned by the document. Null while the cursor is outside a table.
    QTextTable *m_table = nullptr;
    // The cell the next text belongs to. The pair below is the cell m_cursor is really in, and
    // enterCell brings the two together.
    int m_row = 0, m_column = 0;
    int m_cursorRow = -1, m_cursorColumn = -1;
    bool m_rowOpen = false;
};

void readPlainText(const QByteArray &data, QTextDocument *document)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // One invalid sequence means the data is not UTF-8, so all of it is decoded again with the
    // code page.
    if (utf8.hasError())
        text = decode1252(data);
    text.truncate(RtfReader::MaxTextLength);
    text.remove(QChar('\r'));
    text.remove(QChar(0));
    document->setPlainText(text);
}

}  // namespace

// Spaces, tabs and line breaks may come before the header. Data shorter than the header is simply
// not RTF, as mid returns what is left.
bool RtfReader::isRtf(const QByteArray &data)
{
    int i = 0;
    while (i < data.size() && (data.at(i) == ' ' || data.at(i) == '\t' || data.at(i) == '\r' || data.at(i) == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

void RtfReader::read(const QByteArray &data, QTextDocument *document)
{
    document->clear();
    if (!isRtf(data)) {
        readPlainText(data, document);
        return;
    }
    Parser parser(data, document);
    parser.run();
}

// Each failure throws before read is called, so the document keeps its former contents when
// loading fails.
void RtfReader::loadFile(const QString &path, QTextDocument *document)
{
    const QFileInfo info(path);
    const QString found = findFileNoCase(info.path(), info.fileName());
    if (found.isEmpty())
        throw AppError(53, QStringLiteral("Fichier introuvable"));
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(75, QStringLiteral("Erreur d'accès au chemin/fichier"));
    if (file.size() > MaxFileSize)
        throw AppError(7, QStringLiteral("Mémoire insuffisante"));
    // Asking for one byte more than allowed reveals a file that grew after its size was checked.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw AppError(75, QStringLiteral("Erreur d'accès au chemin/fichier"));
    if (data.size() > MaxFileSize)
        throw AppError(7, QStringLiteral("Mémoire insuffisante"));
    read(data, document);
}

// Returns the path as spelled on disk, or an empty string when nothing matches. The name must be a
// bare file name: separators of either kind and the dot entries are refused, so the search stays
// in the given folder.
QString RtfReader::findFileNoCase(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar('/'))
        || name.contains(QChar('\\')) || name.contains(QChar(0)))
        return QString();
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // An exact spelling wins over the others and avoids listing the folder.
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    // Sorted by code point, so that the choice among several spellings does not depend on the
    // file system or the locale.
    QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : entries) {
        // The first match in sorted order is taken. Capitals sort before small letters, so
        // AIDE.RTF is chosen before Aide.rtf when aide.rtf is asked for and does not exist.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}
