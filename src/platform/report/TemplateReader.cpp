/*
 * Builds a Report, with its sections, objects and subreports, from a JSON template. Control goes
 * down the document's own nesting: read opens and parses the file, readRoot sets the page, then
 * readReport, readSection and readObject each build one level and call the next. A font is handed
 * down on the way, and each level that has a "font" of its own changes only the keys it gives. The
 * small helpers at the top turn one JSON key into a checked value; a missing key gives a default
 * and a key of the wrong type stops the reading. The first error throws, and what was read before
 * it stays in the report.
 */
#include "report/TemplateReader.h"

#include "AppError.h"
#include "report/FieldFormat.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace report::detail {

namespace {

// Never returns, which its callers count on: they go on to use the value just checked with no
// return or else after the call.
[[noreturn]] void fail(const QString &what)
{
    throw AppError(err::BadTemplate, QStringLiteral("Modèle de rapport incorrect : %1").arg(what));
}

int twips(const QJsonObject &o, const char *key, int fallback, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    // The bound keeps the rounded value well inside an int. A null is not a missing key: it is no
    // number and fails here. Fractions are accepted and rounded, so 12.5 gives 13.
    if (!v.isDouble() || std::fabs(v.toDouble()) > 1.0e7)
        fail(QStringLiteral("%1 : \"%2\" doit être un nombre de twips").arg(where, QLatin1String(key)));
    return int(std::lround(v.toDouble()));
}

bool flag(const QJsonObject &o, const char *key, bool fallback, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isBool())
        fail(QStringLiteral("%1 : \"%2\" doit valoir true ou false").arg(where, QLatin1String(key)));
    return v.toBool();
}

// A missing key and an empty text both come back empty, so a caller that must tell them apart has
// to ask the JSON object itself, as readObject does for a page number.
QString text(const QJsonObject &o, const char *key, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return QString();
    if (!v.isString())
        fail(QStringLiteral("%1 : \"%2\" doit être un texte").arg(where, QLatin1String(key)));
    return v.toString();
}

// A missing key gives an empty object, in which every further lookup finds nothing, so a template
// may leave out "page", "margins" or "font" and get the defaults.
QJsonObject object(const QJsonObject &o, const char *key, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return QJsonObject();
    if (!v.isObject())
        fail(QStringLiteral("%1 : \"%2\" doit être un objet").arg(where, QLatin1String(key)));
    return v.toObject();
}

QJsonArray array(const QJsonObject &o, const char *key, const QString &where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return QJsonArray();
    if (!v.isArray())
        fail(QStringLiteral("%1 : \"%2\" doit être une liste").arg(where, QLatin1String(key)));
    return v.toArray();
}

QColor colour(const QJsonObject &o, const char *key, const QColor &fallback, const QString &where)
{
    const QString s = text(o, key, where);
    if (s.isEmpty())
        return fallback;
    const QColor c = QColor::fromString(s);
    // QColor also knows names such as "red"; the test for '#' refuses them, so a template gives
    // its colours in hexadecimal only.
    if (!c.isValid() || !s.startsWith(QLatin1Char('#')))
        fail(QStringLiteral("%1 : couleur \"%2\" incorrecte").arg(where, s));
    return c;
}

SectionKind sectionKind(const QString &s, const QString &where)
{
    static const QHash<QString, SectionKind> kinds = {
        {QStringLiteral("reportHeader"), SectionKind::ReportHeader},
        {QStringLiteral("pageHeader"), SectionKind::PageHeader},
        {QStringLiteral("groupHeader"), SectionKind::GroupHeader},
        {QStringLiteral("details"), SectionKind::Details},
        {QStringLiteral("groupFooter"), SectionKind::GroupFooter},
        {QStringLiteral("reportFooter"), SectionKind::ReportFooter},
        {QStringLiteral("pageFooter"), SectionKind::PageFooter},
    };
    // The match is exact, case included. A missing "kind" arrives as an empty text, which is not
    // in the table, and so fails like an unknown one.
    const auto it = kinds.find(s);
    if (it == kinds.end())
        fail(QStringLiteral("%1 : genre de section \"%2\" inconnu").arg(where, s));
    return *it;
}

