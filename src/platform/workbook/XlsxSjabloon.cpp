/*
 * Fills an existing .xlsx workbook by editing the text of its XML parts inside the zip package.
 * XlsxWerkmap reads the whole file into a Pakket, finds the sheets through the relationships and
 * opens an XlsxBlad for a sheet when it is asked for. A sheet notes where its rows and cells stand
 * in its text and collects the written cells as replacement elements; nothing is changed until
 * SaveAs. That recomputes the formulas it can, splices the changes into the parts, replaces those
 * parts in a temporary copy of the original package and renames the copy to the target. Refusals
 * travel as ExcelFout throughout.
 */
#include "platform/workbook/XlsxSjabloon.h"

#include "platform/files/Tijdelijk.h"
#include "platform/workbook/Formule.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringConverter>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace tv::workbook {

// The base class is initialised first, so it reads the description before that is moved into its
// member.
ExcelFout::ExcelFout(Soort soort, int nummer, QString omschrijving)
    : std::runtime_error(omschrijving.toStdString()), soort_(soort), nummer_(nummer), omschrijving_(std::move(omschrijving))
{
}

// A file that cannot be opened, or one shorter than eight bytes, gives false.
bool IsSamengesteldBestand(const QString& pad)
{
    static const QByteArray Kop = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) && f.read(8) == Kop;
}

namespace {

// Switch for tests, shared by the whole process: while it is set, SaveAs puts FalendeBron in place
// of the real content of the parts.
std::atomic<bool> sluitenMislukt{false};
// Told each step of a save (1: the copy is written, 2: the copy is changed, before it is put in
// place), for tests that stop a save there.
std::function<void(int)> opslagStap;
// Does nothing unless a test has set a function. What that function throws goes straight through
// SaveAs, which leaves the temporary file where it is.
void Stap(int stap)
{
    if (opslagStap)
        opslagStap(stap);
}

// The size of a worksheet. LeesCelnaam checks names against the same limits; these two guard
// positions that come as numbers, and rows and cells whose place follows from the one before.
constexpr int MaxRij = 1048576;
constexpr int MaxKolom = 16384;

// Both helpers do not return, and callers build on that: after a check such as the one for a
// missing attribute they use the pointer without another test.
[[noreturn]] void weiger(const QString& waarom) { throw ExcelFout::Geweigerd(waarom); }
[[noreturn]] void beschadigd(const QString& deel)
{
    weiger(QStringLiteral("Het onderdeel %1 van de werkmap is niet correct.").arg(deel));
}

// ---- cell references

QString Kolomletters(int kolom)
{
    // Base 26 without a zero, hence the minus 1 in both steps. For 28: 27 % 26 = 1 gives B, 27 /
    // 26 = 1 goes on, 0 % 26 gives A, so the result is AB. A column of 0 gives an empty text.
    QString s;
    while (kolom > 0) {
        const int m = (kolom - 1) % 26;
        s.prepend(QChar(u'A' + m));
        kolom = (kolom - 1) / 26;
    }
    return s;
}

QString Celnaam(int rij, int kolom) { return Kolomletters(kolom) + QString::number(rij); }

// Both corners belong to the range. LeesBereik puts the smaller row and column first, which bevat
// relies on.
struct Bereik {
    int r1 = 0, k1 = 0, r2 = 0, k2 = 0;
    bool bevat(int r, int k) const { return r >= r1 && r <= r2 && k >= k1 && k <= k2; }
};

// A single cell is a range of one: C3 gives rows 3 to 3 and columns 3 to 3. When it returns false,
// `b` may hold half a result and must not be used.
bool LeesBereik(QStringView t, Bereik& b)
{
    const qsizetype dp = t.indexOf(u':');
    if (dp < 0) {
        if (!LeesCelnaam(t, b.r1, b.k1))
            return false;
        b.r2 = b.r1;
        b.k2 = b.k1;
        return true;
    }
    if (!LeesCelnaam(t.left(dp), b.r1, b.k1) || !LeesCelnaam(t.mid(dp + 1), b.r2, b.k2))
        return false;
    if (b.r1 > b.r2)
        std::swap(b.r1, b.r2);
    if (b.k1 > b.k2)
        std::swap(b.k1, b.k2);
    return true;
}

// ---- XML as text: the parts are edited by splicing their text, so everything not edited
// stays exactly as the workbook holds it.

QString Lokaal(QStringView qnaam)
{
    const qsizetype dp = qnaam.indexOf(u':');
    return (dp < 0 ? qnaam : qnaam.mid(dp + 1)).toString();
}
// The ":" stays on, so the result can be put straight before a local name: x:sheetData gives "x:",
// and an element without a prefix gives an empty text.
QString Voorvoegsel(QStringView qnaam)
{
    const qsizetype dp = qnaam.indexOf(u':');
    return dp < 0 ? QString() : qnaam.left(dp + 1).toString(); // with its ":"
}

// Quotes, tabs and line feeds need escaping just in attributes: a quote would end the value there,
// and an XML reader turns a plain tab or line feed in an attribute into a space.
QString Escape(QStringView t, bool attribuut)
{
    QString u;
    u.reserve(t.size() + 8);
    for (QChar c : t) {
        switch (c.unicode()) {
        case u'&': u += QLatin1String("&amp;"); break;
        case u'<': u += QLatin1String("&lt;"); break;
        case u'>': u += QLatin1String("&gt;"); break;
        case u'"':
            if (attribuut) {
                u += QLatin1String("&quot;");
                break;
            }
            u += c;
            break;
        case u'\t':
        case u'\n':
            if (attribuut) {
                u += QStringLiteral("&#%1;").arg(c.unicode());
                break;
            }
            u += c;
            break;
        default: u += c;
        }
    }
    return u;
}

// A cell text as the workbook stores it: characters that XML cannot hold (and a carriage
// return, which XML would turn into a line feed) as _xHHHH_, and an underscore that would
// read as such an escape as _x005F_.
QString CeltekstXml(const QString& t)
{
    // Finds an underscore that starts something reading as an escape. A typed _x0041_ is stored as
    // _x005F_x0041_, since a reader of the workbook would otherwise show it as A.
    static const QRegularExpression Ontsnapping(QStringLiteral("^_x[0-9A-Fa-f]{4}_"));
    QString u;
    u.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const char16_t v = c.unicode();
        // A surrogate pair is one character beyond the 16-bit range, which XML can hold, so it
        // passes unchanged. A lone half fails the range check below and is escaped.
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            u += c;
            u += t[++i];
            continue;
        }
        const bool geldig = v == 0x9 || v == 0xA || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD);
        if (!geldig || v == 0xD) {
            // Four hexadecimal digits in capitals: a carriage return becomes _x000D_.
            u += QLatin1String("_x") + QStringLiteral("%1").arg(int(v), 4, 16, QChar(u'0')).toUpper() + u'_';
            continue;
        }
        if (v == u'_' && Ontsnapping.match(QStringView(t).mid(i)).hasMatch()) {
            u += QLatin1String("_x005F_");
            continue;
        }
        u += c;
    }
    return Escape(u, false);
}

struct Attribuut {
    QString naam; // qualified, as written
    QString waarde;
};
using Attributen = std::vector<Attribuut>;

// The order of the attributes is kept, so a tag rebuilt by Starttag differs from the original in
// little more than the attribute that was changed.
Attributen Kopieer(const QXmlStreamAttributes& a)
{
    Attributen u;
    u.reserve(std::size_t(a.size()));
    for (const QXmlStreamAttribute& x : a)
        u.push_back({x.qualifiedName().toString(), x.value().toString()});
    return u;
}

// The pointer leads into the list itself and holds until the list changes; Zet may add to the list
// and Verwijder may shift it.
const QString* Zoek(const Attributen& a, QStringView naam)
{
    for (const Attribuut& x : a)
        if (x.naam == naam)
            return &x.waarde;
    return nullptr;
}
// A pointer into a list that is gone at once would dangle.
const QString* Zoek(Attributen&&, QStringView) = delete;

// The attribute of this local name that has a prefix (r:id), or none.
const QString* ZoekMetVoorvoegsel(const Attributen& a, QStringView lokaal)
{
    // Works on the prefix as written, whatever it is called, and passes over declarations such as
    // xmlns:id, which are no attributes of the element.
    for (const Attribuut& x : a)
        if (x.naam.contains(u':') && !x.naam.startsWith(QLatin1String("xmlns")) && Lokaal(x.naam) == lokaal)
            return &x.waarde;
    return nullptr;
}
const QString* ZoekMetVoorvoegsel(Attributen&&, QStringView) = delete;
// An attribute that exists keeps its place and gets the new value; a missing one goes to the end.
void Zet(Attributen& a, const QString& naam, const QString& waarde)
{
    for (Attribuut& x : a)
        if (x.naam == naam) {
            x.waarde = waarde;
            return;
        }
    a.push_back({naam, waarde});
}
void Verwijder(Attributen& a, QStringView naam)
{
    a.erase(std::remove_if(a.begin(), a.end(), [&](const Attribuut& x) { return x.naam == naam; }), a.end());
}

// The values were decoded when they were read, so they are escaped again here. `leeg` decides
// between "/>" and ">", and whoever passes false must write the end tag as well.
QString Starttag(const QString& qnaam, const Attributen& a, bool leeg)
{
    QString u = u'<' + qnaam;
    for (const Attribuut& x : a)
        u += u' ' + x.naam + QLatin1String("=\"") + Escape(x.waarde, true) + u'"';
    u += leeg ? QLatin1String("/>") : QLatin1String(">");
    return u;
}

