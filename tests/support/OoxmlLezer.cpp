/*
 * Reads an Office Open XML workbook into memory so that a test can inspect its sheets, cells and
 * styles. The constructor does the reading: it unpacks the zip, follows the relationships from the
 * package to the workbook and on to its strings, styles and sheets, and then fills the cells. The
 * parts must be unpacked before deel() can find them, and the shared strings read before the cells
 * that refer to them by index. The other methods look things up in the result; a missing item
 * gives null, an empty value or a default, except in aanwezigeCel, which also fails the test.
 */
#include "support/OoxmlLezer.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

namespace tv::test {

// Row first, then column, both from 1, as in the keys of `cellen`. The letters count in base 26
// with A as 1 and no zero: "BC12" gives 2, then 2 * 26 + 3 = 55, so {12, 55}. Without digits the
// row is 0.
std::pair<int, int> Celpositie(const QString& ref)
{
    int kolom = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        kolom = kolom * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    return {ref.mid(i).toInt(), kolom};
}

// The reverse of Celpositie. As there is no zero digit, 1 is taken off before each division: 55
// gives C (54 % 26 = 2), then 54 / 26 = 2 gives B. Column 26 gives Z and stops, since 25 / 26 is
// 0.
QString Celnaam(int rij, int kolom)
{
    QString s;
    while (kolom > 0) {
        s.prepend(QChar(u'A' + (kolom - 1) % 26));
        kolom = (kolom - 1) / 26;
    }
    return s + QString::number(rij);
}

// Null when the sheet holds no such cell; otherwise a pointer into `cellen`, owned by the sheet.
const OoxmlCel* OoxmlBlad::cel(int rij, int kolom) const
{
    auto it = cellen.find({rij, kolom});
    return it == cellen.end() ? nullptr : &it->second;
}

const OoxmlCel* OoxmlBlad::cel(const QString& ref) const
{
    const auto [r, k] = Celpositie(ref);
    return cel(r, k);
}

const OoxmlCel& OoxmlBlad::aanwezigeCel(const QString& ref) const
{
    if (const OoxmlCel* c = cel(ref))
        return *c;
    ADD_FAILURE() << "sheet \"" << naam.toStdString() << "\" has no cell " << ref.toStdString();
    // Static, so the returned reference stays valid and the test can run on after the failure.
    static const OoxmlCel geen;
    return geen;
}

namespace {

// The folder of a part with its closing slash: "xl/workbook.xml" gives "xl/", a part at the root
// gives "". The constructor uses this length to cut off the file name.
QString Map(const QString& deel)
{
    const qsizetype s = deel.lastIndexOf(u'/');
    return s < 0 ? QString() : deel.left(s + 1);
}

// Resolves a relationship's target to a part name as the zip spells it, without a leading slash:
// "../media/a.png" seen from "xl/worksheets/" gives "xl/media/a.png". A ".." above the root is
// dropped.
QString Doel(const QString& map, const QString& doel)
{
    if (doel.startsWith(u'/'))
        return doel.mid(1);
    QStringList delen = map.split(u'/', Qt::SkipEmptyParts);
    for (const QString& d : doel.split(u'/', Qt::SkipEmptyParts)) {
        if (d == u"..") {
            if (!delen.isEmpty())
                delen.removeLast();
        } else if (d != u".") {
            delen << d;
        }
    }
    return delen.join(u'/');
}

// `type` is the last piece of the relationship's type address, such as "worksheet"; `doel` is the
// resolved part name.
struct Rel {
    QString type, doel;
};

std::map<QString, Rel> Relaties(const QByteArray& xml, const QString& map)
{
    std::map<QString, Rel> r;
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
            const QString type = x.attributes().value(QLatin1String("Type")).toString();
            r[x.attributes().value(QLatin1String("Id")).toString()] = {type.mid(type.lastIndexOf(u'/') + 1),
                                                        Doel(map, x.attributes().value(QLatin1String("Target")).toString())};
        }
    return r;
}

// The text of a string item (<si> or <is>): every <t> of it, phonetic runs left out.
QString StringItem(QXmlStreamReader& x)
{
    QString t;
    const QStringView eind = x.name();
    // A copy, because the view from name() does not outlast the next read.
    const QString eindNaam = eind.toString();
    while (x.readNext() != QXmlStreamReader::Invalid) {
        if (x.isEndElement() && x.name() == eindNaam)
            break;
        // A phonetic run has a <t> of its own, so the whole element must be skipped.
        if (x.isStartElement() && x.name() == u"rPh") {
            x.skipCurrentElement();
            continue;
        }
        if (x.isStartElement() && x.name() == u"t")
            t += x.readElementText();
    }
    return t;
}

} // namespace