ObjectKind objectKind(const QString &s, const QString &where)
{
    static const QHash<QString, ObjectKind> kinds = {
        {QStringLiteral("text"), ObjectKind::Text},
        {QStringLiteral("field"), ObjectKind::Field},
        {QStringLiteral("picture"), ObjectKind::Picture},
        {QStringLiteral("line"), ObjectKind::Line},
        {QStringLiteral("box"), ObjectKind::Box},
        {QStringLiteral("subreport"), ObjectKind::Subreport},
        {QStringLiteral("pageNumber"), ObjectKind::PageNumber},
    };
    const auto it = kinds.find(s);
    if (it == kinds.end())
        fail(QStringLiteral("%1 : genre d'objet \"%2\" inconnu").arg(where, s));
    return *it;
}

}  // namespace

QFont TemplateReader::makeFont(const QString &family, double points, bool bold, bool italic, bool underline)
{
    static const QHash<QString, QString> families = {
        {QStringLiteral("arial"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("times"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("courier new"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("courier"), QStringLiteral("DejaVu Sans Mono")},
    };
    // The name is matched without outer blanks and in lower case, so " Arial " gives DejaVu Sans.
    // A family that is not in the table is kept as the template wrote it.
    const QString chosen = families.value(family.trimmed().toLower(), family);
    // Names a client file may hold in any script: the Noto families the install step puts in
    // (Chinese, Japanese and Korean letters, those outside the first plane included) stand in for
    // what the chosen family lacks, on screen, on paper and embedded in the PDF alike.
    const bool serif = chosen.contains(QLatin1String("Serif"));
    // Judged from the name after substitution: "courier" has become "DejaVu Sans Mono" by now and
    // gets the mono fallbacks. A name with neither word gets the sans ones.
    const bool mono = chosen.contains(QLatin1String("Mono"));
    QFont font(chosen);
    font.setFamilies({chosen,
                      serif  ? QStringLiteral("Noto Serif")
                      : mono ? QStringLiteral("Noto Sans Mono")
                             : QStringLiteral("Noto Sans"),
                      serif  ? QStringLiteral("Noto Serif CJK SC")
                      : mono ? QStringLiteral("Noto Sans Mono CJK SC")
                             : QStringLiteral("Noto Sans CJK SC")});
    // Pixel size in twips: measured once, the same on screen, printer and PDF.
    font.setPixelSize(qMax(1, int(std::lround(points * 20))));
    // The size above is 20 times the points: 10 points give 200, 8.25 give 165. At least 1,
    // because Qt refuses a pixel size of zero.
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Hinting would fit the letters to the pixels of one device and change their widths there;
    // without it the text measures the same at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

// A file that cannot be opened and one that is not valid JSON both throw BadTemplate, with
// different messages. The template's folder goes to the reader, which looks there for pictures
// given by a relative path.
void TemplateReader::read(Report &root, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(err::BadTemplate, QStringLiteral("Modèle de rapport introuvable : %1").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1 (position %2)").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        fail(QStringLiteral("le document n'est pas un objet"));
    TemplateReader reader(root, QFileInfo(path).path());
    reader.readRoot(doc.object());
}

// Starts from a copy of the inherited font and replaces only the keys that are present. Under a
// report in Arial 10, an object with just "bold": true prints in Arial 10 bold; "bold": false
// takes an inherited bold away.
TemplateReader::FontDef TemplateReader::readFont(const QJsonObject &def, const FontDef &inherited,
                                                 const QString &where) const
{
    const QJsonObject o = object(def, "font", where);
    FontDef f = inherited;
    if (o.contains(QLatin1String("family")))
        f.family = text(o, "family", where);
    if (o.contains(QLatin1String("size"))) {
        const QJsonValue v = o.value(QLatin1String("size"));
        // Zero is refused and 400 accepted, which makes at most 8000 twips in makeFont.
        if (!v.isDouble() || v.toDouble() <= 0 || v.toDouble() > 400)
            fail(QStringLiteral("%1 : taille de police incorrecte").arg(where));
        f.size = v.toDouble();
    }
    f.bold = flag(o, "bold", f.bold, where);
    f.italic = flag(o, "italic", f.italic, where);
    f.underline = flag(o, "underline", f.underline, where);
    return f;
}

// The page comes first, then the main report with the subreports it places, and last the
// subreports left over. That order matters: the last loop tells what was placed by looking at the
// root's list, which the main report's reading fills.
void TemplateReader::readRoot(const QJsonObject &doc)
{
    const QString where = QStringLiteral("page");
    const QJsonObject page = object(doc, "page", where);
    const QString size = text(page, "size", where).toLower();
    if (size.isEmpty() || size == QLatin1String("letter"))
        m_root.m_templateSize = QPageSize(QPageSize::Letter);
    else if (size == QLatin1String("legal"))
        m_root.m_templateSize = QPageSize(QPageSize::Legal);
    else if (size == QLatin1String("a4"))
        m_root.m_templateSize = QPageSize(QPageSize::A4);
    else
        fail(QStringLiteral("format de page \"%1\" inconnu").arg(size));
    const QString orientation = text(page, "orientation", where).toLower();
    if (orientation.isEmpty() || orientation == QLatin1String("portrait"))
        m_root.m_templateOrientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        m_root.m_templateOrientation = QPageLayout::Landscape;
    else
        fail(QStringLiteral("orientation \"%1\" inconnue").arg(orientation));
    const QJsonObject margins = object(page, "margins", where);
    // 720 twips are half an inch. A letter page in portrait, 12240 twips wide, keeps 10800 between
    // the default margins.
    m_root.m_margins = QMarginsF(twips(margins, "left", 720, where), twips(margins, "top", 720, where),
                                 twips(margins, "right", 720, where), twips(margins, "bottom", 720, where));
    if (m_root.m_margins.left() < 0 || m_root.m_margins.top() < 0 || m_root.m_margins.right() < 0
        || m_root.m_margins.bottom() < 0)
        fail(QStringLiteral("marge négative"));
    // Asked for once size, orientation and margins are all stored in the root, since together they
    // decide what is left to print on.
    const QRectF paper = m_root.pageLayout().paintRect(QPageLayout::Point);
    if (paper.width() <= 0 || paper.height() <= 0)
        fail(QStringLiteral("les marges couvrent toute la page"));

    const QJsonObject subreports = object(doc, "subreports", QStringLiteral("subreports"));
    // Checked before anything is read: toObject() on another type gives an empty object, and the
    // mistake would pass for a subreport without sections.
    for (auto it = subreports.begin(); it != subreports.end(); ++it)
        if (!it.value().isObject())
            fail(QStringLiteral("sous-rapport %1 : doit être un objet").arg(it.key()));
    // The document's own "font" is applied here, over the FontDef defaults, which is why
    // readReport does not read it again for the main report.
    readReport(m_root, doc, readFont(doc, FontDef(), QStringLiteral("rapport")), subreports);

    // Subreports that no object places are still read, so their errors show at once.
    for (auto it = subreports.begin(); it != subreports.end(); ++it) {
        bool placed = false;
        for (const auto &sub : m_root.m_subreports)
            placed = placed || sub->name() == it.key();
        if (!placed) {
            // Created with the root as parent, like a placed one, so its sections get qualified
            // names and the rules for subreports hold for it too. It joins the root's list only
            // after it has been read to the end.
            auto sub = std::unique_ptr<Report>(new Report(&m_root, it.key()));
            readReport(*sub, it.value().toObject(), readFont(doc, FontDef(), QStringLiteral("rapport")), QJsonObject());
            m_root.m_subreports.push_back(std::move(sub));
        }
    }
}

void TemplateReader::readReport(Report &report, const QJsonObject &def, const FontDef &inherited,
                                const QJsonObject &subreports)
{
    const QString where =
        report.parent() ? QStringLiteral("sous-rapport %1").arg(report.name()) : QStringLiteral("rapport");
    // A subreport may have its own "font" over the one it inherits. The main report's is already
    // in what it was handed.
    const FontDef font = report.parent() ? readFont(def, inherited, where) : inherited;
    const QJsonArray sections = array(def, "sections", where);
    for (const QJsonValue &v : sections) {
        if (!v.isObject())
            fail(QStringLiteral("%1 : une section doit être un objet").arg(where));
        readSection(report, v.toObject(), font, subreports);
    }
}

// Reads the section's own keys first, then its objects, then checks the captions, which can be
// judged only when all the objects are there.
void TemplateReader::readSection(Report &report, const QJsonObject &def, const FontDef &font,
                                 const QJsonObject &subreports)
{
    const QString name = text(def, "name", QStringLiteral("section"));
    const QString where = report.parent() ? report.name() + QLatin1Char('_') + name : name;
    if (name.isEmpty())
        fail(QStringLiteral("section sans nom"));
    for (const auto &s : report.m_sections)
        if (s->name() == name)
            fail(QStringLiteral("section %1 en double").arg(where));
    auto section = std::make_unique<Section>(report, name, sectionKind(text(def, "kind", where), where));
    // The fallback of -1 makes a missing height fail with the negative ones; a height of 0 is
    // valid.
    section->m_height = twips(def, "height", -1, where);
    if (section->m_height < 0)
        fail(QStringLiteral("%1 : hauteur manquante ou négative").arg(where));
    const bool grouped = section->kind() == SectionKind::GroupHeader || section->kind() == SectionKind::GroupFooter;
    section->m_groupBy = text(def, "groupBy", where);
    // Fails in two cases: a group header or footer without "groupBy", and any other section with
    // one.
    if (grouped == section->m_groupBy.isEmpty())
        fail(QStringLiteral("%1 : \"groupBy\" va avec les en-têtes et pieds de groupe seulement").arg(where));
    section->m_newPageBefore = flag(def, "newPageBefore", false, where);
    section->m_newPageAfter = flag(def, "newPageAfter", false, where);
    section->m_keepWithNext = flag(def, "keepWithNext", false, where);
    section->m_keepWithPrevious = flag(def, "keepWithPrevious", false, where);
    if (section->m_keepWithPrevious && report.parent())
        fail(
            QStringLiteral("%1 : \"keepWithPrevious\" va avec les sections du rapport principal seulement").arg(where));
    Section &s = *section;
    // Joins the report before its objects are read, because the search for duplicate names in
    // readObject goes through the report's sections and must see this one. The reference stays
    // good after the move: the section itself does not move, only the pointer that owns it.
    report.m_sections.push_back(std::move(section));
    for (const QJsonValue &v : array(def, "objects", where)) {
        if (!v.isObject())
            fail(QStringLiteral("%1 : un objet doit être un objet JSON").arg(where));
        readObject(s, v.toObject(), font, subreports);
    }
    // Done after the loop above so that a caption may stand before the object it names. An object
    // may not name itself, and the name must be found in the same section.
    for (const auto &o : s.m_objects)
        if (!o->m_captionOf.isEmpty() && (o->m_captionOf == o->name() || !s.findObject(o->m_captionOf)))
            fail(QStringLiteral("%1.%2 : légende de \"%3\", objet absent de la section")
                     .arg(where, o->name(), o->m_captionOf));
    // A caption of a caption ends at a text that is none, which the engine follows.
    for (const auto &o : s.m_objects) {
        const ReportObject *named = o.get();
        // Without a loop, a chain in a section of n objects takes at most n - 1 steps. With two
        // objects that name each other, the third pass has steps equal to 2 and fails. The lookup
        // below cannot give null, since the loop before this one has checked every name.
        for (size_t steps = 0; !named->m_captionOf.isEmpty(); ++steps) {
            if (steps == s.m_objects.size())
                fail(QStringLiteral("%1.%2 : légendes en boucle").arg(where, o->name()));
            named = s.findObject(named->m_captionOf);
        }
    }
}

// Reads the keys common to all kinds, then those of its own kind, and adds the object to the
// section last, so one that fails never gets into it.
void TemplateReader::readObject(Section &section, const QJsonObject &def, const FontDef &font,
                                const QJsonObject &subreports)
{
    Report &report = section.report();
    const QString name = text(def, "name", section.qualifiedName());
    const QString where = section.qualifiedName() + QLatin1Char('.') + name;
    if (name.isEmpty())
        fail(QStringLiteral("%1 : objet sans nom").arg(section.qualifiedName()));
    // A name is unique in the whole report, not just in its section. A subreport has its own list
    // of sections, so it may use a name of the main report again.
    for (const auto &s : report.m_sections)
        if (s->findObject(name))
            fail(QStringLiteral("objet %1 en double").arg(where));

    const ObjectKind kind = objectKind(text(def, "kind", where), where);
    auto object = std::make_unique<ReportObject>(section, name, kind);
    ReportObject &o = *object;
    o.m_left = twips(def, "left", 0, where);
    o.m_top = twips(def, "top", 0, where);
    o.m_width = twips(def, "width", 0, where);
    o.m_height = twips(def, "height", 0, where);
    // Only a line may have a negative height; a negative width is refused for all kinds.
    if (o.m_width < 0 || (o.m_height < 0 && kind != ObjectKind::Line))
        fail(QStringLiteral("%1 : dimension négative").arg(where));

    // The object's "font" is laid over the report's or subreport's; sections have none of their
    // own.
    const FontDef f = readFont(def, font, where);
    Style &st = o.m_style;
    st.font = makeFont(f.family, f.size, f.bold, f.italic, f.underline);
    const QString align = text(def, "align", where);
    if (align.isEmpty() || align == QLatin1String("left"))
        st.align = Qt::AlignLeft;
    else if (align == QLatin1String("center"))
        st.align = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        st.align = Qt::AlignRight;
    else
        fail(QStringLiteral("%1 : alignement \"%2\" inconnu").arg(where, align));
    // The template chooses the horizontal alignment only; the vertical one is always the top.
    st.align |= Qt::AlignTop;
    st.color = colour(def, "color", Qt::black, where);
    st.background = colour(def, "background", QColor(), where);
    const bool stroked = kind == ObjectKind::Line || kind == ObjectKind::Box;
    // A line or box without "border" still gets a stroke, 15 twips or three quarters of a point;
    // other kinds get none.
    st.border = twips(def, "border", stroked ? 15 : 0, where);
    if (st.border < 0)
        fail(QStringLiteral("%1 : bordure négative").arg(where));
    st.borderColor = colour(def, "borderColor", Qt::black, where);
    st.canGrow = flag(def, "canGrow", false, where);
    st.html = flag(def, "html", false, where);
    if (st.html && kind != ObjectKind::Text)
        fail(QStringLiteral("%1 : seul un texte peut être en HTML").arg(where));
    st.barcode = flag(def, "barcode", false, where);
    if (st.barcode && kind != ObjectKind::Picture)
        fail(QStringLiteral("%1 : seule une image peut être un code à barres").arg(where));
    st.largestModule = twips(def, "largestModule", 0, where);
    // 0 means no limit and is accepted for any object. A limit above 0 needs "barcode", which was
    // read just before and is itself kept to pictures.
    if (st.largestModule < 0 || (st.largestModule > 0 && !st.barcode))
        fail(QStringLiteral("%1 : module maximal d'un code à barres invalide").arg(where));
    o.m_captionOf = text(def, "captionOf", where);
    if (!o.m_captionOf.isEmpty() && kind != ObjectKind::Text)
        fail(QStringLiteral("%1 : seul un texte peut être une légende").arg(where));
    o.m_closeUp = flag(def, "closeUp", false, where);
    if (o.m_closeUp && kind != ObjectKind::Text && kind != ObjectKind::Field)
        fail(QStringLiteral("%1 : seul un texte ou un champ peut se refermer").arg(where));
    // By now both keys are known to be on a kind that may have them; what is refused here is the
    // two together on one text.
    if (o.m_closeUp && !o.m_captionOf.isEmpty())
        fail(QStringLiteral("%1 : une légende se referme avec l'objet qu'elle nomme").arg(where));

    switch (kind) {
    case ObjectKind::Text:
        o.m_text = text(def, "text", where);
        break;
    case ObjectKind::PageNumber:
        // Asks whether the key is there rather than whether the text is empty, so an explicit ""
        // stays empty and only a missing key gives the default pattern.
        o.m_text = def.contains(QLatin1String("text")) ? text(def, "text", where) : QStringLiteral("Page {n} of {m}");
        break;
    case ObjectKind::Field: {
        o.m_column = text(def, "column", where);
        if (o.m_column.isEmpty())
            fail(QStringLiteral("%1 : colonne manquante").arg(where));
        o.m_format = text(def, "format", where);
        // "sum" is the only total known. A missing "aggregate" gives an empty text and a plain
        // field; anything else fails on the next line.
        o.m_sum = text(def, "aggregate", where) == QLatin1String("sum");
        if (!o.m_sum && !text(def, "aggregate", where).isEmpty())
            fail(QStringLiteral("%1 : total \"%2\" inconnu").arg(where, text(def, "aggregate", where)));
        // Parsed once here and kept, so that displayText can apply it at each row and a bad format
        // shows when the template is read, not when it prints.
        if (!FieldFormat::parse(o.m_format, o.m_fieldFormat))
            fail(QStringLiteral("%1 : format \"%2\" inconnu").arg(where, o.m_format));
        break;
    }
    case ObjectKind::Picture: {
        QString file = text(def, "file", where);
        if (!file.isEmpty()) {
            // A name that begins with ':' is a Qt resource and is left alone. A relative one is
            // taken from the template's folder: "logo.png" beside the template is found whatever
            // the current folder is.
            if (!file.startsWith(QLatin1Char(':')) && QFileInfo(file).isRelative())
                file = QDir(m_dir).filePath(file);
            o.m_picture = QImage(file);
            if (o.m_picture.isNull())
                fail(QStringLiteral("%1 : image %2 illisible").arg(where, file));
        }
        break;
    }
    case ObjectKind::Subreport: {
        // With this rule subreports go one level deep, which is why the reading below can pass an
        // empty list of definitions.
        if (report.parent())
            fail(QStringLiteral("%1 : un sous-rapport ne peut en contenir un autre").arg(where));
        if (section.kind() == SectionKind::PageHeader || section.kind() == SectionKind::PageFooter)
            fail(QStringLiteral("%1 : pas de sous-rapport dans un en-tête ou pied de page").arg(where));
        // The object's name is the key of its definition under "subreports". Names being unique in
        // the report, a definition is placed at most once.
        if (!subreports.contains(name))
            fail(QStringLiteral("%1 : sous-rapport introuvable").arg(where));
        auto sub = std::unique_ptr<Report>(new Report(&report, name));
        // Passes on the report's font, not the one this object has made for itself, so a subreport
        // starts from the same font whether an object places it or not.
        readReport(*sub, subreports.value(name).toObject(), font, QJsonObject());
        report.m_subreports.push_back(std::move(sub));
        break;
    }
    case ObjectKind::Line:
    case ObjectKind::Box:
        break;
    }
    // Taken after the switch, which is what fills the text and the picture; any earlier and
    // restoreTemplate would bring back empty ones. A new member that handlers may set has to be
    // added here and in restoreTemplate.
    o.m_template = {o.m_left, o.m_top, o.m_suppressed, o.m_text, o.m_picture};
    section.m_objects.push_back(std::move(object));
}

}  // namespace report::detail