// Both spellings of a true XML boolean count; a missing attribute (nullptr) is false.
bool IsWaar(const QString* w) { return w && (*w == u"1" || *w == u"true"); }

// A part of the package as text, and how it was encoded.
struct Xmltekst {
    QString tekst;
    bool utf16 = false;

    // Goes by the byte order mark: UTF-16 with one, otherwise UTF-8. The encoding named in the XML
    // declaration is not looked at, and bytes that do not decode make the part damaged. The mark
    // itself is dropped, so positions count from the first character of the XML.
    static Xmltekst Van(const QByteArray& b, const QString& naam)
    {
        Xmltekst x;
        const bool le = b.startsWith("\xFF\xFE"), be = b.startsWith("\xFE\xFF");
        if (le || be) {
            QStringDecoder d(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            x.tekst = d(b.mid(2));
            x.utf16 = true;
            if (d.hasError())
                beschadigd(naam);
            return x;
        }
        QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        x.tekst = d(b.startsWith("\xEF\xBB\xBF") ? b.mid(3) : b);
        if (d.hasError())
            beschadigd(naam);
        return x;
    }
    // Back to the encoding the part came in. UTF-16 is written little-endian even when it was read
    // big-endian; the byte order mark it gets tells a reader which it is.
    QByteArray bytes(const QString& t) const
    {
        if (!utf16)
            return t.toUtf8();
        QStringEncoder e(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return e(t);
    }
};

// A walk over a part's elements. No document type declaration is accepted: the workbook
// formats never use one, so no entity is ever expanded or fetched.
class Xmlloop {
public:
    // The text is held by reference and must outlive the walk. Namespace processing is off, so
    // names come as written, prefix included; callers compare local names and reuse the prefix for
    // what they write.
    Xmlloop(const QString& tekst, QString deel) : tekst_(tekst), deel_(std::move(deel)), r_(tekst)
    {
        r_.setNamespaceProcessing(false);
    }

    // The next start or end of an element; false at the end of the part.
    bool volgende()
    {
        while (!r_.atEnd()) {
            const QXmlStreamReader::TokenType t = r_.readNext();
            // References to the characters XML itself predefines, such as &amp;, arrive as
            // ordinary characters and are not refused here.
            if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
                beschadigd(deel_);
            if (t == QXmlStreamReader::Characters) {
                inhoud_ += r_.text();
                continue;
            }
            if (t == QXmlStreamReader::StartElement) {
                inhoud_.clear();
                ++diepte_;
                eindKop_ = r_.characterOffset();
                // The reader gives just the end of the tag. Its beginning is the last "<" before
                // that, because a "<" inside an attribute value must be escaped in well-formed
                // XML.
                begin_ = tekst_.lastIndexOf(u'<', eindKop_ - 1);
                if (begin_ < 0)
                    beschadigd(deel_);
                // The character before the closing ">" tells <row/> from <row>.
                leeg_ = eindKop_ >= 2 && tekst_[eindKop_ - 2] == u'/';
                start_ = true;
                return true;
            }
            if (t == QXmlStreamReader::EndElement) {
                eind_ = r_.characterOffset();
                start_ = false;
                // The end still belongs to the depth of its element, so that depth is kept before
                // the count goes down.
                diepteEind_ = diepte_--;
                return true;
            }
        }
        // A part that is not well-formed XML ends the loop early and is reported as damaged, not
        // as a normal end.
        if (r_.hasError())
            beschadigd(deel_);
        return false;
    }

    bool start() const { return start_; }
    // Of a start: its depth (the root is 1); of an end: the depth it closed.
    int diepte() const { return start_ ? diepte_ : diepteEind_; }
    QString lokaal() const { return Lokaal(r_.qualifiedName()); }
    QString qnaam() const { return r_.qualifiedName().toString(); }
    Attributen attributen() const { return Kopieer(r_.attributes()); }
    // Of a start: where its tag begins and ends, and whether it is an empty element.
    qsizetype begin() const { return begin_; }
    qsizetype eindKop() const { return eindKop_; }
    bool leeg() const { return leeg_; }
    // Of an end: where the element ends, and where its end tag begins.
    qsizetype eind() const { return eind_; }
    // Where something can be added as the last child. An empty element has no end tag, so its own
    // end is given, and the caller has to open the element up instead.
    qsizetype eindTagBegin() const { return leegEind() ? eind_ : tekst_.lastIndexOf(u'<', eind_ - 1); }
    // leeg_ belongs to the last start seen, so the positions must agree too: in <a><b/></a> it is
    // still true at the end of a, but that end lies beyond the tag of b.
    bool leegEind() const { return eind_ == eindKop_ && leeg_; }
    QString tekstTotEinde() { return r_.readElementText(QXmlStreamReader::IncludeChildElements); }
    // Of an end: the text inside the element since its start or its last child's start.
    const QString& inhoud() const { return inhoud_; }

private:
    const QString& tekst_;
    QString deel_;
    QXmlStreamReader r_;
    int diepte_ = 0, diepteEind_ = 0;
    qsizetype begin_ = 0, eindKop_ = 0, eind_ = 0;
    bool leeg_ = false, start_ = false;
    QString inhoud_;
};

// A change of a part's text: [begin, eind) becomes `tekst`.
struct Lasplek {
    // Positions in the original text. With begin equal to eind it is an insertion, with an empty
    // `tekst` a deletion.
    qsizetype begin, eind;
    QString tekst;
};

// Copies the text between the spots and puts their replacements in. Spots must not overlap, and of
// two with the same begin an insertion must come before a replacement; the stable sort keeps the
// order in which they were given. On "abcd" the spots {1, 1, "X"} and {1, 2, "Y"} give "aXYcd".
// Because positions refer to the original, earlier changes do not shift later ones.
QString Las(const QString& bron, std::vector<Lasplek> plekken)
{
    std::stable_sort(plekken.begin(), plekken.end(), [](const Lasplek& a, const Lasplek& b) { return a.begin < b.begin; });
    QString u;
    qsizetype extra = 0;
    for (const Lasplek& p : plekken)
        extra += p.tekst.size();
    u.reserve(bron.size() + extra);
    qsizetype pos = 0;
    for (const Lasplek& p : plekken) {
        u += QStringView(bron).mid(pos, p.begin - pos);
        u += p.tekst;
        pos = std::max(pos, p.eind);
    }
    u += QStringView(bron).mid(pos);
    return u;
}

// ---- the package

// The part a relationship points at, from the folder of the part that holds it; nothing when
// it would lie outside the package.
std::optional<QString> Doeldeel(const QString& bronMap, const QString& doel)
{
    // From folder xl/worksheets the target ../styles.xml gives xl/styles.xml. A target that begins
    // with "/" counts from the root of the package. From xl, ../../a steps above the root and
    // gives nothing.
    QStringList delen;
    if (!doel.startsWith(u'/'))
        delen = bronMap.split(u'/', Qt::SkipEmptyParts);
    for (const QString& d : doel.split(u'/', Qt::SkipEmptyParts)) {
        if (d == u".")
            continue;
        if (d == u"..") {
            if (delen.isEmpty())
                return std::nullopt;
            delen.removeLast();
            continue;
        }
        delen << d;
    }
    if (delen.isEmpty())
        return std::nullopt;
    return delen.join(u'/');
}

QString MapVan(const QString& deel)
{
    const qsizetype s = deel.lastIndexOf(u'/');
    return s < 0 ? QString() : deel.left(s);
}

// Relationships of a part stand in a _rels folder beside it: those of xl/workbook.xml are in
// xl/_rels/workbook.xml.rels.
QString RelsVan(const QString& deel)
{
    const qsizetype s = deel.lastIndexOf(u'/');
    return (s < 0 ? QString() : deel.left(s + 1)) + QLatin1String("_rels/") + deel.mid(s + 1) + QLatin1String(".rels");
}

// `begin` and `eind` enclose the element in the text of the relationships part, so SaveAs can cut
// it out. For an external target `doel` stays empty; `buiten` marks a target that leaves the
// package, also without a usable `doel`.
struct Relatie {
    QString id, soort /* the last part of its type */, doel /* the part, resolved */;
    bool extern_ = false, buiten = false;
    qsizetype begin = 0, eind = 0;
};

struct Relaties {
    Xmltekst xml;
    std::vector<Relatie> lijst;

    // The pointer leads into `lijst` and holds as long as the list is not changed.
    const Relatie* metId(const QString& id) const
    {
        for (const Relatie& r : lijst)
            if (r.id == id)
                return &r;
        return nullptr;
    }
    // Gives the first one inside the package's own relationships; a target with `buiten` set can
    // come back, so the caller has to check for it.
    const Relatie* vanSoort(QStringView soort) const
    {
        for (const Relatie& r : lijst)
            if (r.soort == soort && !r.extern_)
                return &r;
        return nullptr;
    }
};

// Discards instead of closing: the archive is open for reading and there is nothing to write back.
struct ZipWeg {
    void operator()(zip_t* za) const { zip_discard(za); }
};

// The package as read, held in memory. Parts are found by name without regard to case, as part
// names in this format are compared that way, and read from the archive when asked for. SaveAs
// takes the untouched bytes as the start of the new file and uses the entry numbers from here on
// that copy.
class Pakket {
public:
    Pakket(QByteArray bytes, qint64 deelGrens) : bytes_(std::move(bytes)), deelGrens_(deelGrens)
    {
        zip_error_t fout;
        zip_error_init(&fout);
        // The 0 tells libzip that the buffer is not its to free; it reads from bytes_ for as long
        // as the archive is open.
        zip_source_t* bron = zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &fout);
        if (bron)
            za_.reset(zip_open_from_source(bron, ZIP_RDONLY | ZIP_CHECKCONS, &fout));
        zip_error_fini(&fout);
        if (!za_) {
            // A source goes over to the archive when opening succeeds; after a failure it is still
            // ours to free.
            if (bron)
                zip_source_free(bron);
            weiger(QStringLiteral("Het gekozen bestand is geen werkmap die kan worden gevuld."));
        }
        const zip_int64_t n = zip_get_num_entries(za_.get(), 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* ruw = zip_get_name(za_.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
            if (!ruw)
                weiger(QStringLiteral("De inhoudsopgave van de werkmap is niet correct."));
            const QString naam = QString::fromUtf8(ruw);
            if (naam.endsWith(u'/'))
                continue; // a folder entry
            // Two names that differ just in case are refused as well, since a lookup could not
            // tell them apart.
            if (!geldigeNaam(naam) || namen_.contains(naam.toLower()))
                weiger(QStringLiteral("De werkmap bevat een onderdeel met een ongeldige naam."));
            // Lower case is the key for lookups; the value is the entry's number in the archive.
            namen_.insert(naam.toLower(), {zip_uint64_t(i), naam});
        }
    }
    // No copies: the open archive points into the bytes of this object.
    Pakket(const Pakket&) = delete;
    Pakket& operator=(const Pakket&) = delete;

    const QByteArray& bytes() const { return bytes_; }
    bool heeft(const QString& deel) const { return namen_.contains(deel.toLower()); }
    zip_uint64_t index(const QString& deel) const { return namen_.value(deel.toLower()).index; }

    // Unpacks one part completely. The file handle is a plain pointer, so the paths that throw
    // close it first.
    QByteArray lees(const QString& deel) const
    {
        auto it = namen_.constFind(deel.toLower());
        if (it == namen_.cend())
            weiger(QStringLiteral("Het onderdeel %1 ontbreekt in de werkmap.").arg(deel));
        zip_file_t* f = zip_fopen_index(za_.get(), it->index, 0);
        if (!f)
            beschadigd(deel);
        QByteArray u;
        char buf[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            // Reading can also fail at the very end, where libzip compares the checksum.
            if (n < 0) {
                zip_fclose(f);
                beschadigd(deel);
            }
            if (n == 0)
                break;
            // The limit counts the bytes that really come out, before they are added, so a small
            // entry that unpacks to an enormous one stops at deelGrens_.
            if (u.size() + n > deelGrens_) {
                zip_fclose(f);
                weiger(QStringLiteral("Het onderdeel %1 van de werkmap is te groot.").arg(deel));
            }
            u.append(buf, qsizetype(n));
        }
        zip_fclose(f);
        return u;
    }

    // Takes the Relationship elements directly under the root. `bronMap` is the folder of the part
    // the relationships belong to, not that of the relationships part, because relative targets
    // count from there.
    Relaties relaties(const QString& relsDeel, const QString& bronMap) const
    {
        Relaties r;
        r.xml = Xmltekst::Van(lees(relsDeel), relsDeel);
        Xmlloop x(r.xml.tekst, relsDeel);
        Relatie* open = nullptr;
        while (x.volgende()) {
            if (x.start() && x.diepte() == 2 && x.lokaal() == u"Relationship") {
                const Attributen a = x.attributen();
                Relatie rel;
                const QString* id = Zoek(a, u"Id");
                const QString* type = Zoek(a, u"Type");
                const QString* doel = Zoek(a, u"Target");
                const QString* modus = Zoek(a, u"TargetMode");
                if (!id || !type || !doel)
                    beschadigd(relsDeel);
                rel.id = *id;
                // The last piece of the type's address is enough to compare, so the variants of
                // the format that differ in the rest of it are treated alike. A type without a
                // slash is taken whole.
                rel.soort = type->mid(type->lastIndexOf(u'/') + 1);
                rel.extern_ = modus && *modus == u"External";
                if (!rel.extern_) {
                    const std::optional<QString> d = Doeldeel(bronMap, *doel);
                    rel.buiten = !d;
                    rel.doel = d.value_or(QString());
                }
                rel.begin = x.begin();
                r.lijst.push_back(rel);
                // The pointer is used until this element ends, which is before the next push_back
                // could move the list.
                open = &r.lijst.back();
            } else if (!x.start() && x.diepte() == 2 && open) {
                open->eind = x.eind();
                open = nullptr;
            }
        }
        return r;
    }

private:
    // Refuses names that begin with a slash, contain a backslash or a null character, or have an
    // empty, "." or ".." piece. Accepted names can then be compared with what Doeldeel gives,
    // which has no such pieces either.
    static bool geldigeNaam(const QString& naam)
    {
        if (naam.isEmpty() || naam.startsWith(u'/') || naam.contains(u'\\') || naam.contains(QChar(0)))
            return false;
        for (const QString& d : naam.split(u'/'))
            if (d.isEmpty() || d == u"." || d == u"..")
                return false;
        return true;
    }

    struct Ingang {
        zip_uint64_t index = 0;
        QString naam;
    };
    // Declared before za_, so it is destroyed after the archive that reads from it.
    QByteArray bytes_;
    qint64 deelGrens_;
    std::unique_ptr<zip_t, ZipWeg> za_;
    QHash<QString, Ingang> namen_;
};

// ---- the styles: of each cell format whether it is locked and whether it formats as text

struct Stijlen {
    std::vector<bool> vergrendeld; // by cell format index
    std::vector<bool> tekst;

    // A format number outside the list counts as locked, so on a protected sheet such a cell is
    // refused. Without a styles part the list is empty and this holds for every format.
    bool isVergrendeld(int s) const { return s < 0 || s >= int(vergrendeld.size()) ? true : vergrendeld[std::size_t(s)]; }
    // Here an unknown format number means no text format, so a text that looks like a number
    // becomes one.
    bool isTekst(int s) const { return s >= 0 && s < int(tekst.size()) && tekst[std::size_t(s)]; }

    // Collects number formats and cell formats in one walk and joins them after it, so the order
    // of the two in the part does not matter.
    static Stijlen Lees(const Pakket& p, const QString& deel)
    {
        Stijlen st;
        const Xmltekst xml = Xmltekst::Van(p.lees(deel), deel);
        Xmlloop x(xml.tekst, deel);
        QHash<int, QString> formaten;
        bool inCelformaten = false;
        std::vector<int> formaatVan;
        while (x.volgende()) {
            const QString l = x.lokaal();
            if (x.start()) {
                if (x.diepte() == 3 && l == u"numFmt") {
                    const Attributen a = x.attributen();
                    const QString* id = Zoek(a, u"numFmtId");
                    const QString* code = Zoek(a, u"formatCode");
                    if (id && code)
                        formaten.insert(id->toInt(), *code);
                } else if (x.diepte() == 2 && l == u"cellXfs") {
                    // The xf elements under cellStyleXfs have the same depth and name but are not
                    // what a cell's `s` counts, so just those inside cellXfs are taken.
                    inCelformaten = true;
                } else if (inCelformaten && x.diepte() == 3 && l == u"xf") {
                    const Attributen a = x.attributen();
                    const QString* f = Zoek(a, u"numFmtId");
                    formaatVan.push_back(f ? f->toInt() : 0);
                    // A cell format is locked unless a protection element below says otherwise.
                    st.vergrendeld.push_back(true);
                } else if (inCelformaten && x.diepte() == 4 && l == u"protection" && !st.vergrendeld.empty()) {
                    const Attributen a = x.attributen();
                    const QString* v = Zoek(a, u"locked");
                    if (v && (*v == u"0" || *v == u"false"))
                        st.vergrendeld.back() = false;
                }
            } else if (x.diepte() == 2 && l == u"cellXfs") {
                inCelformaten = false;
            }
        }
        // 49 is the number of the built-in text format, which needs no numFmt element; a format of
        // the workbook's own counts as text when its code is "@".
        for (int f : formaatVan)
            st.tekst.push_back(f == 49 || formaten.value(f) == u"@");
        return st;
    }
};

// ---- one worksheet

class XlsxBlad final : public ExcelBlad {
public:
    // `stijlen` and `gesloten` are kept by reference and belong to the workbook, which has to
    // outlive its sheets. With a comma as decimal sign, getal_ matches -12 and 1234,50 but not
    // 1.234,50, +5 or "12,"; those stay texts.
    XlsxBlad(const QString& deel, Xmltekst xml, const Stijlen& stijlen, const QString& decimaalTeken, const bool& gesloten)
        : deel_(deel), xml_(std::move(xml)), stijlen_(stijlen), gesloten_(gesloten),
          getal_(QRegularExpression::anchoredPattern(
              QStringLiteral("-?[0-9]+(%1[0-9]+)?").arg(QRegularExpression::escape(decimaalTeken)))),
          decimaalTeken_(decimaalTeken)
    {
        lees();
    }

    const QString& deel() const { return deel_; }
    // Also true when just a formula's kept value was changed, so a sheet without written cells can
    // be part of a save.
    bool gewijzigd() const { return !wijzigingen_.empty(); }

    // Makes the checks first and stores last, so a refused write leaves the sheet as it was. The
    // result is a complete replacement for the c element, which opgeslagen later puts into the
    // text.
    void Cells(int rij, int kolom, const Celwaarde& waarde) override
    {
        if (gesloten_)
            throw ExcelFout(ExcelFout::Soort::Anders, 91, QStringLiteral("De werkmap is al gesloten."));
        if (rij < 1 || rij > MaxRij || kolom < 1 || kolom > MaxKolom)
            weiger(QStringLiteral("De cel in rij %1, kolom %2 bestaat niet.").arg(rij).arg(kolom));
        const QString naam = Celnaam(rij, kolom);
        for (const Bereik& b : matrices_)
            if (b.bevat(rij, kolom))
                weiger(QStringLiteral("De cel %1 hoort bij een matrixformule en kan niet worden gewijzigd.").arg(naam));
        const Rij* r = zoekRij(rij);
        const Cel* c = r ? zoekCel(*r, kolom) : nullptr;
        // The other cells of a shared formula take their formula from its first cell, so replacing
        // that one would leave them without. The count is that of the workbook as read and does
        // not go down when such another cell is overwritten. A shared formula with a single user
        // can be replaced.
        if (c && !c->gedeeld.isEmpty() && c->hoofd && gedeeldGebruik_.value(c->gedeeld) > 1)
            weiger(QStringLiteral("De cel %1 is het begin van een gedeelde formule en kan niet worden gewijzigd.").arg(naam));
        // The style comes from the cell if it exists, else from a row with its own format, else
        // from the column. An existing cell without a style has style 0, even in a row or column
        // that has one.
        int stijl = 0;
        bool metStijl = false;
        if (c) {
            stijl = c->stijl;
            metStijl = c->heeftStijl;
        } else if (r && r->stijl >= 0) {
            stijl = r->stijl;
            metStijl = true;
        } else {
            for (const Kolomstijl& k : kolommen_)
                if (kolom >= k.min && kolom <= k.max) {
                    stijl = k.stijl;
                    // Style 0 is the default and need not be written.
                    metStijl = stijl != 0;
                    break;
                }
        }
        // Protection needs both: the sheet's protection switched on and a locked format. A cell
        // that does not exist yet is judged by the style it would get.
        if (beveiligd_ && stijlen_.isVergrendeld(stijl))
            weiger(QStringLiteral("De cel %1 is beveiligd en kan niet worden gewijzigd.").arg(naam));

        QString inhoud, type;
        if (waarde.soort == Celwaarde::Soort::Getal) {
            inhoud = waardeTag(GetalTekst(waarde.getal));
        } else if (waarde.tekst.isEmpty()) {
            // the value emptied, the style kept
        } else if (!stijlen_.isTekst(stijl) && getal_.match(waarde.tekst).hasMatch()) {
            inhoud = waardeTag(Getaltekst(waarde.tekst));
        } else {
            // The text stands in the cell itself, so the workbook's table of shared texts need not
            // change. Without xml:space a reader may drop spaces at the beginning and end.
            type = QStringLiteral(" t=\"inlineStr\"");
            inhoud = u'<' + p_ + QLatin1String("is><") + p_ + QLatin1String("t xml:space=\"preserve\">") + CeltekstXml(waarde.tekst)
                     + QLatin1String("</") + p_ + QLatin1String("t></") + p_ + QLatin1String("is>");
        }
        // Built from scratch, so a formula, a type or a value the old cell had disappears with it.
        QString xml = u'<' + p_ + QLatin1String("c r=\"") + naam + u'"';
        if (metStijl)
            xml += QLatin1String(" s=\"") + QString::number(stijl) + u'"';
        xml += type;
        if (inhoud.isEmpty())
            xml += QLatin1String("/>");
        else
            xml += u'>' + inhoud + QLatin1String("</") + p_ + QLatin1String("c>");
        // A second write to the same cell replaces the first.
        wijzigingen_[rij][kolom] = std::move(xml);
        // The same value once more, in the form in which formulas read it. The branches must
        // follow those above; an empty `type` with a text that is not empty means that the text
        // was stored as a number.
        Formulecel w;
        if (waarde.soort == Celwaarde::Soort::Getal)
            w = {Formulecel::Soort::Getal, waarde.getal.toDouble()};
        else if (waarde.tekst.isEmpty())
            w = {Formulecel::Soort::Leeg, 0};
        else if (type.isEmpty())
            w = {Formulecel::Soort::Getal, Getaltekst(waarde.tekst).toDouble()};
        else
            w = {Formulecel::Soort::Tekst, 0};
        geschreven_[{rij, kolom}] = w;
    }

    // ---- what the formulas of the workbook read of this sheet

    // A cell as a formula reads it: its value (written or as it stands), or its formula.
    struct Celstand {
        // With `formule` set, `waarde` is empty and the caller has to compute. The pointer leads
        // into the cell list, which does not change after the sheet has been read.
        Formulecel waarde;
        const QString* formule = nullptr; // a formula of its own that no write replaced
        bool andereFormule = false;       // a shared formula or one of an array: not computed here
    };
    Celstand stand(int rij, int kolom) const
    {
        // A written value comes before what the sheet holds, so formulas see the cells as they
        // will be saved.
        if (auto it = geschreven_.find({rij, kolom}); it != geschreven_.end())
            return {it->second};
        const Rij* r = zoekRij(rij);
        const Cel* c = r ? zoekCel(*r, kolom) : nullptr;
        if (!c)
            return {};
        // Without its own formula text the cell gives Anders and not the value it keeps, because
        // that value may date from before the writes.
        if (c->fBegin >= 0)
            return c->eigenFormule ? Celstand{{}, &c->formule} : Celstand{{Formulecel::Soort::Anders, 0}, nullptr, true};
        // Texts come in three types: shared (s), in the cell (inlineStr) and as a formula's result
        // (str). Which text it is does not matter to a formula here.
        if (c->type == u"s" || c->type == u"inlineStr" || c->type == u"str")
            return {{Formulecel::Soort::Tekst, 0}};
        // Other types, such as truth values and errors, are no number, even though their v may
        // look like one.
        if (!c->type.isEmpty() && c->type != u"n")
            return {{Formulecel::Soort::Anders, 0}};
        if (!c->heeftWaarde)
            return {};
        bool ok = false;
        const double v = c->waarde.toDouble(&ok);
        return {ok ? Formulecel{Formulecel::Soort::Getal, v} : Formulecel{Formulecel::Soort::Anders, 0}};
    }
    // The cells of the range that the sheet holds or that were written, by row and column.
    std::vector<std::pair<int, int>> posities(int r1, int k1, int r2, int k2) const
    {
        // Goes through the cells present, not through the positions of the range, so a range over
        // a whole column costs no more than its filled rows. The set joins cells that are both in
        // the sheet and written, and orders them by row and column.
        std::set<std::pair<int, int>> p;
        for (auto it = std::lower_bound(rijen_.begin(), rijen_.end(), r1, [](const Rij& r, int n) { return r.nummer < n; });
             it != rijen_.end() && it->nummer <= r2; ++it)
            for (const Cel& c : it->cellen)
                if (c.kolom >= k1 && c.kolom <= k2)
                    p.insert({it->nummer, c.kolom});
        // Columns start at 1, so {r1, 0} lies before the first possible key of row r1.
        for (auto it = geschreven_.lower_bound({r1, 0}); it != geschreven_.end() && it->first.first <= r2; ++it)
            if (it->first.second >= k1 && it->first.second <= k2)
                p.insert(it->first);
        return {p.begin(), p.end()};
    }
    // Every cell with a formula that no write replaced.
    std::vector<std::pair<int, int>> formulecellen() const
    {
        // Takes cells of shared and array formulas too; zetFormulewaarde decides what happens to
        // those.
        std::vector<std::pair<int, int>> u;
        for (const Rij& r : rijen_)
            for (const Cel& c : r.cellen)
                if (c.fBegin >= 0 && c.fEind > c.fBegin && !geschreven_.count({r.nummer, c.kolom}))
                    u.emplace_back(r.nummer, c.kolom);
        return u;
    }
    // The value the cell keeps beside its formula: the one given, or none. A cell of an array
    // formula stays as it is.
    void zetFormulewaarde(int rij, int kolom, const std::optional<QString>& waarde)
    {
        const Rij* r = zoekRij(rij);
        const Cel* c = r ? zoekCel(*r, kolom) : nullptr;
        if (!c || c->fBegin < 0 || c->fEind <= c->fBegin || geschreven_.count({rij, kolom}))
            return;
        for (const Bereik& b : matrices_)
            if (b.bevat(rij, kolom))
                return;
        const bool getal = c->type.isEmpty() || c->type == u"n";
        if (waarde ? getal && c->heeftWaarde && c->waarde == *waarde : !c->heeftWaarde && c->type.isEmpty())
            return;
        QString xml = u'<' + p_ + QLatin1String("c r=\"") + Celnaam(rij, kolom) + u'"';
        if (c->heeftStijl)
            xml += QLatin1String(" s=\"") + QString::number(c->stijl) + u'"';
        xml += u'>';
        // The f element is copied as it stands, attributes included, so a shared formula stays
        // shared. The cell's type is not copied: what follows is a number or nothing, and an old
        // type for a text would make a reader misread it.
        xml += QStringView(xml_.tekst).mid(c->fBegin, c->fEind - c->fBegin);
        if (waarde)
            xml += waardeTag(*waarde);
        xml += QLatin1String("</") + p_ + QLatin1String("c>");
        // Stored as a change of the text but not in geschreven_, so stand still finds the formula
        // and a later save computes it again.
        wijzigingen_[rij][kolom] = std::move(xml);
    }

    // The sheet's text with every value put in.
    QByteArray opgeslagen() const
    {
        // Starts from the text as read and leaves that unchanged, so it can be called for one save
        // after another.
        std::vector<Lasplek> plekken;
        std::size_t ri = 0;
        const QString rijTag = p_ + QLatin1String("row");
        QString nieuweRijen; // the rows that go before the next existing row
        for (const auto& [rij, cellen] : wijzigingen_) {
            // Changes and rows are both in ascending order, so ri just moves forward and one pass
            // is enough.
            while (ri < rijen_.size() && rijen_[ri].nummer < rij)
                ++ri;
            if (ri < rijen_.size() && rijen_[ri].nummer == rij) {
                wijzigRij(rijen_[ri], cellen, plekken);
                continue;
            }
            QString u = u'<' + rijTag + QLatin1String(" r=\"") + QString::number(rij) + QLatin1String("\">");
            for (const auto& [kolom, xml] : cellen)
                u += xml;
            u += QLatin1String("</") + rijTag + u'>';
            // A new row goes before the first existing row with a higher number, or before the end
            // tag of sheetData. Rows must stand in ascending order; several new ones at the same
            // place keep theirs through the stable sort in Las.
            const qsizetype plek = ri < rijen_.size() ? rijen_[ri].begin : gegevens_.eindTagBegin;
            plekken.push_back({plek, plek, u});
        }
        if (gegevens_.leeg && !wijzigingen_.empty()) {
            // <sheetData/>: opened up, the new rows stand in it
            QString kop = gegevens_.kop;
            // Takes off the "/>", so that <sheetData/> becomes <sheetData> with the rows and an
            // end tag after it. Without existing rows the spots collected so far are all new rows
            // and can simply be joined.
            kop.chop(2);
            std::vector<Lasplek> rijPlekken;
            for (Lasplek& p : plekken)
                rijPlekken.push_back(std::move(p));
            QString binnen;
            for (const Lasplek& p : rijPlekken)
                binnen += p.tekst;
            plekken.clear();
            plekken.push_back({gegevens_.begin, gegevens_.eind,
                               kop + u'>' + binnen + QLatin1String("</") + p_ + QLatin1String("sheetData>")});
        }
        // The dimension grows with the changed cells and does not shrink: with A1:C10 and a value
        // in E12 it becomes A1:E12. If its old reference was unreadable, it starts at the first
        // changed cell.
        if (dimensie_.begin >= 0) {
            Bereik b = dimensie_.bereik;
            bool goed = dimensie_.geldig;
            for (const auto& [rij, cellen] : wijzigingen_)
                for (const auto& [kolom, xml] : cellen) {
                    if (!goed) {
                        b = {rij, kolom, rij, kolom};
                        goed = true;
                    }
                    b.r1 = std::min(b.r1, rij);
                    b.r2 = std::max(b.r2, rij);
                    b.k1 = std::min(b.k1, kolom);
                    b.k2 = std::max(b.k2, kolom);
                }
            QString ref = Celnaam(b.r1, b.k1);
            // A range of one cell is written as that cell, B2 and not B2:B2.
            if (b.r2 != b.r1 || b.k2 != b.k1)
                ref += u':' + Celnaam(b.r2, b.k2);
            Attributen a = dimensie_.attributen;
            Zet(a, QStringLiteral("ref"), ref);
            plekken.push_back({dimensie_.begin, dimensie_.eind, Starttag(dimensie_.qnaam, a, true)});
        }
        return xml_.bytes(Las(xml_.tekst, std::move(plekken)));
    }

private:
    // One c element as read. The positions are indexes into xml_.tekst, with `eind` just behind
    // the element, and stay valid because that text is not changed.
    struct Cel {
        int kolom = 0;
        qsizetype begin = 0, eind = 0;
        int stijl = 0;
        bool heeftStijl = false;
        QString gedeeld; // si of a shared formula
        bool hoofd = false; // the shared formula's first cell (it holds the formula)
        QString type;       // its t
        // Its formula: the element as it stands, its text, and whether it is one of its own
        // (not shared, not of an array or a data table).
        qsizetype fBegin = -1, fEind = -1;
        QString formule;
        bool eigenFormule = false;
        bool heeftWaarde = false; // a v element
        QString waarde;           // its text
    };
    // One row element as read, its cells in ascending order of column. New cells at the end of the
    // row go in at `eindTagBegin`; `eindKop` is where its start tag ends.
    struct Rij {
        int nummer = 0;
        qsizetype begin = 0, eindKop = 0, eind = 0, eindTagBegin = 0;
        bool leeg = false;
        QString qnaam;
        Attributen attributen;
        // -1 means that the row has no format of its own; 0 is a real style number.
        int stijl = -1; // customFormat
        std::vector<Cel> cellen;
    };
    struct Kolomstijl {
        int min = 0, max = 0, stijl = 0;
    };

    static QString GetalTekst(Currency g)
    {
        const std::int64_t raw = g.raw();
        // The absolute value by way of raw + 1, because negating the smallest 64-bit number would
        // overflow.
        const std::uint64_t a = raw < 0 ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
        QString t = QString::number(a / Currency::Scale);
        std::uint64_t frac = a % Currency::Scale;
        if (frac) {
            // Four digits with leading zeros, as fits a Scale of 10000. A raw value of -12500 then
            // gives 1 and 2500, without the zeros at the end 1.25, and with the sign -1.25. No
            // floating point is involved, so no cent is rounded.
            QString f = QStringLiteral("%1").arg(frac, 4, 10, QChar(u'0'));
            while (f.endsWith(u'0'))
                f.chop(1);
            t += u'.' + f;
        }
        return raw < 0 ? u'-' + t : t;
    }

    // A typed number as the workbook stores it: "." as the decimal point, no leading zeros,
    // no trailing zeros after the point.
    QString Getaltekst(const QString& t) const
    {
        // Works on the digits as text, so a long number loses nothing. With a comma as decimal
        // sign, -0012,50 becomes -12.5, 0,05 becomes 0.05 and -0,00 becomes 0, without its sign.
        // It expects a text that getal_ has matched.
        QString u = t;
        bool negatief = u.startsWith(u'-');
        if (negatief)
            u.remove(0, 1);
        QString heel = u, deel;
        const qsizetype d = u.indexOf(decimaalTeken_);
        if (d >= 0 && !decimaalTeken_.isEmpty()) {
            heel = u.left(d);
            deel = u.mid(d + decimaalTeken_.size());
        }
        while (heel.size() > 1 && heel.startsWith(u'0'))
            heel.remove(0, 1);
        while (deel.endsWith(u'0'))
            deel.chop(1);
        QString r = heel + (deel.isEmpty() ? QString() : u'.' + deel);
        if (r == u"0")
            negatief = false;
        return negatief ? u'-' + r : r;
    }

    QString waardeTag(const QString& v) const
    {
        return u'<' + p_ + QLatin1String("v>") + v + QLatin1String("</") + p_ + QLatin1String("v>");
    }

    // Binary search, which works because lees refuses rows that do not ascend; the same goes for
    // the cells in zoekCel.
    const Rij* zoekRij(int nummer) const
    {
        auto it = std::lower_bound(rijen_.begin(), rijen_.end(), nummer, [](const Rij& r, int n) { return r.nummer < n; });
        return it != rijen_.end() && it->nummer == nummer ? &*it : nullptr;
    }
    static const Cel* zoekCel(const Rij& r, int kolom)
    {
        auto it = std::lower_bound(r.cellen.begin(), r.cellen.end(), kolom, [](const Cel& c, int k) { return c.kolom < k; });
        return it != r.cellen.end() && it->kolom == kolom ? &*it : nullptr;
    }

    void wijzigRij(const Rij& r, const std::map<int, QString>& cellen, std::vector<Lasplek>& plekken) const
    {
        // A row element without content has no place to insert at, so it is replaced by an opened
        // one with the same attributes and the new cells in it.
        if (r.leeg) {
            Attributen a = r.attributen;
            // `spans` tells which columns the row uses. It is optional, and after new cells it
            // could be too narrow, so it is dropped instead of computed again.
            Verwijder(a, u"spans");
            QString u = Starttag(r.qnaam, a, false);
            for (const auto& [kolom, xml] : cellen)
                u += xml;
            u += QLatin1String("</") + r.qnaam + u'>';
            plekken.push_back({r.begin, r.eind, u});
            return;
        }
        bool nieuw = false;
        std::size_t ci = 0;
        for (const auto& [kolom, xml] : cellen) {
            while (ci < r.cellen.size() && r.cellen[ci].kolom < kolom)
                ++ci;
            // An existing cell is replaced as a whole. A new one goes before the first cell with a
            // higher column, or at the end of the row.
            if (ci < r.cellen.size() && r.cellen[ci].kolom == kolom) {
                plekken.push_back({r.cellen[ci].begin, r.cellen[ci].eind, xml});
                continue;
            }
            nieuw = true;
            const qsizetype plek = ci < r.cellen.size() ? r.cellen[ci].begin : r.eindTagBegin;
            plekken.push_back({plek, plek, xml});
        }
        if (nieuw && Zoek(r.attributen, u"spans")) {
            Attributen a = r.attributen;
            Verwijder(a, u"spans");
            // This spot begins before those of the cells although it is added last; Las sorts it
            // to the front.
            plekken.push_back({r.begin, r.eindKop, Starttag(r.qnaam, a, false)});
        }
    }

    // Reads the sheet in one walk, with the depth telling which element is meant: 2 for the
    // sheet's sections, 3 for rows and columns, 4 for cells, 5 for formula and value. `rij` and
    // `cel` point at the open row and cell and are null outside them, so similar names elsewhere
    // are not taken for cells.
    void lees()
    {
        Xmlloop x(xml_.tekst, deel_);
        bool inGegevens = false, inKolommen = false, gegevensGezien = false;
        Rij* rij = nullptr;
        Cel* cel = nullptr;
        int vorigeRij = 0, vorigeKolom = 0;
        while (x.volgende()) {
            const int d = x.diepte();
            if (x.start()) {
                const QString l = x.lokaal();
                // A part that is no worksheet is a failure of the kind Anders, not a refusal.
                if (d == 1 && l != u"worksheet") {
                    throw ExcelFout(ExcelFout::Soort::Anders, 13,
                                    QStringLiteral("Het onderdeel %1 is geen werkblad.").arg(deel_));
                } else if (d == 2 && l == u"sheetData") {
                    inGegevens = gegevensGezien = true;
                    // The prefix found here is used for the elements the sheet writes, so that
                    // they belong to the same namespace as the existing ones.
                    p_ = Voorvoegsel(x.qnaam());
                    gegevens_.begin = x.begin();
                    gegevens_.leeg = x.leeg();
                    gegevens_.kop = xml_.tekst.mid(x.begin(), x.eindKop() - x.begin());
                } else if (d == 2 && l == u"sheetProtection") {
                    const Attributen a = x.attributen();
                    beveiligd_ = IsWaar(Zoek(a, u"sheet"));
                } else if (d == 2 && l == u"dimension") {
                    dimensie_.begin = x.begin();
                    dimensie_.qnaam = x.qnaam();
                    dimensie_.attributen = x.attributen();
                    const QString* ref = Zoek(dimensie_.attributen, u"ref");
                    dimensie_.geldig = ref && LeesBereik(*ref, dimensie_.bereik);
                } else if (d == 2 && l == u"cols") {
                    inKolommen = true;
                } else if (d == 3 && inKolommen && l == u"col") {
                    const Attributen a = x.attributen();
                    const QString* mn = Zoek(a, u"min");
                    const QString* mx = Zoek(a, u"max");
                    const QString* st = Zoek(a, u"style");
                    // A column definition that just sets a width has no style and is not needed.
                    if (mn && mx && st)
                        kolommen_.push_back({mn->toInt(), mx->toInt(), st->toInt()});
                } else if (d == 3 && inGegevens && l == u"row") {
                    Rij r;
                    r.qnaam = x.qnaam();
                    r.attributen = x.attributen();
                    r.begin = x.begin();
                    r.eindKop = x.eindKop();
                    r.leeg = x.leeg();
                    const QString* nr = Zoek(r.attributen, u"r");
                    bool ok = true;
                    // The row number may be left out; the row then follows the one before it.
                    r.nummer = nr ? nr->toInt(&ok) : vorigeRij + 1;
                    // The numbers must ascend strictly. The binary searches and the forward walk
                    // in opgeslagen depend on it, and a duplicate row would leave unclear which
                    // one a write belongs to.
                    if (!ok || r.nummer <= vorigeRij || r.nummer > MaxRij)
                        beschadigd(deel_);
                    vorigeRij = r.nummer;
                    vorigeKolom = 0;
                    if (IsWaar(Zoek(r.attributen, u"customFormat")))
                        if (const QString* s = Zoek(r.attributen, u"s"))
                            r.stijl = s->toInt();
                    // The pointer into the list holds until the next row is added, and by then
                    // this row has ended and `rij` is null again.
                    rijen_.push_back(std::move(r));
                    rij = &rijen_.back();
                } else if (d == 4 && rij && l == u"c") {
                    const Attributen a = x.attributen();
                    Cel c;
                    c.begin = x.begin();
                    // A cell without a reference stands in the column after the previous one.
                    int r = rij->nummer, k = vorigeKolom + 1;
                    if (const QString* ref = Zoek(a, u"r")) {
                        // A cell reference must name the row it stands in.
                        if (!LeesCelnaam(*ref, r, k) || r != rij->nummer)
                            beschadigd(deel_);
                    }
                    // Strictly ascending within the row, for the same searches as the row numbers.
                    if (k <= vorigeKolom || k > MaxKolom)
                        beschadigd(deel_);
                    vorigeKolom = c.kolom = k;
                    if (const QString* s = Zoek(a, u"s")) {
                        c.stijl = s->toInt();
                        c.heeftStijl = true;
                    }
                    if (const QString* t = Zoek(a, u"t"))
                        c.type = *t;
                    rij->cellen.push_back(c);
                    cel = &rij->cellen.back();
                } else if (d == 5 && cel && l == u"f") {
                    const Attributen a = x.attributen();
                    const QString* t = Zoek(a, u"t");
                    const QString* ref = Zoek(a, u"ref");
                    cel->fBegin = x.begin();
                    // Formulas without a type or with the type normal can be computed by
                    // themselves; shared, array and data table formulas cannot.
                    cel->eigenFormule = !t || *t == u"normal";
                    if (t && (*t == u"array" || *t == u"dataTable")) {
                        // Without a `ref` the formula covers just its own cell.
                        Bereik b{rij->nummer, cel->kolom, rij->nummer, cel->kolom};
                        if (ref && !LeesBereik(*ref, b))
                            beschadigd(deel_);
                        matrices_.push_back(b);
                    } else if (t && *t == u"shared") {
                        const QString* si = Zoek(a, u"si");
                        if (si) {
                            cel->gedeeld = *si;
                            // In a shared formula just the first cell gives the range it is shared
                            // over, which is how that cell is recognised.
                            cel->hoofd = ref != nullptr;
                            gedeeldGebruik_[*si] += 1;
                        }
                    }
                }
            } else {
                if (d == 5 && cel && x.lokaal() == u"f") {
                    cel->fEind = x.eind();
                    // The formula's text is complete at its end; the same holds for the value
                    // below.
                    cel->formule = x.inhoud();
                } else if (d == 5 && cel && x.lokaal() == u"v") {
                    cel->heeftWaarde = true;
                    cel->waarde = x.inhoud();
                } else if (d == 4 && cel) {
                    cel->eind = x.eind();
                    cel = nullptr;
                } else if (d == 3 && rij) {
                    rij->eind = x.eind();
                    rij->eindTagBegin = x.eindTagBegin();
                    rij = nullptr;
                } else if (d == 2 && inGegevens) {
                    inGegevens = false;
                    gegevens_.eind = x.eind();
                    gegevens_.eindTagBegin = x.eindTagBegin();
                } else if (d == 2 && inKolommen) {
                    inKolommen = false;
                } else if (d == 2 && dimensie_.begin >= 0 && dimensie_.eind < 0) {
                    // eind is still -1 until the dimension has been closed, so the end of a later
                    // section does not overwrite it.
                    dimensie_.eind = x.eind();
                }
            }
        }
        // Without sheetData there is no place to put rows, so the sheet is refused when it is
        // opened and not at the save.
        if (!gegevensGezien)
            beschadigd(deel_);
        if (p_.isEmpty() && !rijen_.empty())
            p_ = Voorvoegsel(rijen_.front().qnaam);
    }

    QString deel_;
    Xmltekst xml_;
    // This and gesloten_ refer to members of the workbook; once it is closed, the sheets see that
    // through the reference.
    const Stijlen& stijlen_;
    const bool& gesloten_;
    QRegularExpression getal_;
    QString decimaalTeken_;
    QString p_; // the prefix of the sheet's own elements ("" or "x:")
    bool beveiligd_ = false;
    std::vector<Rij> rijen_;
    std::vector<Kolomstijl> kolommen_;
    std::vector<Bereik> matrices_;
    QHash<QString, int> gedeeldGebruik_;
    // Where sheetData stands and how its start tag is written, for inserting rows and for opening
    // up an empty one.
    struct {
        qsizetype begin = 0, eind = 0, eindTagBegin = 0;
        bool leeg = false;
        QString kop;
    } gegevens_;
    struct {
        qsizetype begin = -1, eind = -1;
        QString qnaam;
        Attributen attributen;
        Bereik bereik;
        bool geldig = false;
    } dimensie_;
    // By row and then by column the complete c element to be put in. The ascending order of the
    // maps is what opgeslagen and wijzigRij walk by.
    std::map<int, std::map<int, QString>> wijzigingen_;
    std::map<std::pair<int, int>, Formulecel> geschreven_; // the values put in, as a formula reads them
};

// ---- the workbook

// A source of the archive that fails when it is read: the test's disk that gives out.
zip_int64_t FalendeBron(void*, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    // Opening and asking for the size succeed, and a read ends in the default branch with -1.
    // Since libzip reads its sources when the archive is closed, the failure comes at zip_close,
    // as it would with a full disk.
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    // The empty record promises no size or other detail of the data.
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        zip_error_t e;
        zip_error_init_with_code(&e, ZIP_ER_WRITE);
        const zip_int64_t n = zip_error_to_data(&e, data, len);
        zip_error_fini(&e);
        return n;
    }
    case ZIP_SOURCE_SUPPORTS:
        // Reading is listed as supported although it fails, so that the source is accepted and the
        // failure comes later.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// Makes the content reach the disk before the file gets its final name. Otherwise a power failure
// after the rename could leave that name with an incomplete file.
bool SyncBestand(const QString& pad)
{
    const int fd = ::open(QFile::encodeName(pad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A rename is a change of the folder, so the folder is synced as well. The result is ignored: by
// now the new file is in place.
void SyncMap(const QString& map)
{
    const int fd = ::open(QFile::encodeName(map).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// The elements that follow calcPr in a workbook, in the order of the format.
bool NaBerekening(QStringView lokaal)
{
    // Used for a workbook without calcPr: the elements have a fixed order, so a new one has to go
    // before the first of these.
    static const QStringList Na{QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"),
                                QStringLiteral("pivotCaches"),    QStringLiteral("smartTagPr"),
                                QStringLiteral("smartTagTypes"),  QStringLiteral("webPublishing"),
                                QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                QStringLiteral("extLst")};
    return Na.contains(lokaal);
}

// Owns the package, the styles and the sheets opened so far. The constructor reads up to the list
// of sheets; the sheets themselves are read when they are needed, which for a save is all of them.
class XlsxWerkmap final : public ExcelWerkmap {
public:
    XlsxWerkmap(const QString& pad, const QString& decimaalTeken, const XlsxGrenzen& grenzen)
        : bron_(pad), decimaalTeken_(decimaalTeken)
    {
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly))
            weiger(QStringLiteral("Het bestand %1 kan niet worden geopend.").arg(QFileInfo(pad).fileName()));
        if (f.size() > grenzen.bestand)
            weiger(QStringLiteral("Het bestand %1 is te groot.").arg(QFileInfo(pad).fileName()));
        // Asks for one byte more than allowed, so a file that has grown since its size was checked
        // is noticed as too large.
        QByteArray bytes = f.read(grenzen.bestand + 1);
        if (f.error() != QFileDevice::NoError || bytes.size() > grenzen.bestand)
            weiger(QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(QFileInfo(pad).fileName()));
        pakket_ = std::make_unique<Pakket>(std::move(bytes), grenzen.deel);

        if (!pakket_->heeft(QStringLiteral("[Content_Types].xml")))
            weiger(QStringLiteral("Het gekozen bestand is geen werkmap die kan worden gevuld."));
        // The main part is found through the package's own relationships and not by a fixed name,
        // because xl/workbook.xml is a custom and not a rule.
        const Relaties pakketRel = pakket_->relaties(QStringLiteral("_rels/.rels"), QString());
        const Relatie* doc = pakketRel.vanSoort(u"officeDocument");
        if (!doc || doc->buiten)
            weiger(QStringLiteral("Het gekozen bestand is geen werkmap die kan worden gevuld."));
        werkmapDeel_ = doc->doel;
        werkmap_ = Xmltekst::Van(pakket_->lees(werkmapDeel_), werkmapDeel_);
        leesWerkmap();
        relsDeel_ = RelsVan(werkmapDeel_);
        // The sheets in the workbook part carry just an id; these relationships tell which part
        // belongs to it.
        rels_ = pakket_->relaties(relsDeel_, MapVan(werkmapDeel_));
    }

    // A sheet is read at the first request and then kept. Written values live in that object, so
    // reading it again would lose them, and the reference given out stays valid while others are
    // added.
    ExcelBlad& Sheets(int positie) override
    {
        if (gesloten_)
            throw ExcelFout(ExcelFout::Soort::Anders, 91, QStringLiteral("De werkmap is al gesloten."));
        if (positie < 1 || positie > int(bladen_.size()))
            throw ExcelFout::OngeldigeIndex(QStringLiteral("De werkmap heeft geen blad op positie %1.").arg(positie));
        auto it = geopend_.find(positie);
        if (it != geopend_.end())
            return *it->second;
        const Relatie* rel = rels_.metId(bladen_[std::size_t(positie - 1)]);
        if (!rel || rel->extern_ || rel->buiten)
            weiger(QStringLiteral("Het blad op positie %1 ontbreekt in de werkmap.").arg(positie));
        // A chart sheet takes a position in the list too, but has no cells to fill.
        if (rel->soort != u"worksheet")
            throw ExcelFout(ExcelFout::Soort::Anders, 13, QStringLiteral("Het blad op positie %1 is geen werkblad.").arg(positie));
        // Read once, at the first sheet, and not replaced after that, because the sheets refer to
        // it. A workbook without a styles part gets an empty list: all formats locked, none of
        // them text.
        if (!stijlen_) {
            const Relatie* s = rels_.vanSoort(u"styles");
            stijlen_ = std::make_unique<Stijlen>(s && !s->buiten && pakket_->heeft(s->doel) ? Stijlen::Lees(*pakket_, s->doel)
                                                                                            : Stijlen{});
        }
        auto blad = std::make_unique<XlsxBlad>(rel->doel, Xmltekst::Van(pakket_->lees(rel->doel), rel->doel), *stijlen_,
                                               decimaalTeken_, gesloten_);
        ExcelBlad& b = *blad;
        geopend_.emplace(positie, std::move(blad));
        return b;
    }

    void SaveAs(const QString& pad) override
    {
        if (gesloten_)
            throw ExcelFout(ExcelFout::Soort::Anders, 91, QStringLiteral("De werkmap is al gesloten."));
        const QString naam = QFileInfo(pad).fileName();
        const auto mislukt = [&] { weiger(QStringLiteral("De werkmap kon niet worden opgeslagen als %1.").arg(naam)); };
        // The template must not be overwritten by its own copy. Absolute paths catch the same
        // name, canonical ones a link that leads to the same file; the latter exist just for a
        // file that exists.
        const QFileInfo doel(pad), bron(bron_);
        if (doel.absoluteFilePath() == bron.absoluteFilePath()
            || (doel.exists() && doel.canonicalFilePath() == bron.canonicalFilePath()))
            mislukt();

        // Before the parts are collected, because it can change sheets in which no value was
        // written.
        herbereken();

        // The parts that change, as they will be written.
        std::vector<std::pair<QString, QByteArray>> delen;
        // A sheet without changes stays in the copy byte for byte.
        for (const auto& [positie, blad] : geopend_)
            if (blad->gewijzigd())
                delen.emplace_back(blad->deel(), blad->opgeslagen());
        // This part changes with every save, as it gets the request to recompute.
        delen.emplace_back(werkmapDeel_, werkmap_.bytes(metHerberekening()));
        // The calculation chain lists the cells that hold a formula. A value written over a
        // formula would leave an entry for a cell that has none, so the part goes, together with
        // its relationship and its content type. It is optional, and the application builds it
        // again.
        const Relatie* keten = rels_.vanSoort(u"calcChain");
        QString ketenDeel;
        if (keten) {
            ketenDeel = keten->doel;
            delen.emplace_back(relsDeel_, rels_.xml.bytes(Las(rels_.xml.tekst, {{keten->begin, keten->eind, QString()}})));
            delen.emplace_back(QStringLiteral("[Content_Types].xml"), zonderOverride(ketenDeel));
        }

        const QString map = doel.absolutePath();
        // What saves that were killed left in the folder goes first.
        files::RuimAchtergeblevenOp(map);
        const QString tijdelijk = files::MaakTijdelijk(pad);
        if (tijdelijk.isEmpty())
            mislukt();
        // From here on each failure removes the temporary file before it reports.
        const auto opruimen = [&] { QFile::remove(tijdelijk); };
        QFile tmp(tijdelijk);
        // The copy comes from the bytes read when the workbook was opened, not from the file,
        // which may have changed since then.
        const QByteArray& bytes = pakket_->bytes();
        const bool geschreven = tmp.open(QIODevice::WriteOnly) && tmp.write(bytes) == bytes.size() && tmp.flush();
        tmp.close();
        if (!geschreven) {
            opruimen();
            mislukt();
        }
        Stap(1);
        int code = 0;
        zip_t* za = zip_open(QFile::encodeName(tijdelijk).constData(), 0, &code);
        if (!za) {
            opruimen();
            mislukt();
        }
        bool goed = true;
        // The sources below point into `delen` without copying, and libzip reads them at
        // zip_close. The list must therefore stay alive and unchanged until then.
        for (const auto& [deel, inhoud] : delen) {
            if (!pakket_->heeft(deel)) {
                goed = false;
                break;
            }
            zip_source_t* s = sluitenMislukt ? zip_source_function(za, FalendeBron, nullptr)
                                             : zip_source_buffer(za, inhoud.constData(), zip_uint64_t(inhoud.size()), 0);
            // The copy has the same entries in the same order, so the number from the original
            // package is right for it too. Replacing and deleting do not shift the numbers before
            // the archive is closed.
            const zip_uint64_t index = pakket_->index(deel);
            if (!s || zip_file_replace(za, index, s, 0) != 0) {
                // The archive takes over a source when the replacement succeeds; after a failure
                // it has to be freed here.
                if (s)
                    zip_source_free(s);
                goed = false;
                break;
            }
            zip_set_file_compression(za, index, ZIP_CM_DEFLATE, 0);
        }
        if (goed && !ketenDeel.isEmpty() && pakket_->heeft(ketenDeel))
            goed = zip_delete(za, pakket_->index(ketenDeel)) == 0;
        // The changes are written at zip_close. If that fails, the archive is still open and has
        // to be discarded.
        if (!goed || zip_close(za) != 0) {
            zip_discard(za);
            opruimen();
            mislukt();
        }
        Stap(2);
        // The order matters: permissions and content are settled under the temporary name, and
        // then the rename puts the file in place in one step. Whoever opens `pad` finds the old
        // file or the complete new one. A rename works just within one file system.
        if (!files::ZetRechtenVan(tijdelijk, pad) || !SyncBestand(tijdelijk) || std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(pad).constData()) != 0) {
            opruimen();
            mislukt();
        }
        SyncMap(map);
    }

    // The sheets stay until the workbook goes: a sheet still held only refuses its writes.
    void Close() override { gesloten_ = true; }

private:
    // Every formula of the workbook's sheets gets the value it gives over the cells as they
    // will be saved, or no value where it is not one this program computes (Formule.h), so
    // that a reader that shows the kept values without computing shows no stale figure.
    void herbereken()
    {
        // Opens the sheets that are not open yet, because formulas may refer to any of them.
        const int n = int(bladen_.size());
        std::vector<XlsxBlad*> bladen(std::size_t(n), nullptr);
        for (int i = 1; i <= n; ++i) {
            try {
                Sheets(i);
                bladen[std::size_t(i - 1)] = geopend_.at(i).get();
            } catch (const ExcelFout&) {
                // a chart sheet or a damaged one: a formula that reads it has no value here
            }
        }
        // Gives a position counted from 0, the formula's own sheet when no name is given, or -1
        // for a name that is unknown or belongs to a sheet that could not be opened. Sheet names
        // are compared without regard to case.
        const auto zoekBlad = [&](const QString* naam, int eigen) {
            if (!naam)
                return eigen;
            for (int i = 0; i < n; ++i)
                if (bladen[std::size_t(i)] && bladnamen_[std::size_t(i)].compare(*naam, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        // Finished formulas by sheet, row and column, so a cell that many others refer to is
        // computed once in this run.
        std::map<std::tuple<int, int, int>, Formulecel> klaar;
        // The formulas being computed at this moment. With A1 as =B1 and B1 as =A1, the way back
        // to A1 finds it here; it gives Anders, so neither gets a value.
        std::set<std::tuple<int, int, int>> bezig;
        // Limits the recursion, since a long column in which each cell refers to the one above
        // could otherwise exhaust the stack. A formula behind a longer chain gets no value and is
        // left to the reader.
        constexpr int MaxDiepte = 256;
        std::function<Formulecel(int, int, int, int)> waardeVan = [&](int blad, int rij, int kolom, int diepte) -> Formulecel {
            const XlsxBlad::Celstand st = bladen[std::size_t(blad)]->stand(rij, kolom);
            // A cell without a formula to compute has its answer already: its value, or Anders for
            // a shared or array formula.
            if (!st.formule)
                return st.waarde;
            const auto sleutel = std::tuple{blad, rij, kolom};
            if (auto it = klaar.find(sleutel); it != klaar.end())
                return it->second;
            if (bezig.count(sleutel) || diepte > MaxDiepte)
                return {Formulecel::Soort::Anders, 0};
            bezig.insert(sleutel);
            Formulebron bron;
            bron.cel = [&](const QString* naam, int r, int k) -> std::optional<Formulecel> {
                const int doel = zoekBlad(naam, blad);
                if (doel < 0)
                    return std::nullopt;
                return waardeVan(doel, r, k, diepte + 1);
            };
            bron.bereik = [&](const QString* naam, int r1, int k1, int r2, int k2) -> std::optional<std::vector<Formulecel>> {
                const int doel = zoekBlad(naam, blad);
                if (doel < 0)
                    return std::nullopt;
                std::vector<Formulecel> u;
                for (const auto& [r, k] : bladen[std::size_t(doel)]->posities(r1, k1, r2, k2)) {
                    const Formulecel c = waardeVan(doel, r, k, diepte + 1);
                    // A cell can exist with just a style; the contract of `bereik` asks for cells
                    // with content.
                    if (c.soort != Formulecel::Soort::Leeg)
                        u.push_back(c);
                }
                return u;
            };
            const std::optional<double> w = BerekenFormule(*st.formule, bron);
            const Formulecel uit = w ? Formulecel{Formulecel::Soort::Getal, *w} : Formulecel{Formulecel::Soort::Anders, 0};
            bezig.erase(sleutel);
            klaar.emplace(sleutel, uit);
            return uit;
        };
        // Values set here do not influence later formulas, because stand reads written cells and
        // formulas and not the kept values. The order of sheets and cells therefore makes no
        // difference.
        for (int i = 0; i < n; ++i) {
            XlsxBlad* b = bladen[std::size_t(i)];
            if (!b)
                continue;
            for (const auto& [rij, kolom] : b->formulecellen()) {
                const Formulecel c = waardeVan(i, rij, kolom, 0);
                b->zetFormulewaarde(rij, kolom,
                                    c.soort == Formulecel::Soort::Getal ? std::optional(Formulewaardetekst(c.getal)) : std::nullopt);
            }
        }
    }

    void leesWerkmap()
    {
        Xmlloop x(werkmap_.tekst, werkmapDeel_);
        bool inBladen = false;
        while (x.volgende()) {
            const QString l = x.lokaal();
            if (x.start()) {
                if (x.diepte() == 1) {
                    if (l != u"workbook")
                        beschadigd(werkmapDeel_);
                    p_ = Voorvoegsel(x.qnaam());
                } else if (x.diepte() == 2 && l == u"sheets") {
                    inBladen = true;
                } else if (x.diepte() == 3 && inBladen && l == u"sheet") {
                    const Attributen a = x.attributen();
                    const QString* id = ZoekMetVoorvoegsel(a, u"id");
                    if (!id)
                        beschadigd(werkmapDeel_);
                    // The two lists grow together, so an index means the same sheet in both. A
                    // missing name is stored as an empty one to keep them equal in length.
                    bladen_.push_back(*id);
                    const QString* naam = Zoek(a, u"name");
                    bladnamen_.push_back(naam ? *naam : QString());
                } else if (x.diepte() == 2 && l == u"calcPr") {
                    berekening_.begin = x.begin();
                    berekening_.eindKop = x.eindKop();
                    berekening_.leeg = x.leeg();
                    berekening_.qnaam = x.qnaam();
                    berekening_.attributen = x.attributen();
                } else if (x.diepte() == 2 && invoegen_ < 0 && NaBerekening(l)) {
                    // The first element that must come after calcPr; a new calcPr goes right
                    // before it.
                    invoegen_ = x.begin();
                }
            } else if (x.diepte() == 2 && l == u"sheets") {
                inBladen = false;
            } else if (x.diepte() == 1) {
                // None of those elements is there, so the new calcPr becomes the last child of the
                // workbook.
                if (invoegen_ < 0)
                    invoegen_ = x.eindTagBegin();
            }
        }
    }

    // The workbook part with "recompute every formula when the workbook is opened".
    QString metHerberekening() const
    {
        // An existing calcPr keeps its other settings, such as manual calculation; just its start
        // tag is replaced, and it stays empty or open as it was.
        if (berekening_.begin >= 0) {
            Attributen a = berekening_.attributen;
            Zet(a, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
            return Las(werkmap_.tekst,
                       {{berekening_.begin, berekening_.eindKop, Starttag(berekening_.qnaam, a, berekening_.leeg)}});
        }
        return Las(werkmap_.tekst, {{invoegen_, invoegen_, u'<' + p_ + QLatin1String("calcPr fullCalcOnLoad=\"1\"/>")}});
    }

    QByteArray zonderOverride(const QString& deel) const
    {
        // Gives the list of content types without the entry of one part. A left-over entry would
        // name a part the package no longer has.
        const QString typesDeel = QStringLiteral("[Content_Types].xml");
        const Xmltekst types = Xmltekst::Van(pakket_->lees(typesDeel), typesDeel);
        Xmlloop x(types.tekst, typesDeel);
        std::vector<Lasplek> plekken;
        qsizetype begin = -1;
        while (x.volgende()) {
            if (x.start() && x.diepte() == 2 && x.lokaal() == u"Override") {
                const Attributen a = x.attributen();
                const QString* naam = Zoek(a, u"PartName");
                // Part names begin with a slash here, so /xl/calcChain.xml is first resolved to
                // xl/calcChain.xml, the form `deel` has. A begin of -1 means that the element
                // stays.
                begin = naam && Doeldeel(QString(), *naam).value_or(QString()).compare(deel, Qt::CaseInsensitive) == 0 ? x.begin()
                                                                                                                      : -1;
            } else if (!x.start() && x.diepte() == 2 && begin >= 0) {
                plekken.push_back({begin, x.eind(), QString()});
                begin = -1;
            }
        }
        return types.bytes(Las(types.tekst, std::move(plekken)));
    }

    QString bron_;
    QString decimaalTeken_;
    std::unique_ptr<Pakket> pakket_;
    QString werkmapDeel_, relsDeel_;
    Xmltekst werkmap_;
    QString p_;
    Relaties rels_;
    std::vector<QString> bladen_; // the relationship of each sheet, in order
    std::vector<QString> bladnamen_;
    struct {
        qsizetype begin = -1, eindKop = -1;
        bool leeg = true;
        QString qnaam;
        Attributen attributen;
    } berekening_;
    // Where a new calcPr would go. It is set by the end of leesWerkmap whether or not the workbook
    // has one.
    qsizetype invoegen_ = -1;
    // Declared before geopend_, so the sheets that refer to it are destroyed first.
    std::unique_ptr<Stijlen> stijlen_;
    std::map<int, std::unique_ptr<XlsxBlad>> geopend_;
    bool gesloten_ = false;
};

} // namespace

XlsxSjabloon::XlsxSjabloon(QString decimaalTeken, XlsxGrenzen grenzen)
    : decimaalTeken_(std::move(decimaalTeken)), grenzen_(grenzen)
{
}

// Each call reads the file anew and gives an independent workbook. A file that is missing, too
// large or no usable workbook is refused here by an ExcelFout and not later.
std::unique_ptr<ExcelWerkmap> XlsxSjabloon::Open(const QString& pad)
{
    return std::make_unique<XlsxWerkmap>(pad, decimaalTeken_, grenzen_);
}

// Both hooks work for the whole process and stay set, so a test has to put them back: false here,
// an empty function below.
void XlsxSjabloon::zetSluitenMisluktVoorTest(bool mislukt) { sluitenMislukt = mislukt; }
void XlsxSjabloon::zetOpslagstapVoorTest(std::function<void(int)> stap) { opslagStap = std::move(stap); }

} // namespace tv::workbook