OoxmlWerkmap::OoxmlWerkmap(const QString& pad)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY, &code);
    if (!za) {
        ADD_FAILURE() << "geen werkmap: " << pad.toStdString();
        // Nothing has been read at this point, so the workbook stays without sheets and parts.
        return;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString naam = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        QByteArray inhoud;
        char buf[65536];
        zip_int64_t k;
        // Both the end of the data (0) and a read error (-1) end the loop; an entry that cannot be
        // opened is kept as an empty part.
        while (f && (k = zip_fread(f, buf, sizeof buf)) > 0)
            inhoud.append(buf, qsizetype(k));
        if (f)
            zip_fclose(f);
        delen[naam] = inhoud;
    }
    zip_discard(za);

    // The workbook's place is looked up, not assumed. Its own relationships sit beside it: those
    // of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels".
    const std::map<QString, Rel> pakket = Relaties(deel(QStringLiteral("_rels/.rels")), QString());
    QString werkmapDeel;
    for (const auto& [id, r] : pakket)
        if (r.type == u"officeDocument")
            werkmapDeel = r.doel;
    const QString map = Map(werkmapDeel);
    const std::map<QString, Rel> rels =
        Relaties(deel(map + QStringLiteral("_rels/") + werkmapDeel.mid(map.size()) + QStringLiteral(".rels")), map);

    // Shared strings and styles.
    std::vector<QString> gedeeld;
    // Strings are stored in file order, since cells refer to them by position.
    for (const auto& [id, r] : rels) {
        if (r.type == u"sharedStrings") {
            QXmlStreamReader x(deel(r.doel));
            while (!x.atEnd())
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                    gedeeld.push_back(StringItem(x));
        } else if (r.type == u"styles") {
            QXmlStreamReader x(deel(r.doel));
            // Built-in formats are known by number and need no entry in the file, so these three
            // are filled in beforehand.
            std::map<int, QString> formaten{{0, QStringLiteral("General")}, {3, QStringLiteral("#,##0")},
                                            {49, QStringLiteral("@")}};
            // <xf> also occurs under cellStyleXfs, which a cell's style number does not index; the
            // flag keeps those out.
            bool inXfs = false;
            std::vector<int> fmt;
            while (!x.atEnd()) {
                const auto t = x.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (x.name() == u"numFmt")
                        formaten[x.attributes().value(QLatin1String("numFmtId")).toInt()] = x.attributes().value(QLatin1String("formatCode")).toString();
                    else if (x.name() == u"cellXfs")
                        inXfs = true;
                    else if (inXfs && x.name() == u"xf") {
                        fmt.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
                        // A style is locked unless its <protection> says otherwise. One entry per
                        // <xf> keeps this list in step with `fmt`, so one style number indexes
                        // both.
                        vergrendeld_.push_back(true);
                    } else if (inXfs && x.name() == u"protection") {
                        const auto l = x.attributes().value(QLatin1String("locked"));
                        if (l == u"0" || l == u"false")
                            vergrendeld_.back() = false;
                    }
                } else if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs") {
                    inXfs = false;
                }
            }
            // Resolved after the whole part is read, when the file's own formats are known. A
            // number without a format stays recognisable: 14 becomes "?14".
            for (int f : fmt)
                formaat_.push_back(formaten.count(f) ? formaten[f] : QStringLiteral("?%1").arg(f));
        }
    }

    // The sheets in their order.
    QXmlStreamReader wb(deel(werkmapDeel));
    while (!wb.atEnd()) {
        if (wb.readNext() != QXmlStreamReader::StartElement || wb.name() != u"sheet")
            continue;
        OoxmlBlad b;
        b.naam = wb.attributes().value(QLatin1String("name")).toString();
        QString id;
        // The attribute is written with a namespace prefix; comparing the local name works for any
        // prefix and does not match sheetId.
        for (const QXmlStreamAttribute& a : wb.attributes())
            if (a.name() == u"id")
                id = a.value().toString();
        auto r = rels.find(id);
        if (r != rels.end()) {
            b.deel = r->second.doel;
            b.soort = r->second.type;
        }
        // Added even when its relationship is not found, so names and order match the workbook.
        bladen.push_back(b);
    }
    for (OoxmlBlad& b : bladen) {
        // Other kinds, such as chart sheets, keep their name but get no cells.
        if (b.soort != u"worksheet")
            continue;
        QXmlStreamReader x(deel(b.deel));
        int rij = 0, kolom = 0;
        OoxmlCel* cel = nullptr;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::EndElement && x.name() == u"c") {
                // Outside a cell the pointer is null, so an <f>, <v> or <is> found there is
                // ignored.
                cel = nullptr;
                continue;
            }
            if (t != QXmlStreamReader::StartElement)
                continue;
            const QStringView naam = x.name();
            if (naam == u"sheetProtection") {
                const auto s = x.attributes().value(QLatin1String("sheet"));
                b.beveiligd = s == u"1" || s == u"true";
            } else if (naam == u"row") {
                // The row number is optional: a row without one follows the previous row, and a
                // cell without a reference follows the previous cell, so after B2 comes column 3.
                rij = x.attributes().hasAttribute(QLatin1String("r")) ? x.attributes().value(QLatin1String("r")).toInt() : rij + 1;
                kolom = 0;
            } else if (naam == u"c") {
                if (x.attributes().hasAttribute(QLatin1String("r"))) {
                    const auto p = Celpositie(x.attributes().value(QLatin1String("r")).toString());
                    kolom = p.second;
                } else {
                    ++kolom;
                }
                OoxmlCel c;
                c.rij = rij;
                c.kolom = kolom;
                c.type = x.attributes().value(QLatin1String("t")).toString();
                c.stijl = x.attributes().value(QLatin1String("s")).toInt();
                // The cell is stored first and filled through the pointer as its child elements
                // arrive. A second cell at the same position replaces the first.
                cel = &(b.cellen[{rij, kolom}] = c);
            } else if (cel && naam == u"f") {
                cel->formuleType = x.attributes().value(QLatin1String("t")).toString();
                cel->formule = x.readElementText();
            } else if (cel && naam == u"v") {
                const QString v = x.readElementText();
                // For type "s" the value is an index from 0: "2" stands for the third shared
                // string. An index past the end leaves the number itself as the value.
                cel->waarde = cel->type == u"s" && v.toInt() >= 0 && std::size_t(v.toInt()) < gedeeld.size()
                                  ? gedeeld[std::size_t(v.toInt())]
                                  : v;
            } else if (cel && naam == u"is") {
                cel->waarde = StringItem(x);
            }
        }
        // An empty part also ends in an error here, so a sheet whose part is absent fails the
        // test.
        if (x.hasError())
            ADD_FAILURE() << "blad " << b.deel.toStdString() << ": " << x.errorString().toStdString();
    }
}

QStringList OoxmlWerkmap::bladnamen() const
{
    QStringList l;
    for (const OoxmlBlad& b : bladen)
        l << b.naam;
    return l;
}

// The first sheet with exactly this name, case included; the pointer is into `bladen`.
const OoxmlBlad* OoxmlWerkmap::blad(const QString& naam) const
{
    for (const OoxmlBlad& b : bladen)
        if (b.naam == naam)
            return &b;
    return nullptr;
}

// An absent part and an empty one both read as empty.
QByteArray OoxmlWerkmap::deel(const QString& naam) const
{
    auto it = delen.find(naam);
    return it == delen.end() ? QByteArray() : it->second;
}

// A style number outside the list counts as locked, the same default as a style without
// <protection>.
bool OoxmlWerkmap::vergrendeld(int stijl) const
{
    return stijl < 0 || std::size_t(stijl) >= vergrendeld_.size() ? true : vergrendeld_[std::size_t(stijl)];
}

// Empty for a style number outside the list, unlike the "?" text of a known style whose format is
// unknown.
QString OoxmlWerkmap::formaat(int stijl) const
{
    return stijl < 0 || std::size_t(stijl) >= formaat_.size() ? QString() : formaat_[std::size_t(stijl)];
}

} // namespace tv::test
